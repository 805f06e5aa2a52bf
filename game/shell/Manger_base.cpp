#include "game/shell/Manger_base.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/app/App.h"
#include "engine/app/Settings.h"
#include "engine/store/Store.h"
#include "game/shell/AdsManger.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Dialog.h"
#include "game/shell/GameData.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Look.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"

using namespace lumo;

namespace game {

void Manger_base::on_create() {
  if (!claim()) {
    duplicate_ = true;
    return;
  }
  look::reset();
  App& app = engine().app();
  app.set_target_frame_rate(30);
  app.set_multi_touch(false);
  app.set_screen_sleep_seconds(30);
  // The configuration record lives in this first scene only.
  Node& holder = engine().create_root("GameData");
  holder.add<GameData>().load();
}

void Manger_base::on_start() {
  if (duplicate_) return;
  if (GameData* data = engine().find_one<GameData>()) {
    total_step_count = data->total_step_count;
    android_packege = data->android_packege;
    ios_id = data->ios_id;
    LearnGame1 = data->LearnGame1;
    LearnGame2 = data->LearnGame2;
    LearnGame3 = data->LearnGame3;
    LearnGame4 = data->LearnGame4;
    LearnGame5 = data->LearnGame5;
    LearnGame6 = data->LearnGame6;
    LearnGame7 = data->LearnGame7;
    LearnGame8 = data->LearnGame8;
    material->set_color("_ColorA", data->ColorA);
    material->set_color("_ColorB", data->ColorB);
    material->set_color("_ColorC", data->ColorC);
    ColorA = data->ColorA;
    ColorB = data->ColorB;
    ColorC = data->ColorC;
    help_panel = data->help_panel;
    top_panel = data->top_panel;
    select1 = data->select1;
    select2 = data->select2;
    text_qus_color = data->text_qus_color;
  }
  if (engine().store().get_int(saved::follow, 0) == 1)
    if (Node* p = panel_price_follow.get()) p->set_active(false);
  show_store_problem();
}

// Told once, when the game starts: the player would otherwise find a fresh
// game, or lose what they earn, without a word.
void Manger_base::show_store_problem() {
  const Store& store = engine().store();
  std::string title, text;
  if (!store.kept_aside().empty()) {
    title = "تعذّرت قراءة اللعبة المحفوظة";
    // A word joiner after each hyphen keeps the file's name on one line, as the
    // player would type it to find the file.
    std::string name;
    for (char c : store.kept_aside().filename().string()) name += c == '-' ? std::string("-\u2060") : std::string(1, c);
    text = "احتفظنا بالملف القديم باسم " + name + " وبدأنا حفظاً جديداً";
  }
  if (!store.can_save()) {
    if (title.empty()) title = "لا يمكن حفظ التقدّم";
    text += std::string(text.empty() ? "" : "، و") +
            (store.in_use_elsewhere()           ? "اللعبة مفتوحة في نافذة أخرى، فلا يُحفظ هنا شيء مما تكسبه"
             : !store.blocked_folder().empty() ? "لا تستطيع اللعبة الكتابة في المجلد " +
                                                     store.blocked_folder().string() +
                                                     "، فما تكسبه يضيع عند إغلاقها"
                                               : "تعمل اللعبة الآن دون حفظ، فما تكسبه يضيع عند إغلاقها");
  }
  Node* panel = panel_store.get();
  if (title.empty() || !panel) return;
  if (Node* card = panel->find_child("Card")) {
    if (Node* t = card->find_child("Title"))
      if (Text* label = t->get<Text>()) label->text = title;
    if (Node* t = card->find_child("Text"))
      if (Text* label = t->get<Text>()) label->text = text;
  }
  panel->set_active(true);
}

// The game is over: its look goes with it (the next game, in a test, starts shipped).
void Manger_base::on_destroy() {
  if (!duplicate_) look::reset();
  SingleInstance::on_destroy();
}

// Over the scene only: a dialog already open (a win, an advert's wait) has
// the player's attention, and the panel opens from there by its gear later.
void Manger_base::open_settings() {
  if (Dialog::any_open() || engine().events().keys_captured()) return;
  if (SoundsManger::instance) SoundsManger::instance->clickBtn();
  if (Node* p = panel_settings.get()) p->set_active(true);
}

void Manger_base::show_not_saved(std::function<void()> then) {
  // Told twice over one tap (a won step's wipe, then the help's coins), the
  // player still sees the step closed after the notice.
  if (then || !after_not_saved_) after_not_saved_ = std::move(then);
  if (Node* p = panel_not_saved.get()) p->set_active(true);
}

void Manger_base::close_not_saved() {
  if (Node* p = panel_not_saved.get()) p->set_active(false);
  if (auto then = std::exchange(after_not_saved_, nullptr)) then();
}

void Manger_base::on_update() {
  if (duplicate_) return;
  if (engine().input().key_pressed(Key::settings)) {
    engine().input().consume_key(Key::settings);
    open_settings();
  }
  look::follow(engine());
  show_waiting_review();
}

// A review prompt over the win panel would hide what the player just earned,
// and one under an advert would be lost: it waits for the map.
void Manger_base::show_waiting_review() {
  if (!review_waiting_) return;
  if (engine().active_scene() != "Map") return;
  if (Node* p = won_panel.get(); p && p->active_self()) return;
  if (Dialog::any_open() || engine().events().keys_captured()) return;
  review_waiting_ = false;
  if (Node* p = panel_Review.get()) p->set_active(true);
}

void Manger_base::won() {
  Store& store = engine().store();
  // Taken within 1 and one past the last step, so F + 1 cannot overflow.
  const int F = saved::frontier_within(store, total_step_count);
  const int N = now_step;
  const int T = total_step_count;
  bool written = true;
  if (N == F && F < T)
    written = saved::wipe_keeping_progress(store, F + 1);
  else if (N == T)
    written = saved::wipe_keeping_progress(store, store.get_int(saved::step, saved::default_step));
  const auto close_step = [this, N, T, F, written] {
    if (N == T) {
      engine().load_scene("finsh");
      return;
    }
    setPanelWonY();
    if (Text* t = won_text.get()) t->text = "حللت المرحلة " + std::to_string(N) + " بنجاح";
    if (Text* t = won_earned.get()) {
      const int opened = engine().store().get_int(saved::step, saved::default_step);
      // Nothing to boast of when the win could not be saved.
      t->text = !written ? "" : opened > F ? "🔓 فُتحت لك المرحلة " + std::to_string(opened) : "⭐ المرحلة محلولة من قبل";
    }
    if (Node* p = won_panel.get()) p->set_active(true);
  };
  if (!written) {
    // The frontier stays where the store has it; the player hears so, then
    // sees the step closed as usual.
    show_not_saved(close_step);
    return;
  }
  close_step();
  if (N == T) return;
  if (F > 10 && store.get_int(saved::review, 0) != 1) {
    review_waiting_ = true;
    store.set_int(saved::review, 1);
  }
}

void Manger_base::setPanelWonY() {
  // One place for every type, the middle of the frame: the player finds the
  // next step's button where it was last time. The card's own dim backdrop
  // covers the solved board whatever the card's place, so no type gains
  // anything from another.
  Node* panel = won_panel.get();
  if (!panel || panel->child_count() == 0) return;
  panel->child(0)->rect.pos = {0, 0};
}

void Manger_base::Qut_btn(bool isGoToMap) {
  if (isGoToMap) {
    if (Node* p = won_panel.get()) p->set_active(false);
    if (isLearnMood)
      if (LearnManger* overlay = engine().find_one<LearnManger>()) overlay->node().destroy();
    play_cue(&SoundsManger::clickSquare);
    if (Node* p = panel_Qut.get()) p->set_active(false);
    if (AdsManger::instance)
      AdsManger::instance->showInterstitial();
    else
      engine().load_scene("Map");
    return;
  }
  const std::string& scene = engine().active_scene();
  if (scene == "Main")
    engine().app().quit();
  else if (scene == "Map")
    engine().load_scene("Main");
  else if (Node* p = panel_Qut.get())
    p->set_active(true);
}

void Manger_base::checkLearn() {
  if (!LearnMangerPref) return;
  for (int step : {LearnGame1, LearnGame2, LearnGame3, LearnGame4, LearnGame5, LearnGame6, LearnGame7, LearnGame8})
    if (step == now_step) engine().instantiate(LearnMangerPref, node());
}

void Manger_base::goToStore() {
  App& app = engine().app();
  if (app.is_ios())
    app.open_url("itms-apps://" + engine().settings().text("market.app_store_host") + "/us/app/" + ios_id);
  else
    app.open_url("market://details?id=" + android_packege);
  if (Node* p = panel_Review.get()) p->set_active(false);
}

void Manger_base::follow() {
  if (engine().store().get_int(saved::follow, 0) != 1) repeat(5, 5, [this] { follow_aaddCoins(); });
  play_cue(&SoundsManger::clickSquare);
  App& app = engine().app();
  const std::string account = engine().settings().text("social.instagram_account");
  if (app.is_ios())
    app.open_url("https://" + engine().settings().text("links.instagram_web_host") + "/" + account);
  else
    app.open_url("instagram://user?username=" + account);
}

void Manger_base::follow_aaddCoins() {
  // The reward and its mark commit together: a kill or a failed write
  // between them would bring the offer back to pay again. Unpaid, the offer
  // stays for another try (the wallet told the player).
  Store& store = engine().store();
  const auto mark = [&store] {
    if (!store.set_int(saved::follow, 1)) throw std::runtime_error("the follow reward's mark was not written");
  };
  if (CoinsManger::instance ? !CoinsManger::instance->addCoins(50, mark) : !store.transaction(mark)) {
    cancel_timers();
    return;
  }
  if (CoinsManger::instance) CoinsManger::instance->tell_arrival(50);
  if (Node* p = panel_price_follow.get()) p->set_active(false);
  cancel_timers();
}

int playing_step() { return Manger_base::instance ? Manger_base::instance->now_step : 0; }

bool playing_frontier(const Store& store) {
  return Manger_base::instance && saved::frontier(store) == Manger_base::instance->now_step;
}

bool learning() { return Manger_base::instance && Manger_base::instance->isLearnMood; }

Manger_base& base() { return *Manger_base::instance; }

}  // namespace game
