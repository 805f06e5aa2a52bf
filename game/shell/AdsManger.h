#pragma once
// The advertising controller: one interstitial and one rewarded advert kept
// loaded, the between-steps advert on the way back to the map, and the video
// help of the active puzzle.
#include <memory>
#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/services/AdService.h"

namespace game {

class AdsManger : public lumo::SingleInstance<AdsManger> {
 public:
  std::shared_ptr<lumo::Advert> rewardedAd;
  std::shared_ptr<lumo::Advert> interstitial;
  lumo::AdRequest request;
  std::string interstitial_unit_id;
  std::string rewarded_unit_id;
  std::string ios_banner_unit_id, ios_interstitial_unit_id, ios_rewarded_unit_id;

  void showInterstitial();
  void showVideo();
  void HandleOnAdClosed();
  void HandleUserEarnedReward();
  void CreateAndLoadInterstitialAd();
  void CreateAndLoadRewardedAd();
  void checkAds();
  void finshVideo();

  const char* kind() const override { return "AdsManger"; }

 protected:
  void on_create() override;
  void on_start() override;

 private:
  bool duplicate_ = false;
};

}  // namespace game
