#pragma once
// The crossword's controller in "Game1": builds the board from the level the
// launcher left in `w`, lets the player choose a question by tapping one of
// its squares and fill it from the ten-letter stand, judges every full
// question at once, runs the two helps and keeps the frontier step's solved
// squares in the store.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/resources/Texture.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/puzzles/crossword/web_item1.h"

namespace game {

class Manger1 : public lumo::Component {
 public:
  // Left by the launcher before "Game1" loads; kept until the next crossword step.
  static inline web_item1 w;
  static inline std::vector<lumo::Texture> myTexture;  // one per question; empty: no picture

  std::vector<lumo::Ref<Square1>> squares;  // by cell index
  std::vector<lumo::Ref<Btn1>> btns;        // by stand slot, set in the scene
  int nowQus = -1;                          // index of the current question; -1 before the first choice
  std::vector<std::array<int, 10>> StandBtnsNum;
  int nowSquareSelected = -1;  // cell index of the square the next letter fills; -1 for none

  // Set in the scene.
  lumo::Ref<lumo::ArabicText> txt_hint;
  lumo::Ref<lumo::Node> btn_hint;
  lumo::Ref<lumo::RawImage> top_img;
  lumo::Ref<lumo::Node> panel_squares_base;
  lumo::Template pref_panel_squares;
  lumo::Template pref_square;
  lumo::Ref<lumo::Animation> img_top, stand_btn, hint_panel, help_panel;
  lumo::Ref<lumo::Image> Top_panel, panel_help, hint_btn_panel;
  // The board's card (sized to the grid), the clue card, its picture well and
  // the line that follows a solved word, and the two help buttons.
  lumo::Ref<lumo::Image> board_card, clue_card;
  lumo::Ref<lumo::Node> picture_well;
  lumo::Ref<lumo::Text> txt_next;
  lumo::Ref<lumo::Button> btn_char, btn_video;

  void clickSquare(Square1& square);
  void clickBtn(Btn1& btn);
  void useCoins(int amount);
  void useVideo();
  void showChar();
  void showHint();
  void help(int amount);
  void saveStepData();
  void restoreStepData();
  // Keyboard play: take the current question's last typed letter back; make
  // the next (+1) or previous (-1) unsolved question current.
  void eraseLast();
  void moveQuestion(int step);

  void setStand(int qus_id);
  void selectSquare();
  bool checkIfCompletClickedChars();
  bool checkTrue();
  void checkWon();
  // A value drawn uniformly from 0 to max - 1, drawn again while it is among `random`.
  int getRandom(const std::vector<int>& random, int max);

  Square1* square(int cell) const;
  Btn1* btn(int slot) const;
  // Whether the letter stand is showing (no question chosen yet, or the last one solved: not).
  bool stand_shown() const;

  const char* kind() const override { return "Manger1"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_start() override;
  void on_update() override;

 private:
  void choose(int q);
  void fit_board();
  void fold_clue_card(bool folded);
  void celebrate(int q);
  void point_tutorial();
  void paint_panels();
  void build_board();
  void draw_stand_layouts();
  void learn();
  void show_question_panels(bool show);
  void show_clue();
  void take_back(Square1& square);
  void mark_used(Btn1& b, int cell);
  void solve(Square1& s);
};

}  // namespace game
