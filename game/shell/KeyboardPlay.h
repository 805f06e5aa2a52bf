#pragma once
// Playing a letter puzzle from a desktop keyboard. A puzzle scene that types
// letters with buttons puts one of these on its root and registers its letter
// buttons (and, if it has them, what Backspace and the moving keys do):
//   - a typed letter presses the first registered button, in registration
//     order, that shows that letter and is free;
//   - Backspace runs `on_erase` (take the last letter back);
//   - Tab and the arrows run `on_move` with +1 (Tab, Left, Down: onwards, as
//     Arabic reads) or -1 (Shift+Tab, Right, Up);
//   - Enter runs `on_enter` (a scene's main action: play, start the step).
// Nothing reaches the scene while a dialog is open (Enter then presses the
// dialog's main button), an input field has the focus or a full-screen
// advert holds the keys. Escape stays the back key.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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

  // Presses the button for one typed letter; false when no free button shows it.
  bool type_letter(const std::string& letter);

  const char* kind() const override { return "keyboard_play"; }

 protected:
  void on_update() override;

 private:
  std::vector<Letter> letters_;
};

}  // namespace game
