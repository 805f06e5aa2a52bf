#pragma once
// The question-segments controller in "Game6": builds the question panels
// and the board of segments from the level the launcher left in `web`,
// joins the segments in the order the player taps them, solves every open
// question whose answer the selection spells the moment it does, runs the
// two-stage help and keeps the frontier step's solved questions and used
// segments in the store.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Panel_qus_item.h"
#include "game/puzzles/question_segments/web_item6.h"

namespace game {

class Manger6 : public lumo::Component {
 public:
  // Left by the launcher before "Game6" loads; kept until the next step of this type.
  static inline web_item6 web;

  // Set in the scene.
  lumo::Ref<lumo::Node> panel_qus_base;
  lumo::Template pref_panel_qus_stand;
  lumo::Template pref_panel_qus;
  lumo::Ref<lumo::Node> panel_btns_base;
  lumo::Template pref_panel_btns;
  lumo::Template pref_btn;
  lumo::Ref<lumo::Text> select_text;
  lumo::Ref<lumo::Node> btn_remove;
  lumo::Ref<lumo::Image> Top_panel;
  lumo::Ref<lumo::Image> panel_help;

  std::vector<lumo::Ref<Btn6>> selected_btns;  // in the order tapped
  std::vector<lumo::Ref<Panel_qus_item>> Quss;  // in question order
  std::vector<lumo::Ref<Btn6>> btns;            // in the order made; position k shows chars[hh * vv - 1 - k]
  std::vector<lumo::Ref<lumo::Node>> columns;   // the question columns made

  void clickBtn(Btn6& btn);
  void unClickBtn(Btn6& btn);
  void printSelectBtns();
  void removeSelect();
  void checkAns(const std::string& ans);
  void checkWon();
  void showChar();
  void useCoins();
  void useVideo();
  void saveStepData();
  void restoreStepData();

  // False before the board is built and once the step is won: nothing can win twice.
  bool takes_input() const { return built_ && !won_; }
  bool won() const { return won_; }
  // The selection as the game judges it: the segment texts joined in tap order.
  std::string built_answer() const;

  const char* kind() const override { return "Manger6"; }
  void describe(nlohmann::json& out) const override;

 protected:
  void on_start() override;

 private:
  void paint_panels();
  void build_questions();
  void build_board();
  void fold_questions();
  void learn();
  void solve(size_t q, const std::string& shown);
  bool any_open() const;
  Btn6* at(size_t k) const;

  bool built_ = false;
  bool won_ = false;
};

}  // namespace game
