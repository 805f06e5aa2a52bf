#include "game/Shell.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ParticleEffect.h"
#include "game/shell/AdsManger.h"
#include "game/services/Purchaser.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Dialog.h"
#include "game/shell/LayerKeys.h"
#include "game/shell/Layers.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Look.h"
#include "game/shell/Manger_base.h"
#include "game/shell/PopIn.h"
#include "game/shell/SettingsPanel.h"
#include "game/shell/SoundToggle.h"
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
  // A card with a title alone (a wait) holds it on one line in its middle.
  const float title_y = text.empty() ? 0 : size.y / 2 - 48;
  ArabicText& heading = ui::label(card, "Title", title, {0, title_y}, {size.x - 30, 56}, theme::title_size, theme::ink);
  heading.bold = true;
  heading.shrink_to_fit = text.empty();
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
  canvas.sort_order = layers::top_row;
  Manger_base& base = root.add<Manger_base>();
  if (root.destroy_pending()) return;  // a later copy: the first one already has its panels
  base.canvas = canvas.ref<Canvas>();
  for (size_t i = 0; i < base.ArrayColors.size(); ++i)
    base.ArrayColors[i] = look::current().get("found" + std::to_string(i + 1));
  base.LearnMangerPref = &LearnManger::build;

  // The top row: the follow offer, the sound switch and the settings gear at
  // the left, the coin counter (its own canvas) at the right, and the step's
  // title between them, on two lines when it is long.
  ArabicText& title = ui::label(root, "text_step_type", "", {22, -34}, {94, 50}, 14, theme::ink);
  title.bold = true;
  title.fit_height = true;
  title.node().rect.anchor({0.5f, 1});
  base.text_step_type = title.ref<ArabicText>();

  // The follow offer says what it is: follow us, earn 50 coins.
  Button& follow_btn = ui::button(root, "panel_price_follow", "", {42, -34}, {76, 44}, theme::instagram,
                                  [&base] { base.follow(); });
  Node& follow = follow_btn.node();
  follow.rect.anchor({0, 1});
  follow.get<Image>()->corner_radius = 22;
  follow.get<Image>()->shadow = 4;
  ArabicText& follow_label = ui::label(follow, "Label", "تابِعنا +50", {10, 1}, {52, 40}, 15, Color::white());
  follow_label.bold = true;
  follow_label.wrap = false;
  follow_label.shrink_to_fit = true;
  ui::coin_icon(follow, "Coin", {-26, 0}, 20);
  base.panel_price_follow = follow.ref();

  auto round = [&root](const char* name, float x, const char* glyph) -> Button& {
    // The top row's dark faces carry white glyphs at over 10:1 in either look.
    Button& b = ui::button(root, name, "", {x, -34}, {44, 44}, Color::hex("#2b2d42e6"), nullptr);
    b.node().rect.anchor({0, 1});
    b.node().get<Image>()->corner_radius = 22;
    b.node().get<Image>()->shadow = 4;
    ui::label(b.node(), "Icon", glyph, {0, 1}, {40, 40}, 20, Color::white()).wrap = false;
    return b;
  };
  Button& sound_btn = round("Sound", 106, SoundToggle::kOn);
  SoundToggle& toggle = sound_btn.node().add<SoundToggle>();
  toggle.icon = sound_btn.node().find_child("Icon")->get<Text>()->ref<Text>();
  sound_btn.add_action([&toggle] { toggle.toggle(); });
  round("Settings", 154, "⚙\uFE0F").add_action([&base] { base.open_settings(); });
  base.panel_settings = SettingsPanel::build(root).ref();

  // The card is 300 high: the places the scenes give it assume that height.
  Node& won = dialog(root, "won_panel", "أحسنت!", "حللت المرحلة بنجاح، هيا إلى التالية", {360, 300});
  Node& won_card = ui::card_of(won);
  ParticleEffect& burst = won_card.add_child("Burst").add<ParticleEffect>();
  burst.count = 48;
  burst.colors = {base.ArrayColors.begin(), base.ArrayColors.end()};
  base.won_text = won_card.find_child("Text")->get<Text>()->ref<Text>();
  base.won_text->node().rect.pos = {0, 52};
  base.won_text->node().rect.size = {310, 40};
  // What the step earned: the step that opened, as a badge.
  Image& earned = ui::panel(won_card, "Earned", {0, -4}, {250, 46}, theme::earned, 23);
  earned.catch_pointer = false;
  ArabicText& earned_text = ui::label(earned.node(), "Text", "", {0, 1}, {236, 40}, 19, theme::earned_ink);
  earned_text.bold = true;
  earned_text.shrink_to_fit = true;
  base.won_earned = earned_text.ref<Text>();
  Button& next = ui::button(won_card, "Next", "المرحلة التالية", {0, -92}, {240, 62}, theme::good,
                            [&base] { base.Qut_btn(true); });
  ui::set_main_button(won, next);
  won.get<Dialog>()->back_button = next.ref<Button>();  // the win panel's only road is onwards
  base.won_panel = won.ref();

  Node& review = dialog(root, "panel_Review", "هل أعجبتك لومو؟", "قيّم اللعبة في المتجر وساعدنا لنصنع المزيد", {360, 300});
  Node& rc = ui::card_of(review);
  ui::button(rc, "Rate", "قيّم الآن", {70, -95}, {140, 60}, theme::good, [&base] { base.goToStore(); });
  Node* rp = &review;
  // Rating leaves the game for a store page: never what Enter does.
  Button& later = ui::button(rc, "Later", "لاحقاً", {-85, -95}, {120, 60}, theme::soft_ink, [rp] { hide(*rp); });
  ui::set_main_button(review, later);
  base.panel_Review = review.ref();

  Node& quit = dialog(root, "panel_Qut", "الخروج من المرحلة؟", "ستعود إلى الخريطة، ويبقى ما حللته محفوظاً", {360, 290});
  Node& qc = ui::card_of(quit);
  ui::button(qc, "Yes", "نعم", {75, -90}, {130, 60}, theme::warn, [&base] { base.Qut_btn(true); });
  Node* qp = &quit;
  // Enter and Escape both mean "stay".
  Button& no = ui::button(qc, "No", "لا", {-75, -90}, {130, 60}, theme::calm, [qp] { hide(*qp); });
  ui::set_main_button(quit, no);
  base.panel_Qut = quit.ref();

  Node& novideo = dialog(root, "panel_no_video", "لا يتوفّر فيديو الآن", "حاول مرة أخرى بعد قليل", {340, 260});
  Node* np = &novideo;
  Button& ok = ui::button(ui::card_of(novideo), "Ok", "حسناً", {0, -80}, {160, 60}, theme::calm, [np] { hide(*np); });
  ui::set_main_button(novideo, ok);
  base.panel_no_video = novideo.ref();

  Node& loading = dialog(root, "panel_loading", "لحظة من فضلك…", "", {340, 130});
  // It closes itself when the wait is over.
  loading.get<Dialog>()->closes_on_back = false;
  base.panel_loading = loading.ref();

  Node& not_saved = dialog(root, "panel_not_saved", "لم يُحفظ التقدّم",
                           "بقي رصيدك ومرحلتك كما كانا. تأكّد من وجود مساحة فارغة على الجهاز، ثم أعد المحاولة",
                           {360, 290});
  Button& not_saved_ok = ui::button(ui::card_of(not_saved), "Ok", "حسناً", {0, -90}, {160, 60}, theme::calm,
                                   [&base] { base.close_not_saved(); });
  // Closing it also runs what waited for it.
  ui::set_main_button(not_saved, not_saved_ok);
  not_saved.get<Dialog>()->back_button = not_saved_ok.ref<Button>();
  base.panel_not_saved = not_saved.ref();

  // Its title and text are set when the game starts, by what the store found.
  Node& store = dialog(root, "panel_store", " ", " ", {360, 300});
  // The titles it is given run longer than a dialog's usual few words.
  ui::card_of(store).find_child("Title")->get<ArabicText>()->shrink_to_fit = true;
  Node* sp = &store;
  ui::set_main_button(store,
                      ui::button(ui::card_of(store), "Ok", "حسناً", {0, -95}, {160, 60}, theme::calm, [sp] { hide(*sp); }));

  // The keys and the focus ring, over every dialog.
  Node& ring = ui::box(root, "FocusRing", {0, 0}, {0, 0});
  ring.add<Canvas>().sort_order = layers::focus_ring;
  Image& dark = ring.add<Image>();
  dark.color = Color::clear();
  dark.outline = theme::ink;
  dark.outline_width = 4;
  dark.corner_radius = theme::button_radius + 6;
  dark.catch_pointer = false;
  Image& light = ui::panel(ring, "Light", {0, 0}, {0, 0}, Color::clear(), theme::button_radius + 10);
  light.outline = Color::white();
  light.outline_width = 3;
  light.catch_pointer = false;
  ring.set_active(false);
  root.add<LayerKeys>().ring = ring.ref();
  base.panel_store = store.ref();
}

void build_coins(Engine& e) {
  Node& root = e.create_root("CoinsManger");
  root.rect.fill();
  root.add<Canvas>().sort_order = layers::counter;
  CoinsManger& wallet = root.add<CoinsManger>();
  if (root.destroy_pending()) return;

  // Dark like the top row's buttons: white on it reads at over 10:1 in either look.
  Image& pill = ui::panel(root, "Counter", {-69, -34}, {126, 44}, Color::hex("#2b2d42e6"), 22);
  Node& counter = pill.node();
  counter.rect.anchor({1, 1});
  ui::coin_icon(counter, "Coin", {40, 0}, 30);
  ArabicText& amount = ui::label(counter, "text", "", {-4, 1}, {64, 40}, 20, Color::white());
  amount.bold = true;
  amount.shrink_to_fit = true;
  wallet.text = amount.ref<Text>();
  // A small round "+", with room around it for a finger.
  Button& plus = ui::button(counter, "Buy", "", {-45, 0}, {46, 46}, Color::clear(), [&wallet] { wallet.show_panel_coins(); });
  Image& disc = ui::panel(plus.node(), "Disc", {0, 0}, {34, 34}, theme::good);
  disc.sprite = Sprite::circle;
  disc.catch_pointer = false;
  ui::label(disc.node(), "Label", "+", {0, 2}, {30, 30}, theme::text_size, Color::white()).bold = true;
  ParticleEffect& fx = counter.add_child("effect_coins").add<ParticleEffect>();
  fx.count = 18;
  fx.speed = 180;
  wallet.effect_coins = fx.ref<ParticleEffect>();
  // Coins that arrive: a short line under the counter, the same for every road.
  Image& arrived = ui::panel(root, "Arrival", {-100, -88}, {190, 40}, theme::accent, 20);
  arrived.catch_pointer = false;
  arrived.shadow = 4;
  arrived.node().rect.anchor({1, 1});
  arrived.node().add<Animation>();
  ArabicText& arrived_text = ui::label(arrived.node(), "Text", "", {0, 1}, {176, 36}, 18, theme::ink);
  arrived_text.bold = true;
  arrived_text.wrap = false;
  arrived_text.shrink_to_fit = true;
  arrived.node().set_active(false);
  CoinsArrival& arrival = root.add<CoinsArrival>();
  arrival.counter = amount.ref<Text>();
  arrival.line = arrived.node().ref();
  arrival.line_text = arrived_text.ref<Text>();
  wallet.arrival = arrival.ref<CoinsArrival>();

  Node& buy = ui::modal(root, "panel_buy_coins", {370, 480});
  Node& card = ui::card_of(buy);
  ui::label(card, "Title", "متجر العملات", {0, 196}, {330, 50}, theme::title_size, theme::ink).bold = true;
  ui::label(card, "Text", "بالعملات تكشف الحروف والأسئلة", {0, 154}, {340, 36}, 18, theme::soft_ink).font =
      FontRole::body;
  // Each pack: its coins on a light row, its price in a dark tag that reads
  // clearly (white on deep green). The price is the one the store's settings
  // give the pack's product.
  const Settings& settings = e.settings();
  const std::vector<std::string> products = settings.text_list("purchases.store_products");
  const std::vector<std::string> prices = settings.text_list("purchases.store_prices");
  auto price_of = [&](const char* product_key) {
    const std::string id = settings.text(product_key);
    for (size_t i = 0; i < products.size() && i < prices.size(); ++i)
      if (products[i] == id) return prices[i];
    return std::string();
  };
  const char* packs[][3] = {{"100 عملة", "pack_100", "purchases.coin_100"},
                            {"250 عملة", "pack_250", "purchases.coin_250"},
                            {"1000 عملة", "pack_1000", "purchases.coin_1000"}};
  // The panel outlives every scene; each tap goes to the active scene's coin store.
  void (Purchaser::*const buy_pack[])() = {&Purchaser::BuyCoin_100, &Purchaser::BuyCoin_250, &Purchaser::BuyCoin_1000};
  float y = 82;
  int i = 0;
  for (const auto& pack : packs) {
    auto action = buy_pack[i++];
    Button& b = ui::button(card, pack[1], "", {0, y}, {316, 72}, theme::pack_row, [action] {
      if (Purchaser* p = active_purchaser(lumo::engine())) (p->*action)();
    });
    Image& face = *b.node().get<Image>();
    face.outline = theme::pack_outline;
    face.outline_width = 2;
    ui::coin_icon(b.node(), "Coin", {130, 0}, 32);
    ArabicText& amount = ui::label(b.node(), "Label", pack[0], {36, 1}, {144, 44}, 22, theme::ink);
    amount.bold = true;
    amount.wrap = false;
    amount.align = HAlign::right;  // next to its coin
    const std::string price = price_of(pack[2]);
    if (!price.empty()) {
      Image& tag = ui::panel(b.node(), "Price", {-92, 0}, {112, 46}, theme::price_tag, 23);
      tag.catch_pointer = false;
      ArabicText& text = ui::label(tag.node(), "Text", price, {0, 1}, {104, 40}, 20, Color::white());
      text.bold = true;
      text.shrink_to_fit = true;
    }
    y -= 86;
  }
  Node* bp = &buy;
  ui::button(card, "Close", "إغلاق", {0, -192}, {160, 56}, theme::soft_ink, [bp] { hide(*bp); });
  wallet.panel_buy_coins = buy.ref();
}

void build_sounds(Engine& e) {
  Node& root = e.create_root("SoundsManger");
  SoundPlayer& player = root.add<SoundPlayer>();
  SoundsManger& sounds = root.add<SoundsManger>();
  if (!root.destroy_pending()) sounds.audioSource = player.ref<SoundPlayer>();
}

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
