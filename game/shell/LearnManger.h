#pragma once
// The tutorial overlay of a tutorial step: created before the puzzle scene
// loads, it shows its type's panel on the puzzle's first request and goes
// away at a later one.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace game {

class LearnManger : public lumo::Component {
 public:
  lumo::Ref<lumo::Node> type1panel1, type1panel2, type2panel, type4panel, type6panel, type7panel, type8panel;
  int nowLearnStep = 0;

  // The next tip of tip set `tutorial` (1 the crossword's two, 2 ... 8 one each).
  void learn(int tutorial);
  // The next tip of the type being played (its record's tip set).
  void learn();
  // The overlay's template, as the base controller holds it.
  static lumo::Node& build(lumo::Node& parent);

  // Rings `target` (a square, a letter, a stand) and puts a pointing hand
  // under it, following it wherever it is drawn; none takes the ring away.
  // The ring and hand let taps through, so the player can press what they
  // point at. A puzzle calls this after each of its tutorial requests.
  void point_at(lumo::Node* target);
  lumo::Node* pointed() const { return target_.get(); }

  const char* kind() const override { return "LearnManger"; }

 protected:
  void on_create() override;
  void on_update() override;
  void on_destroy() override;

 private:
  void place_pointer();
  lumo::Ref<lumo::Node> target_, ring_, hand_;
};

}  // namespace game
