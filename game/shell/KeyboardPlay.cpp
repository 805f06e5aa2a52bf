/*
 * Turns one frame's key input into callbacks and button clicks. Letter buttons are registered
 * first; take_keys then splits the typed text into characters, and type_letter searches the
 * registered entries for a button to click. Only Back and Enter are consumed here, and only when a
 * callback takes them.
 */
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

// 1 to 9 from the Latin or the Arabic-Indic digits; 0 for anything else.
int digit_of(const std::string& c) {
  if (c.size() == 1 && c[0] >= '1' && c[0] <= '9') return c[0] - '0';
  static const char* const arabic[] = {"١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
  // The index gives the value: "٣" matches at i = 2 and returns 3.
  for (int i = 0; i < 9; ++i)
    if (c == arabic[i]) return i + 1;
  return 0;
}

}  // namespace

void KeyboardPlay::add_letter(Button& button, std::function<std::string()> shows, std::function<bool()> free) {
  letters_.push_back({button.ref<Button>(), std::move(shows), std::move(free)});
}

bool KeyboardPlay::type_letter(const std::string& letter) {
  for (const Letter& l : letters_) {
    Button* b = l.button.get();
    // Entries stay in the list after their button is gone, so the reference is checked on each
    // search.
    if (!b || !b->live() || !b->interactable) continue;
    if ((l.shows ? l.shows() : label_of(*b)) != letter) continue;
    // A taken button doesn't end the search: with two buttons showing the same letter, the second
    // is clicked once the first is used.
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
    // Left and Down together in one frame still make one step.
    if (in.key_pressed(Key::left) || in.key_pressed(Key::down)) on_move(+1);
    if (in.key_pressed(Key::right) || in.key_pressed(Key::up)) on_move(-1);
  }
  if (on_space && in.key_pressed(Key::space)) on_space();
  const std::string& typed = in.typed();
  for (size_t i = 0; i < typed.size();) {
    const size_t n = lumo::utf8_char_bytes(typed, i);
    const std::string one = typed.substr(i, n);
    // Without on_digit, a digit is handled like any other character.
    if (const int d = digit_of(one); d > 0 && on_digit)
      on_digit(d);
    else if (on_letter)
      on_letter(one);
    else
      type_letter(one);
    i += n;
  }
  if (on_erase)
    for (int i = 0; i < in.erased(); ++i) on_erase();
}

}  // namespace game
