#include "game/shell/KeyboardPlay.h"

#include "engine/core/Node.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/Text.h"

using namespace lumo;

namespace game {

namespace {

std::string label_of(const Button& b) {
  const Text* t = b.node().get_in_children<Text>();
  return t ? t->text : std::string();
}

}  // namespace

void KeyboardPlay::add_letter(Button& button, std::function<std::string()> shows, std::function<bool()> free) {
  letters_.push_back({button.ref<Button>(), std::move(shows), std::move(free)});
}

bool KeyboardPlay::type_letter(const std::string& letter) {
  for (const Letter& l : letters_) {
    Button* b = l.button.get();
    if (!b || !b->live() || !b->interactable) continue;
    if ((l.shows ? l.shows() : label_of(*b)) != letter) continue;
    if (l.free && !l.free()) continue;
    b->click();
    return true;
  }
  return false;
}

void KeyboardPlay::take_keys(Input& in) {
  if (on_back && in.back_pressed() && on_back()) in.consume_back();
  // Keys of one frame in the order a player most likely pressed them: the
  // move to a word, its letters, then a letter taken back.
  if (on_enter && in.key_pressed(Key::enter)) {
    in.consume_key(Key::enter);
    on_enter();
  }
  if (on_move) {
    if (in.key_pressed(Key::left) || in.key_pressed(Key::down)) on_move(+1);
    if (in.key_pressed(Key::right) || in.key_pressed(Key::up)) on_move(-1);
  }
  const std::string& typed = in.typed();
  for (size_t i = 0; i < typed.size();) {
    const size_t n = lumo::utf8_char_bytes(typed, i);
    type_letter(typed.substr(i, n));
    i += n;
  }
  if (on_erase)
    for (int i = 0; i < in.erased(); ++i) on_erase();
}

}  // namespace game
