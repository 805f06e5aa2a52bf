#pragma once
// The base controller: lives for the whole run, owns the palette, the
// overlay panels shown over every scene, the step being played, closing a
// solved step, the back key and the follow-for-coins offer.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SingleInstance.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Material.h"
#include "engine/store/Store.h"
#include "engine/widgets/Text.h"

namespace game {

class Manger_base : public lumo::SingleInstance<Manger_base> {
 public:
  // Copied from the configuration record when the controller starts.
  int total_step_count = 100;
  std::string android_packege;
  std::string ios_id;
  int LearnGame1 = 1, LearnGame2 = 1, LearnGame3 = 1, LearnGame4 = 1, LearnGame5 = 1, LearnGame6 = 1,
      LearnGame7 = 1, LearnGame8 = 1;
  lumo::Color ColorA, ColorB, ColorC;
  std::shared_ptr<lumo::Material> material = std::make_shared<lumo::Material>();
  lumo::Color help_panel, top_panel, select1, select2, text_qus_color;
  // Set in the scene.
  lumo::Color green = lumo::Color::hex("#4cb963");
  lumo::Color red = lumo::Color::hex("#e0525b");
  lumo::Color black = lumo::Color::hex("#2b2d42");
  std::array<lumo::Color, 6> ArrayColors{};
  lumo::Sprite simple_square = lumo::Sprite::simple_square;
  lumo::Sprite d3_square = lumo::Sprite::d3_square;
  lumo::Ref<lumo::Canvas> canvas;
  lumo::Ref<lumo::ArabicText> text_step_type;
  int now_step = 0;
  lumo::Ref<lumo::Node> won_panel;
  lumo::Ref<lumo::Node> panel_Review;
  lumo::Ref<lumo::Node> panel_Qut;
  lumo::Ref<lumo::Node> panel_no_video;
  lumo::Ref<lumo::Node> panel_loading;
  lumo::Ref<lumo::Node> panel_price_follow;
  // What went wrong with the saved game: a write that did not reach the disk
  // (the change was not made), and, once at start, a store that could not
  // be read or cannot save.
  lumo::Ref<lumo::Node> panel_not_saved;
  lumo::Ref<lumo::Node> panel_store;
  // The player's choices (game/shell/SettingsPanel): the gear and F2 open it.
  lumo::Ref<lumo::Node> panel_settings;
  void open_settings();
  lumo::Template LearnMangerPref;
  bool isLearnMood = false;
  // The win panel's text and its badge of what the step earned.
  lumo::Ref<lumo::Text> won_text, won_earned;

  void won();
  void Qut_btn(bool isGoToMap);
  void checkLearn();
  void goToStore();
  void follow();
  void setPanelWonY();
  void follow_aaddCoins();
  // Shows panel_not_saved; `then` runs when the player closes it.
  void show_not_saved(std::function<void()> then = {});
  void close_not_saved();
  // The review prompt that a win asked for and that waits for the player to
  // leave the win panel (and any advert) before it shows.
  bool review_waiting() const { return review_waiting_; }

  const char* kind() const override { return "Manger_base"; }

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_destroy() override;

 private:
  void show_store_problem();
  void show_waiting_review();
  bool duplicate_ = false;
  bool review_waiting_ = false;
  std::function<void()> after_not_saved_;
};

// The shell as the puzzles reach it, without asking first whether it is
// there (a scene built alone in a test has no shell):
// the step being played, 0 without the shell;
int playing_step();
// whether that step is the frontier, whose progress the puzzles keep;
bool playing_frontier(const lumo::Store& store);
// whether a tutorial runs;
bool learning();
// the base controller itself, for a puzzle controller that has started: each
// refuses to build its board without one (and logs why).
Manger_base& base();

}  // namespace game
