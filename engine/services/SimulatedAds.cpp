/*
 * Adverts run on the frame clock: a load only sets a due time and draws whether it will fill, and
 * a later tick turns that into a loaded advert or a logged miss. Showing spends the advert and
 * hands its callbacks to an AdScreen, which reports the reward and the closing. The network holds
 * its adverts weakly, so the caller's pointer is what keeps one alive. Loads need tick() to go on
 * being called, or nothing ever becomes loaded.
 */
#include "engine/services/SimulatedAds.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/services/AdScreen.h"

namespace lumo {

// One advert. It holds a plain reference to the network and reads its clock, cards and settings
// through it, so the network must outlive any load() or show().
class SimulatedAds::Unit : public Advert {
 public:
  Unit(SimulatedAds& net, std::string unit, bool rewarded) : Advert(std::move(unit)), net_(net), rewarded_(rewarded) {}
  void load(const AdRequest& request) override {
    net_.requests_.push_back(request);
    loading_ = true;
    loaded_ = false;
    ready_at_ = net_.now_ + net_.load_seconds;
    // The draw is made now but shows only when the time is up. At a fill rate of 0 no draw is
    // below it, so nothing fills.
    fills_ = net_.engine_.random().range(0.0f, 1.0f) < float(net_.fill_rate);
  }
  bool loaded() const override { return loaded_; }
  void show() override {
    if (!loaded_) return;
    loaded_ = false;  // a shown advert is spent
    const HouseCards& cards = net_.cards_;
    // The tips take turns, so a player who sees many adverts meets them all
    // (and the game's random source is left to the puzzles).
    const HouseCard& card = rewarded_ ? cards.rewarded : cards.tips[net_.next_tip_++ % cards.tips.size()];
    AdScreen& screen = AdScreen::show(net_.engine_, cards, card, rewarded_, net_.show_seconds);
    screen.on_reward = on_reward;
    screen.on_closed = on_closed;
    log_info(std::string("advert shown: ") + (rewarded_ ? "rewarded " : "interstitial ") + unit_);
    // Told last, when the screen already has its reward and closing callbacks.
    if (on_opened) on_opened();
  }
  void tick(double now) {
    // With load_seconds at 1, a load begun at 10 is settled by the first tick at 11 or later;
    // until then loaded() is false.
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
  // Without its cards the stand-in still shows the game's look and one line.
  const std::string path = s.text("ads.house_cards", "ads/house_cards");
  std::string why = "missing";
  std::optional<HouseCards> read;
  // A file that cannot be read leaves the reason at "missing" for the warning below.
  if (std::optional<std::string> text = engine.resources().text(path)) read = HouseCards::parse(*text, why);
  if (read) {
    cards_ = std::move(*read);
  } else {
    log_warning("advert house cards '" + path + "' not used: " + why);
    cards_.tips.push_back({"🧩", "لومو", "ألغاز الكلمات بالعربية"});
  }
}

void SimulatedAds::initialize(std::function<void()> done) {
  // Answers inside the call, without waiting for a tick.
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
  // Adverts the game has let go are dropped here. The loop after it calls nothing of the game's,
  // so the list cannot change while it runs.
  units_.erase(std::remove_if(units_.begin(), units_.end(), [](const auto& w) { return w.expired(); }), units_.end());
  for (auto& w : units_)
    if (auto u = w.lock()) u->tick(now);
}

}  // namespace lumo
