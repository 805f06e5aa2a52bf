#pragma once
// One item of a drag board (sorting, ordering): a card with a picture or a
// short text, the lock mark help puts on it, and the way home. A press picks
// it up through its controller, unless help has locked it in its true place.
// The controller that builds the item sets `manger`. Each type's item adds
// the place it belongs in and the one it lies in.
//
// drag_item() builds the card itself: a white card that takes the press, the
// picture and the text on it, the lock mark, a collider on the card's own
// rectangle (a drop counts every target the card overlaps) and its glide.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerTarget.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"

namespace game {

class DragPuzzle;

class DragItem : public lumo::Component, public lumo::PointerTarget {
 public:
  // Where the item goes when it goes home: back to the world position it
  // started at (under the controller's tray), or into the holder it started in.
  enum class Home { start_position, start_parent };

  lumo::Ref<lumo::RawImage> rawImage;
  lumo::Ref<lumo::ArabicText> arabicText;
  lumo::Ref<lumo::Node> true_mark;  // showing: help placed the item, and it stays there
  lumo::Ref<DragPuzzle> manger;     // set by the controller that builds it
  lumo::Vec2 startPosition;         // home, in world units (Home::start_position)
  lumo::Ref<lumo::Node> startParent;  // home, its holder (Home::start_parent)

  bool locked() const;
  void Down();
  // Home, unless locked: the item leaves the place it lay in.
  void rest();
  void MoveOverSeconds(lumo::Node& objectToMove, lumo::Vec2 end, float seconds);

  // The place it belongs in (a group, a position) and the one it lies in (0 for none), from 1.
  virtual int true_place() const = 0;
  virtual int now_place() const = 0;

  void on_pointer_down() override { Down(); }

 protected:
  explicit DragItem(Home home) : home_(home) {}
  void on_start() override;
  // The item has left its place (rest, pick-up): the type forgets it there.
  virtual void leave_place() = 0;

 private:
  Home home_;
};

struct DragItemParts {
  lumo::Node& node;
  lumo::Ref<lumo::RawImage> picture;
  lumo::Ref<lumo::ArabicText> text;
  lumo::Ref<lumo::Node> mark;
};

DragItemParts drag_item(lumo::Node& parent, lumo::Vec2 size, float font_size);

}  // namespace game
