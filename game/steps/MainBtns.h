#pragma once
// The menu's buttons: play, the maker's social pages, the app's store page,
// the maker's other games and sharing the app. The other-games and share
// panels show only once the player has reached step 6.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MainBtns : public lumo::Component {
 public:
  lumo::Ref<lumo::Node> panel_my_game;
  lumo::Ref<lumo::Node> panel_share_game;

  static constexpr int panels_from_step = 6;
  static constexpr const char* share_title = "جرّبوا هذه اللعبة الرائعة";
  static constexpr const char* share_subject = "لعبة مشوقة";
  static constexpr const char* share_text = "تعالَوا حمِّلوا هذه اللعبة الرائعة";

  void btn_star_play();
  void goToFacebookGroup();
  void goToInstagram();
  void goToFacebook();
  void Open_Code_panel();
  void try_my_game(int id);
  void goToStore();
  void shareGame();

  const char* kind() const override { return "MainBtns"; }

 protected:
  void on_start() override;
};

}  // namespace game
