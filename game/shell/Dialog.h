#pragma once
// A dialog: a full-screen shade holding its card. Every dialog of the game
// (quit, buy coins, no video, win, review, loading, a scene's own) is one,
// and they share these rules: an open dialog draws over the top row and the
// tutorial tips and takes every tap on the screen; dialogs open over one
// another in the order they were shown; only the top one dims the screen,
// so there is never more than one dim backdrop. Each is a layer that takes
// the keys (KeyLayer): LayerKeys gives them to the top one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyLayer.h"
#include "engine/widgets/Button.h"

namespace game {

class Dialog : public lumo::KeyLayer {
 public:
  lumo::Color dim;  // the shade's colour while this dialog is on top

  // The open dialog on top, or none.
  static Dialog* top();
  static bool any_open() { return top() != nullptr; }

  const char* kind() const override { return "dialog"; }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  static void restack();
  static std::vector<lumo::Ref<Dialog>>& open();
};

}  // namespace game
