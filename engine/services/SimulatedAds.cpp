#include "engine/services/SimulatedAds.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/services/StandInViews.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace lumo {

namespace {

// The full-screen advert while it shows: a countdown, then a close button.
class AdScreen : public Component {
 public:
  double seconds_left = 5;
  bool rewarded = false;
  std::function<void()> on_reward, on_closed;
  Ref<Text> countdown;
  Ref<Node> close;

  void on_update() override {
    if (seconds_left <= 0) return;
    seconds_left -= engine().clock().delta;
    if (seconds_left <= 0) {
      if (rewarded && on_reward) on_reward();
      if (Node* c = close.get()) c->set_active(true);
      if (Text* t = countdown.get()) t->text = rewarded ? "شكراً! حصلت على مكافأتك" : "يمكنك الإغلاق الآن";
    } else if (Text* t = countdown.get()) {
      t->text = "ينتهي الإعلان بعد " + std::to_string(int(std::ceil(seconds_left))) + " ث";
    }
  }
  void close_now() {
    if (closed_) return;
    closed_ = true;
    node().destroy();
    if (on_closed) on_closed();
  }
  // A phone's full-screen advert owns the back key while it shows: during
  // the countdown the key does nothing, afterwards it closes the advert.
  void on_start() override {
    engine().events().capture_keys(*this, [this](const Input& in) {
      if (in.back_pressed() && seconds_left <= 0) close_now();
    });
  }
  void on_destroy() override { engine().events().release_keys(*this); }

 private:
  bool closed_ = false;
};

}  // namespace

class SimulatedAds::Unit : public Advert {
 public:
  Unit(SimulatedAds& net, std::string unit, bool rewarded) : Advert(std::move(unit)), net_(net), rewarded_(rewarded) {}
  void load(const AdRequest& request) override {
    net_.requests_.push_back(request);
    loading_ = true;
    loaded_ = false;
    ready_at_ = net_.now_ + net_.load_seconds;
    fills_ = net_.engine_.random().range(0.0f, 1.0f) < float(net_.fill_rate);
  }
  bool loaded() const override { return loaded_; }
  void show() override {
    if (!loaded_) return;
    loaded_ = false;  // a shown advert is spent
    Engine& e = net_.engine_;
    Node& root = e.create_root("AdScreen");
    root.rect.fill();
    root.add<Canvas>().sort_order = 1000;
    e.keep_alive(root);
    // Opaque, as a phone's full-screen advert is: nothing of the game shows through.
    auto& bg = root.add<Image>();
    bg.color = Color::hex("#1d2033");
    auto& screen = root.add<AdScreen>();
    screen.seconds_left = net_.show_seconds;
    screen.rewarded = rewarded_;
    screen.on_reward = on_reward;
    screen.on_closed = on_closed;
    // The advert itself: a card with a picture, a headline and a call to act.
    Node& card = stand_in::box(root, "Card", {0, 10}, {340, 440});
    auto& face = card.add<Image>();
    face.color = Color::white();
    face.corner_radius = 28;
    face.shadow = 12;
    Node& art = stand_in::box(card, "Art", {0, 110}, {300, 190});
    auto& art_bg = art.add<Image>();
    art_bg.color = Color::hex(rewarded_ ? "#ffe2b8" : "#d7ecff");
    art_bg.corner_radius = 22;
    stand_in::label(art, "Picture", rewarded_ ? "🎁" : "🎮", {0, 0}, {300, 190}, 96, Color::white());
    stand_in::label(card, "Title", rewarded_ ? "إعلان بمكافأة" : "إعلان", {0, -28}, {380, 60}, 30,
                    Color::hex("#2b2d42"));
    stand_in::label(card, "Unit", unit_, {0, -72}, {380, 60}, 14, Color::hex("#8a8fa8"));
    Node& cta = stand_in::box(card, "Action", {0, -150}, {260, 62});
    auto& cta_bg = cta.add<Image>();
    cta_bg.color = Color::hex("#2f8f46");
    cta_bg.corner_radius = 31;
    stand_in::label(cta, "Label", "اعرف المزيد", {0, 0}, {240, 56}, 22, Color::white());
    // The countdown sits in a pill at the top, the close button beside it.
    Node& pill = stand_in::box(root, "Countdown", {-20, -44}, {250, 44});
    pill.rect.anchor({0.5f, 1});
    auto& pill_bg = pill.add<Image>();  // first, so the text draws over it
    pill_bg.color = Color::hex("#ffffff22");
    pill_bg.corner_radius = 22;
    auto& count = pill.add<ArabicText>();
    count.font_size = 18;
    count.color = Color::white();
    screen.countdown = count.ref<Text>();
    Node& close = root.add_child("Close");
    close.rect.anchor({1, 1});
    close.rect.pos = {-40, -44};
    close.rect.size = {56, 56};
    auto& ci = close.add<Image>();
    ci.color = Color::hex("#ffffff33");
    ci.sprite = Sprite::circle;
    stand_in::label(close, "X", "✕", {0, 0}, {56, 56}, 26, Color::white());
    AdScreen* sp = &screen;
    close.add<Button>().add_action([sp] { sp->close_now(); });
    close.set_active(false);
    screen.close = close.ref();
    log_info(std::string("advert shown: ") + (rewarded_ ? "rewarded " : "interstitial ") + unit_);
    if (on_opened) on_opened();
  }
  void tick(double now) {
    if (loading_ && now >= ready_at_) {
      loading_ = false;
      loaded_ = fills_;
      if (!fills_) log_info("advert not filled: " + unit_);
    }
  }

 private:
  SimulatedAds& net_;
  bool rewarded_;
  bool loading_ = false, loaded_ = false, fills_ = false;
  double ready_at_ = 0;
};

SimulatedAds::SimulatedAds(Engine& engine) : engine_(engine) {
  const Settings& s = engine.settings();
  fill_rate = std::clamp(s.number("ads.fill_rate", 1.0), 0.0, 1.0);
  load_seconds = std::max(0.0, s.number("ads.load_seconds", 1.0));
  show_seconds = std::max(0.0, s.number("ads.show_seconds", 5.0));
}

void SimulatedAds::initialize(std::function<void()> done) {
  if (done) done();
}

std::shared_ptr<Advert> SimulatedAds::create(const std::string& unit, bool rewarded) {
  auto u = std::make_shared<Unit>(*this, unit, rewarded);
  units_.push_back(u);
  return u;
}

std::shared_ptr<Advert> SimulatedAds::create_interstitial(const std::string& unit) { return create(unit, false); }
std::shared_ptr<Advert> SimulatedAds::create_rewarded(const std::string& unit) { return create(unit, true); }

void SimulatedAds::tick(double now) {
  now_ = now;
  units_.erase(std::remove_if(units_.begin(), units_.end(), [](const auto& w) { return w.expired(); }), units_.end());
  for (auto& w : units_)
    if (auto u = w.lock()) u->tick(now);
}

}  // namespace lumo
