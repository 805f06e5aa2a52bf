#pragma once
// Playing a letter puzzle from a desktop keyboard. A puzzle scene that types
// letters with buttons puts one of these on its root and registers its letter
// buttons (and, if it has them, what Backspace and the moving keys do):
//   - a typed letter presses the first registered button, in registration
//     order, that shows that letter and is free;
//   - Backspace runs `on_erase` (take the last letter back);
//   - the arrows run `on_move` with +1 (Left, Down: onwards, as Arabic
//     reads) or -1 (Right, Up);
//   - Enter runs `on_enter` (a scene's main action: play, start the step);
//   - Space runs `on_space`, a typed digit (1 to 9, Latin or Arabic-Indic)
//     `on_digit`; `cursor` names what the focus ring shows on the board;
//   - Escape runs `on_back` first, which says whether it used the key (a held
//     item put back); if not, it stays the scene's back key.
// LayerKeys hands it the keys, and only while no dialog is open, no input
// field has the focus and no full-screen advert holds the keys; Tab is the
// focus ring's there.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/widgets/Button.h"

namespace game {

// Sorts what a cursor or the focus ring visits in the order an Arabic reader
// meets it on the screen: rows from the top (a few units apart still count as
// one row), each from the right. `node_of` gives the node of an element.
template <class T, class NodeOf>
void in_reading_order(std::vector<T>& items, NodeOf node_of) {
  std::stable_sort(items.begin(), items.end(), [&node_of](const T& a, const T& b) {
    const lumo::Vec2 pa = node_of(a).world_rect().center(), pb = node_of(b).world_rect().center();
    if (std::fabs(pa.y - pb.y) > 8) return pa.y > pb.y;
    return pa.x > pb.x;
  });
}

// The cursor's next place among n, `step` on and wrapping round; from no
// place (-1), a step forward starts at the first and a step back at the last.
inline int next_index(int current, int step, int n) {
  if (current < 0) return step > 0 ? 0 : n - 1;
  return ((current + step) % n + n) % n;
}

// Where `item` stands in `items`, or -1.
template <class T>
int index_of(const std::vector<T>& items, const T& item) {
  const auto it = std::find(items.begin(), items.end(), item);
  return it == items.end() ? -1 : int(it - items.begin());
}

class KeyboardPlay : public lumo::Component {
 public:
  struct Letter {
    lumo::Ref<lumo::Button> button;
    std::function<std::string()> shows;  // the letter on the button, one character
    std::function<bool()> free;          // whether pressing it would type that letter
  };
  // `shows` empty: the text of the first label under the button. `free`
  // empty: any button that can be pressed.
  void add_letter(lumo::Button& button, std::function<std::string()> shows = {}, std::function<bool()> free = {});
  std::function<void()> on_erase;
  std::function<void(int)> on_move;
  std::function<void()> on_enter;
  std::function<bool()> on_back;
  std::function<void()> on_space;
  std::function<void(int)> on_digit;
  std::function<lumo::Node*()> cursor;
  // When set, each typed letter goes here instead of to the letter buttons.
  std::function<void(const std::string&)> on_letter;

  // Presses the button for one typed letter; false when no free button shows it.
  bool type_letter(const std::string& letter);

  // This frame's keys, from LayerKeys; what it acts on is consumed.
  void take_keys(lumo::Input& in);

  const char* kind() const override { return "keyboard_play"; }

 private:
  std::vector<Letter> letters_;
};

}  // namespace game
