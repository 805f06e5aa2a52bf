#pragma once
// What the sorting and ordering boards have in common: an item held under
// the finger follows it and is dropped where the finger lets go (anywhere:
// a release outside the window or a lost focus counts too), the question
// and hint labels, the error button, the two-stage help (first the hint,
// then one item locked in its true place), its price, and the frontier
// step's revealed hint kept under "hint". Each type's controller adds its
// own board, its drop and its check.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/resources/Result.h"
#include "engine/widgets/BoxCollider.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/drag/DragItem.h"

namespace game {

class LearnManger;

// Both kinds of help cost this many coins.
inline constexpr int kDragHelpPrice = 10;

class DragPuzzle : public lumo::Component {
 public:
  lumo::Ref<lumo::Node> nowItem;  // the held item; none when nothing is held

  // Set in the scene.
  lumo::Ref<lumo::Node> btn_hint;  // inactive until the hint is revealed
  lumo::Ref<lumo::ArabicText> text_hint, text_qus;
  lumo::Ref<lumo::Node> btn_err;   // inactive until a wrong answer
  lumo::Ref<lumo::Image> Top_panel, panel_help;

  void useCoins();
  void useVideo();
  // The paid help: the hint first, then one item into its true place.
  void help();
  void saveStepData();
  void restoreStepData();

  // Once the board is won it takes no more input: nothing can win twice.
  bool finished() const { return finished_; }

  // Playing from the keyboard, through the finger's own pick-up and drop:
  // a cursor over the items (in reading order, never the answer's), Space
  // picks the item under it up, a target's number (or Space again, on the
  // target the item was carried to) drops it there as a finger letting go
  // over that target would, and Escape puts a held item back.
  void key_move(int step);
  void key_space();
  void key_target(int number);  // from 1
  bool key_put_back();          // false when nothing was held by the keys
  lumo::Node* key_cursor() const;  // what the focus ring shows: the item, or the target it is over

  // A press on an item: it is picked up unless it is locked or the board is won.
  void pick(DragItem& item);
  // The error button: every item that help has not locked goes home.
  void btn_err_rest();
  // Judges the board once every item lies in a place.
  virtual void checkWon() = 0;

  // The board's items, in the controller's order, and its places by number
  // (from 1; nothing past the last): what autoplay drags, and where to.
  virtual size_t item_count() const = 0;
  virtual DragItem* drag_item(size_t i) const = 0;
  lumo::Node* place(int number) const;
  // The places' colliders, by place number - 1 (the areas, the slots).
  std::vector<lumo::Ref<lumo::BoxCollider>> parks;
  // Where an item that lies in no place is drawn (Home::start_position items).
  virtual lumo::Node* tray() const { return nullptr; }

 protected:
  // Whether the level in the class-wide record can be played, and why not.
  virtual lumo::Result<void> level_problem() const = 0;
  virtual void dress() = 0;
  // Builds the board from the class-wide record (checked already).
  virtual void build() = 0;
  // The held item was let go; the controller drops it and clears nowItem.
  virtual void drop(lumo::Node& held) = 0;
  // The item was picked up: the type moves it above the board and out of its place.
  virtual void lift(DragItem& item) = 0;
  // `item` goes into place `number` and lies there.
  virtual void settle(DragItem& item, int number) = 0;
  // The second help stage: every unlocked item goes home, then the first
  // that lies in no place is locked in its true place.
  void place_one();

  // Dresses the frame, builds the board, gives the shell's canvas the scene's
  // camera, restores the saved hint and calls the tutorial.
  void on_start() override;
  void on_update() override;
  // Paints the panels from the palette and shows the level's texts.
  void dress(const std::string& qus, const std::string& hint);
  // A wrong answer: the error button and its sound; nothing moves.
  void show_error();
  void learn();
  // Closes the board and tells the base controller; the caller plays the cue.
  void win();
  void hold(lumo::Node& item);

  // A fresh order of 0..n-1: one random key each, then a stable sort by key
  // (equal keys keep their order).
  std::vector<size_t> shuffled(size_t n);

  // The first of `targets` (in their order) whose box the item's box
  // touches and that `accepts`; -1 for none.
  template <class Accepts>
  static int first_touching(const lumo::BoxCollider* item, const std::vector<lumo::Ref<lumo::BoxCollider>>& targets,
                            Accepts accepts) {
    if (!item) return -1;
    for (size_t i = 0; i < targets.size(); ++i) {
      const lumo::BoxCollider* t = targets[i].get();
      if (t && t->touching(*item) && accepts(int(i))) return int(i);
    }
    return -1;
  }

 private:
  // "sorting", "ordering": how the log names the game (its type's record).
  const char* type_name();
  lumo::Ref<LearnManger> learn_overlay_;  // the tutorial's, found when an item is picked up
  bool finished_ = false;
  // Keyboard play: the item under the cursor, the target a held item is
  // over (-1 none), and whether the keys hold it (the pointer does not move it).
  lumo::Ref<lumo::Node> key_item_;
  int key_target_ = -1;
  bool keys_hold_ = false;
};

void set_shown(const lumo::Ref<lumo::Node>& node, bool on);
// Whether the content folder holds the picture at this resource path.
bool has_picture(lumo::Engine& engine, const std::string& path);
// The loaders' picture check: true when the content holds every one of
// `paths`; otherwise "step N: sorting level refused: the picture P is
// missing" for the first absent one.
bool pictures_present(lumo::Engine& engine, const char* type_name, const std::vector<std::string>& paths);
// Moves `node` under `parent` as its last child (drawn above its siblings), where it stands on the screen.
void move_under(lumo::Node& node, lumo::Node& parent);
bool shown(const lumo::Ref<lumo::Node>& node);

}  // namespace game
