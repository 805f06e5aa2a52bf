#pragma once
// One cell of the crossword board: a letter square, or a blank cell that
// shows nothing. Taps go to the scene's crossword controller.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/Ink.h"

namespace game {

class Manger1;

class Square1 : public lumo::Component {
 public:
  lumo::Ref<Manger1> manger;  // set by whoever builds it: the controller or the scene
  int id = 0;  // the cell index; set for letter squares only
  lumo::Ref<lumo::Text> text;
  int char_num = 0;
  lumo::Ref<lumo::Image> background;
  bool isSquareSolve = false;
  int link_btn_id = -1;
  bool isHide = false;
  bool isSetChar = false;

  // The square's button calls this. Blank and solved squares ignore taps.
  void tap();
  // Colour and sprite of the background; the letter takes whichever of dark
  // or white ink reads best on it.
  void set_look(lumo::Color color, lumo::Sprite sprite);
  // Empties the letter without touching the look.
  void clear_letter();

  const char* kind() const override { return "Square1"; }
  void describe(nlohmann::json& out) const override;

};

}  // namespace game
