#pragma once
// Plays a drag board (sorting, ordering) as a player who knows where every
// item belongs: item by item in the board's order, it drags the item onto
// the place of its true number and checks that the place took it. It fails,
// naming the item, when an item cannot be reached, when a drop lands
// elsewhere, or when the board is full and right but the game does not
// declare it won. Each type gives the words its messages use.
#include <string>

#include "tools/autoplay/StepPlayer.h"

namespace game {
class DragItem;
}

namespace autoplay {

class DragPlayer : public StepPlayer {
 public:
  struct Words {
    const char* board;  // "the sorting board"
    const char* place;  // "area"
    const char* onto;   // "onto", "into"
    const char* full;   // "every item lies in its group's area"
  };
  explicit DragPlayer(Words words) : words_(words) {}
  bool solve(Driver& driver) override;

 protected:
  // "the item item1_2 of group 1": how messages name an item.
  virtual std::string item_name(const game::DragItem& item) const = 0;

 private:
  Words words_;
};

}  // namespace autoplay
