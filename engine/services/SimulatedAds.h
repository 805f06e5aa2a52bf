#pragma once
// The desktop's advertising network: adverts load after a short delay (or
// fail, by the fill rate), and show as a full-screen panel with a countdown
// and a close button; a rewarded one pays when its countdown ends. What shows
// is one of the game's house cards (AdScreen).
// Settings: ads.fill_rate, ads.load_seconds, ads.show_seconds, ads.house_cards.
#include <vector>

#include "engine/services/AdService.h"
#include "engine/services/HouseCards.h"

namespace lumo {

class Engine;

class SimulatedAds : public AdService {
 public:
  explicit SimulatedAds(Engine& engine);
  void initialize(std::function<void()> done) override;
  void set_max_content_rating(const std::string& rating) override { rating_ = rating; }
  const std::string& max_content_rating() const override { return rating_; }
  std::shared_ptr<Advert> create_interstitial(const std::string& unit) override;
  std::shared_ptr<Advert> create_rewarded(const std::string& unit) override;
  void tick(double now) override;

  // For tests: every request that reached the network, and settings by hand.
  const std::vector<AdRequest>& requests() const { return requests_; }
  double fill_rate = 1.0;
  double load_seconds = 1.0;
  double show_seconds = 5.0;
  const HouseCards& cards() const { return cards_; }

 private:
  class Unit;
  std::shared_ptr<Advert> create(const std::string& unit, bool rewarded);
  Engine& engine_;
  std::string rating_ = "T";
  HouseCards cards_;
  size_t next_tip_ = 0;
  std::vector<std::weak_ptr<Unit>> units_;
  std::vector<AdRequest> requests_;
  double now_ = 0;
};

}  // namespace lumo
