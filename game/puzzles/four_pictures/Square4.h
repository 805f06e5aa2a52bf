#pragma once
// One answer square of the four pictures: empty, holding a typed letter
// (linked both ways to the letter button it came from), or final (revealed
// by the help, restored from the store, or part of the solved word).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game {

class Manger4;

class Square4 : public lumo::Component {
 public:
  lumo::Ref<Manger4> manger;  // set by whoever builds it: the controller or the scene
  static constexpr int kEmpty = -1;     // id_btn_link of an empty square
  static constexpr int kRevealed = -2;  // id_btn_link of a revealed or restored square

  lumo::Ref<lumo::Text> text;
  int num_char = -1;  // the letter id the square holds; -1 when empty
  int id_btn_link = kEmpty;
  bool isCharShown = false;
  lumo::Ref<lumo::Image> background;
  int index = 0;  // its place in the answer, set when the board is built

  // The square's tap (with true) and the help's take-back (with false): an
  // empty square ignores it; any other goes to the controller, and with
  // `isRunSound` plays the square cue, also when it is final.
  void click(bool isRunSound);

  // The one test of emptiness that typing, taking back and judging share.
  bool empty() const { return id_btn_link == kEmpty; }
  // Shows the letter (id) or, with -1, nothing; the look stays.
  void set_letter(int id);
  // Colour of the background; the letter takes whichever ink reads best.
  void set_color(lumo::Color color);

  const char* kind() const override { return "Square4"; }
  void describe(nlohmann::json& out) const override;

};

}  // namespace game
