#pragma once
// Where the desktop's keys go: the one place that decides which layer is on
// top and gives it the keys. The top layer is the highest live KeyLayer in
// the engine's draw order (the open dialogs, the store's confirm sheet), else
// the scene with the shell's top row. A full-screen advert takes the keys
// itself, before anything here runs.
//   - Escape: the top layer's back button, or it closes; with none, the
//     scene's keyboard play may use it (a held item goes back), else the
//     scene's back rule (Manger_base::Qut_btn) on the platforms with a back key.
//   - Tab, Shift+Tab: a focus ring over the top layer's buttons only; it shows
//     once a key moved it, hides at the next pointer press, and follows the
//     button that press took.
//   - Enter, Space: the focused button while the ring shows; else Enter is the
//     top layer's main button, or the scene's own Enter.
//   - Everything else reaches the scene's keyboard play only while no layer
//     is open over it.
// A new dialog gets all of this by being a Dialog (a KeyLayer).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyLayer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace game {

class LayerKeys : public lumo::Component {
 public:
  lumo::Ref<lumo::Node> ring;  // the focus ring, in a layer over the dialogs

  // The buttons of the top layer that a key may press, in reading order: top
  // to bottom, right to left.
  std::vector<lumo::Button*> focusable() const;
  lumo::Button* focused() const;
  // The layer with the keys, or none (the scene).
  static lumo::KeyLayer* top_layer();
  bool ring_shown() const { return shown_; }

  const char* kind() const override { return "layer_keys"; }

 protected:
  void on_update() override;

 private:
  void move_focus(int step, const std::vector<lumo::Button*>& buttons);
  void place_ring();
  lumo::Ref<lumo::Button> focus_;
  bool shown_ = false;
  bool board_ring_ = false;
  std::string scene_;  // the scene the focus belongs to  // the ring shows the scene's board cursor (a held item, say)
};

}  // namespace game
