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
//   - Escape runs `on_back` first, which says whether it used the key (a held
//     item put back); if not, it stays the scene's back key.
// LayerKeys hands it the keys, and only while no dialog is open, no input
// field has the focus and no full-screen advert holds the keys; Tab is the
// focus ring's there.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/widgets/Button.h"

namespace game {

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

  // Presses the button for one typed letter; false when no free button shows it.
  bool type_letter(const std::string& letter);

  // This frame's keys, from LayerKeys; what it acts on is consumed.
  void take_keys(lumo::Input& in);

  const char* kind() const override { return "keyboard_play"; }

 private:
  std::vector<Letter> letters_;
};

}  // namespace game
