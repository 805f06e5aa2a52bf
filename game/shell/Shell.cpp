/*
 * Builds the parts of the game that stand outside any one scene: the base controller with its
 * dialogs, the coin wallet with its shop, the sounds, the adverts and the purchaser. The base and
 * wallet builders add their controller first and stop if its root is already due for destruction.
 * Otherwise they build the widgets, bind the buttons to the controller's methods and leave Refs to
 * the panels in the controller, which shows and hides them from then on.
 */
#include "game/shell/Shell.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ParticleEffect.h"
#include "game/services/AdsManger.h"
#include "game/services/Purchaser.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/PopIn.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game {

namespace {

void hide(Node& n) { n.set_active(false); }

// A modal card with a title, a line of text and up to two buttons.
Node& dialog(Node& canvas, const std::string& name, const std::string& title, const std::string& text,
             Vec2 size) {
  Node& m = ui::modal(canvas, name, size);
  Node& card = ui::card_of(m);
  ui::label(card, "Title", title, {0, size.y / 2 - 48}, {size.x - 30, 56}, theme::title_size, theme::ink).bold = true;
  // An empty text, as the loading panel passes, leaves the label out altogether.
  if (!text.empty()) {
    ArabicText& t = ui::label(card, "Text", text, {0, 5}, {size.x - 50, 90}, 20, theme::soft_ink);
    t.font = FontRole::body;
  }
  card.add<Animation>();
  card.add<PopIn>();
  return m;
}

void build_base(Engine& e) {
  Node& root = e.create_root("Manger_base");
  root.rect.fill();
  Canvas& canvas = root.add<Canvas>();
  canvas.sort_order = 50;
  // The controller claims its single place while it is being added, so this comes before any panel
  // is built. The button closures below capture this reference, which binds to the component
  // itself and not to a local, so they still work after the function returns.
  Manger_base& base = root.add<Manger_base>();
  if (root.destroy_pending()) return;  // a later copy: the first one already has its panels
  base.canvas = canvas.ref<Canvas>();
  // The same six values as found1 to found6 in Palette::built_in(), written out again here. They
  // must be set before the win panel's burst copies them below.
  base.ArrayColors = {Color::hex("#f94144"), Color::hex("#f3722c"), Color::hex("#43aa8b"),
                      Color::hex("#577590"), Color::hex("#9b5de5"), Color::hex("#f9c74f")};
  // checkLearn() instantiates this under the base node when the step being played is one of the
  // LearnGame steps.
  base.LearnMangerPref = &LearnManger::build;

  // The top row: the follow offer at the left, the coin counter (its own
  // canvas) at the right, and the step's title between them.
  ArabicText& title = ui::label(root, "text_step_type", "", {-36, -34}, {196, 44}, 19, theme::ink);
  title.bold = true;
  title.shrink_to_fit = true;
  // Anchored to the top middle, so the position above means 36 to the left of it and 34 below the
  // edge.
  title.node().rect.anchor({0.5f, 1});
  base.text_step_type = title.ref<ArabicText>();

  // The 50 on the label has to match the amount follow_aaddCoins() pays; that method hides this
  // node once the reward is stored.
  Button& follow_btn = ui::button(root, "panel_price_follow", "+50", {37, -34}, {46, 46}, Color::hex("#c13584"),
                                  [&base] { base.follow(); });
  Node& follow = follow_btn.node();
  follow.rect.anchor({0, 1});
  follow.get<Image>()->sprite = Sprite::circle;
  follow.get<Image>()->shadow = 4;
  Text& follow_label = *follow.find_child("Label")->get<Text>();
  follow_label.font_size = 15;
  follow_label.shrink_to_fit = true;
  base.panel_price_follow = follow.ref();

  Node& won = dialog(root, "won_panel", "أحسنت!", "حللت المرحلة بنجاح، هيا إلى التالية", {360, 300});
  Node& won_card = ui::card_of(won);
  // The burst sits under the card because PopIn, on the card, looks for it among its children each
  // time the panel is shown.
  ParticleEffect& burst = won_card.add_child("Burst").add<ParticleEffect>();
  burst.count = 48;
  burst.colors = {base.ArrayColors.begin(), base.ArrayColors.end()};
  // This does not open the next step itself: Qut_btn(true) hides the panel and goes to the map, or
  // shows an interstitial first when there is an AdsManger.
  ui::button(won_card, "Next", "المرحلة التالية", {0, -95}, {240, 64}, theme::good, [&base] { base.Qut_btn(true); });
  base.won_panel = won.ref();

  Node& review = dialog(root, "panel_Review", "هل أعجبتك لومو؟", "قيّم اللعبة في المتجر وساعدنا لنصنع المزيد", {360, 300});
  Node& rc = ui::card_of(review);
  // goToStore() hides the review panel itself, so only the "Later" button needs a hide of its own.
  ui::button(rc, "Rate", "قيّم الآن", {70, -95}, {140, 60}, theme::good, [&base] { base.goToStore(); });
  Node* rp = &review;
  ui::button(rc, "Later", "لاحقاً", {-85, -95}, {120, 60}, theme::soft_ink, [rp] { hide(*rp); });
  base.panel_Review = review.ref();

  Node& quit = dialog(root, "panel_Qut", "الخروج من المرحلة؟", "ستعود إلى الخريطة، ويبقى ما حللته محفوظاً", {360, 290});
  Node& qc = ui::card_of(quit);
  // The same way out as the win panel's button: Qut_btn(true) hides both panels, whichever of them
  // was open.
  ui::button(qc, "Yes", "نعم", {75, -90}, {130, 60}, theme::warn, [&base] { base.Qut_btn(true); });
  Node* qp = &quit;
  ui::button(qc, "No", "لا", {-75, -90}, {130, 60}, theme::calm, [qp] { hide(*qp); });
  base.panel_Qut = quit.ref();

  Node& novideo = dialog(root, "panel_no_video", "لا يوجد فيديو الآن", "حاول مرة أخرى بعد قليل", {340, 260});
  Node* np = &novideo;
  ui::button(ui::card_of(novideo), "Ok", "حسناً", {0, -80}, {160, 60}, theme::calm, [np] { hide(*np); });
  base.panel_no_video = novideo.ref();

  // It has no button, so the code that shows it is expected to hide it.
  Node& loading = dialog(root, "panel_loading", "لحظة من فضلك…", "", {300, 160});
  base.panel_loading = loading.ref();
}

void build_coins(Engine& e) {
  Node& root = e.create_root("CoinsManger");
  root.rect.fill();
  // Ten above the base canvas, so the counter and the shop sort over the base panels.
  root.add<Canvas>().sort_order = 60;
  CoinsManger& wallet = root.add<CoinsManger>();
  // A second wallet stops here, with no counter and no shop of its own.
  if (root.destroy_pending()) return;

  // Placed from the top right corner: a centre 77 in and a width of 126 leave a margin of 14.
  Image& pill = ui::panel(root, "Counter", {-77, -34}, {126, 44}, Color::hex("#2b2d42e6"), 22);
  Node& counter = pill.node();
  counter.rect.anchor({1, 1});
  ui::coin_icon(counter, "Coin", {40, 0}, 30);
  ArabicText& amount = ui::label(counter, "text", "", {-4, 1}, {64, 40}, 20, Color::white());
  amount.bold = true;
  amount.shrink_to_fit = true;
  wallet.text = amount.ref<Text>();
  Button& plus = ui::button(counter, "Buy", "+", {-45, 0}, {34, 34}, theme::good, [&wallet] { wallet.show_panel_coins(); });
  plus.node().get<Image>()->sprite = Sprite::circle;
  ParticleEffect& fx = counter.add_child("effect_coins").add<ParticleEffect>();
  fx.count = 18;
  fx.speed = 180;
  wallet.effect_coins = fx.ref<ParticleEffect>();

  Node& buy = ui::modal(root, "panel_buy_coins", {370, 470});
  Node& card = ui::card_of(buy);
  ui::label(card, "Title", "متجر العملات", {0, 192}, {330, 50}, theme::title_size, theme::ink).bold = true;
  ui::label(card, "Text", "بالعملات تكشف الحروف والتلميحات", {0, 148}, {340, 36}, 17, theme::soft_ink).font =
      FontRole::body;
  const char* packs[][2] = {{"100 عملة", "pack_100"}, {"250 عملة", "pack_250"}, {"1000 عملة", "pack_1000"}};
  // The panel outlives every scene; each tap goes to the active scene's coin store.
  void (Purchaser::*const buy_pack[])() = {&Purchaser::BuyCoin_100, &Purchaser::BuyCoin_250, &Purchaser::BuyCoin_1000};
  float y = 75;
  int i = 0;
  for (const auto& pack : packs) {
    // i walks buy_pack alongside packs, so both arrays must keep the same order, or a button would
    // buy another row's pack.
    auto action = buy_pack[i++];
    Button& b = ui::button(card, pack[1], pack[0], {0, y}, {300, 64}, theme::accent, [action] {
      // The purchaser is looked up at the tap, not when the panel is built; if there is none, the
      // tap does nothing.
      if (Purchaser* p = active_purchaser(lumo::engine())) (p->*action)();
    });
    ui::coin_icon(b.node(), "Coin", {-118, 0}, 30).get<Image>()->color = Color::hex("#ffe08a");
    // The rows fall at 75, -5 and -85, which leaves 16 between buttons 64 high and keeps the last
    // one clear of "Close" at -185.
    y -= 80;
  }
  Node* bp = &buy;
  ui::button(card, "Close", "إغلاق", {0, -185}, {160, 56}, theme::soft_ink, [bp] { hide(*bp); });
  wallet.panel_buy_coins = buy.ref();
}

void build_sounds(Engine& e) {
  Node& root = e.create_root("SoundsManger");
  SoundPlayer& player = root.add<SoundPlayer>();
  SoundsManger& sounds = root.add<SoundsManger>();
  // Only the copy that stays is given its player; a later copy's player goes away with its root.
  if (!root.destroy_pending()) sounds.audioSource = player.ref<SoundPlayer>();
}

// Nothing is wired up after the add, so no check for a second copy is needed here.
void build_ads(Engine& e) { e.create_root("AdsManger").add<AdsManger>(); }

}  // namespace

void build_shell(Engine& engine) {
  build_base(engine);
  build_coins(engine);
  build_sounds(engine);
  build_ads(engine);
  build_purchaser(engine);
}

}  // namespace game
