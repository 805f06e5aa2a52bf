#pragma once
// The four pictures' controller in "Game4": shows the four pictures the
// launcher left, builds one answer square per letter of the answer, types
// the tapped letter buttons into the first empty square, judges the word as
// soon as every square holds a letter, reveals letters for a help and keeps
// the frontier step's revealed squares in the store.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/resources/Texture.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/Square4.h"
#include "game/puzzles/four_pictures/web_item4.h"

namespace game {

class Manger4 : public lumo::Component {
 public:
  // Left by the launcher before "Game4" loads; kept until the next four-pictures step.
  static inline web_item4 w;
  static inline std::array<lumo::Texture, 4> myTexture;  // picture k at k - 1; empty: none

  // Set in the scene.
  std::array<lumo::Ref<lumo::RawImage>, 4> imgs;
  lumo::Template Square4;  // the answer square's template
  lumo::Ref<lumo::Node> parent_squares;
  lumo::Ref<lumo::Node> parent_btns;
  std::vector<lumo::Ref<Btn4>> btns;  // by id; every press route (finger or key) goes through Btn4::tap
  lumo::Ref<lumo::Image> panel_img1, panel_img2, panel_img3, panel_img4, help_panel;

  std::vector<lumo::Ref<game::Square4>> squares;  // by place in the answer, built when the scene starts
  // Set once the word is right: from then on the board takes no input, no
  // help is sold and nothing more is saved (the win closed the step).
  bool isWon = false;

  void click(Btn4& btn);
  void click_square(game::Square4& square);
  // Backspace on the desktop: the last typed letter of the row goes back to its button.
  void eraseLast();
  void useCoins();
  void useVideo();
  void showChar();
  void checkWon();
  bool checkSquaresChars() const;
  void saveStepData();
  void restoreStepData();

  game::Square4* square(int index) const;
  Btn4* btn(int id) const;
  // The first square, in order, that is not final; nothing once all are.
  game::Square4* first_unrevealed() const;

  // The square's side for an answer of n letters.
  static float square_side(int n);

  const char* kind() const override { return "Manger4"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_start() override;
  void on_disable() override;

 private:
  void paint_panels();
  void build_board();
  void learn();
  void reveal(game::Square4& s);
  void blacken_open_squares();
  bool built_ = false;
  // The places of the revealed and restored squares. Kept here as well as
  // on the squares because the squares go before the controller when the
  // scene ends, and the teardown still saves them.
  std::vector<int> revealed_;
};

}  // namespace game
