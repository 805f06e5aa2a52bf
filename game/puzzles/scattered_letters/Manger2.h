#pragma once
// The scattered letters' controller in "Game2": builds the board of letter
// buttons and the word panels from the level the launcher left in `web`,
// lets the player drag across neighbouring letters and judges the path on
// release, runs the letter help and keeps the frontier step's found words in
// the store.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/resources/Texture.h"
#include "engine/time/Coroutine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Panel_word.h"
#include "game/puzzles/scattered_letters/web_item2.h"

namespace game {

class Manger2 : public lumo::Component {
 public:
  // Left by the launcher before "Game2" loads; kept until the next step of this type.
  static inline web_item2 web;
  static inline lumo::Texture myTexture;

  // Set in the scene.
  lumo::Ref<lumo::Node> Panel_qus_squares;  // holds the two word boxes
  lumo::Template Panel_box_words;
  lumo::Template Panel_word;  // makes a node carrying a game::Panel_word
  lumo::Ref<lumo::Node> panel_btns_base;  // holds the rows
  lumo::Template pref_panel_btns;
  lumo::Template pref_btn;  // makes a node carrying a Btn2
  lumo::Ref<lumo::RawImage> img;
  lumo::Ref<lumo::Image> panel_help;
  lumo::Ref<lumo::Image> board;  // the card behind the rows, sized to them
  lumo::Ref<lumo::Button> btn_char, btn_video;

  std::vector<lumo::Ref<Btn2>> btns;  // by cell number, blank cells included
  std::vector<int> selected_btns;     // cell numbers in the order selected
  std::vector<lumo::Ref<game::Panel_word>> panel_Words;  // in word order
  float MaxDistance = 0;
  int now_color_open = 0;

  void clickBtn(int id, int charId);
  void checkAns();
  void showChar();
  void useCoins();
  void useVideo();
  void checkWon();
  void saveStepData();
  void restoreStepData();
  lumo::Co mStart();

  Btn2* btn(int cell) const;
  game::Panel_word* panel(int word) const;
  // The board is finished (word panels made, reach measured, progress restored).
  bool ready() const { return ready_; }
  // The step was won here: the board takes no more input.
  bool isWon() const { return won_; }
  // Whether the letter help has something left to reveal.
  bool canReveal() const;
  // Whether a drag may go on from cell `from` to cell `to` (they lie close enough).
  bool within_reach(int from, int to) const;
  // The letter a cell shows; "" for a blank.
  const std::string& letter_at(int cell) const;

  const char* kind() const override { return "Manger2"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_start() override;
  void on_update() override;

 private:
  void build_board();
  void build_word_panels();
  void place_board(float words_bottom);
  void show_picture();
  void measure_reach();
  void learn();
  // Colours a found word's cells with the next colour of the rotation and shows its panel.
  void open_word(int word);
  lumo::Co shake(std::vector<int> cells);
  void refresh_helps();
  bool ready_ = false;
  bool won_ = false;
};

}  // namespace game
