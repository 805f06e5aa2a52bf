/*
 * Keeps one interstitial and one rewarded advert ready and decides what follows each. Start-up
 * takes the unit ids, builds the request both loads share, loads both adverts and starts a check
 * every 60 seconds that replaces one that is not loaded. The way to the map runs through the
 * interstitial, whose close callback loads the Map scene; an earned reward runs the video help of
 * the active puzzle instead. An instance that fails to claim the single slot skips the whole
 * start-up.
 */
#include "game/shell/AdsManger.h"

#include "engine/store/Store.h"
#include "game/PuzzleType.h"
#include "game/shell/GameData.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"

using namespace lumo;

namespace game {

void AdsManger::on_create() { duplicate_ = !claim(); }

void AdsManger::on_start() {
  if (duplicate_) return;
  AdService& ads = engine().ads();
  ads.initialize(nullptr);
  // The ids must be in place before the two load calls below, which pass them to the ad service;
  // without a GameData they stay as they are.
  if (GameData* data = engine().find_one<GameData>()) {
    interstitial_unit_id = data->interstitial_unit_id;
    rewarded_unit_id = data->rewarded_unit_id;
    ios_banner_unit_id = data->ios_banner_unit_id;
    ios_interstitial_unit_id = data->ios_interstitial_unit_id;
    ios_rewarded_unit_id = data->ios_rewarded_unit_id;
  }
  const int step = engine().store().get_int(saved::step, 1);
  ads.set_max_content_rating(step > 5 ? "MA" : "T");
  request = ads.build_request();
  CreateAndLoadInterstitialAd();
  CreateAndLoadRewardedAd();
  repeat(60, 60, [this] { checkAds(); });
}

void AdsManger::CreateAndLoadInterstitialAd() {
  // A loaded advert is kept. Otherwise a new one takes its place, with its callbacks attached
  // before the load starts.
  if (interstitial && interstitial->loaded()) return;
  interstitial = engine().ads().create_interstitial(interstitial_unit_id);
  interstitial->on_closed = [this] { HandleOnAdClosed(); };
  // The loading card only bridges the wait: once the advert covers the
  // screen it goes, so two dim layers never stack.
  interstitial->on_opened = [] {
    if (Manger_base* base = Manger_base::instance)
      if (Node* p = base->panel_loading.get()) p->set_active(false);
  };
  interstitial->load(request);
}

void AdsManger::CreateAndLoadRewardedAd() {
  if (rewardedAd && rewardedAd->loaded()) return;
  rewardedAd = engine().ads().create_rewarded(rewarded_unit_id);
  rewardedAd->on_reward = [this] { HandleUserEarnedReward(); };
  rewardedAd->load(request);
}

void AdsManger::checkAds() {
  AdService& ads = engine().ads();
  const int step = engine().store().get_int(saved::step, 1);
  ads.set_max_content_rating(step <= 10 ? "T" : "MA");
  request = ads.build_request();
  if (interstitial && !interstitial->loaded()) CreateAndLoadInterstitialAd();
  if (rewardedAd && !rewardedAd->loaded()) CreateAndLoadRewardedAd();
}

void AdsManger::showInterstitial() {
  const bool ready = interstitial && interstitial->loaded();
  // With no loaded advert, or below step 9, the map opens at once: step 8 skips the advert, step 9
  // shows it. A step never stored reads as 0 and skips it too.
  if (!ready || engine().store().get_int(saved::step, 0) < 9) {
    engine().load_scene("Map");
    return;
  }
  if (Manger_base* base = Manger_base::instance)
    if (Node* p = base->panel_loading.get()) p->set_active(true);
  interstitial->show();
}

void AdsManger::HandleOnAdClosed() {
  if (Manger_base* base = Manger_base::instance)
    if (Node* p = base->panel_loading.get()) p->set_active(false);
  engine().load_scene("Map");
}

void AdsManger::showVideo() {
  if (rewardedAd && rewardedAd->loaded()) {
    rewardedAd->show();
    return;
  }
  if (Manger_base* base = Manger_base::instance)
    if (Node* p = base->panel_no_video.get()) p->set_active(true);
}

void AdsManger::HandleUserEarnedReward() { finshVideo(); }

void AdsManger::finshVideo() { run_help(engine(), helps::Road::video); }

}  // namespace game
