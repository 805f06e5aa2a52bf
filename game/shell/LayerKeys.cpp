#include "game/shell/LayerKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/widgets/Canvas.h"
#include "game/shell/KeyboardPlay.h"
#include "game/shell/Layers.h"
#include "game/shell/Manger_base.h"

using namespace lumo;

namespace game {

namespace {

// Every live button that can be pressed under `n`, not looking into the
// subtrees `skip` says no to.
template <typename Skip>
void collect(Node& n, std::vector<Button*>& out, const Skip& skip) {
  if (!n.active_self() || n.destroy_pending() || skip(n)) return;
  if (Button* b = n.get<Button>(); b && b->live() && b->interactable) out.push_back(b);
  for (const auto& ch : n.children()) collect(*ch, out, skip);
}

}  // namespace

KeyLayer* LayerKeys::top_layer() {
  const std::vector<Node*> layers = lumo::engine().layers_in_draw_order();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    if (KeyLayer* k = (*it)->get<KeyLayer>(); k && k->live()) return k;
  return nullptr;
}

std::vector<Button*> LayerKeys::focusable() const {
  Engine& e = engine();
  std::vector<Button*> out;
  const Node* own_ring = ring.get();
  if (KeyLayer* top = top_layer()) {
    collect(top->node(), out, [](const Node&) { return false; });
  } else {
    // The scene and the shell's chrome over it; no layer is open, so a
    // KeyLayer's subtree holds nothing that shows.
    for (const auto& r : e.roots())
      collect(*r, out, [own_ring](const Node& n) { return &n == own_ring || n.get<KeyLayer>() != nullptr; });
  }
  in_reading_order(out, [](const Button* b) -> const Node& { return b->node(); });
  return out;
}

Button* LayerKeys::focused() const {
  Button* b = focus_.get();
  if (!b) return nullptr;
  const auto buttons = focusable();
  return std::find(buttons.begin(), buttons.end(), b) != buttons.end() ? b : nullptr;
}

void LayerKeys::move_focus(int step, const std::vector<Button*>& buttons) {
  if (buttons.empty()) return;
  // A layer's focus starts on its default, the button Enter would press anyway.
  if (std::find(buttons.begin(), buttons.end(), focus_.get()) == buttons.end())
    if (KeyLayer* top = top_layer()) focus_ = top->main_button;
  const int at = index_of(buttons, focus_.get());
  // The first key shows where the focus already is.
  const int i = at >= 0 && !shown_ ? at : next_index(at, step, int(buttons.size()));
  focus_ = buttons[size_t(i)]->ref<Button>();
  shown_ = true;
}

void LayerKeys::on_update() {
  Engine& e = engine();
  Input& in = e.input();
  // A new scene starts with no focus: the ring stays hidden until a key.
  if (e.active_scene() != scene_) {
    scene_ = e.active_scene();
    focus_.reset();
    shown_ = board_ring_ = false;
  }
  // A press moves the focus to what it took and hides the ring.
  if (in.pressed()) {
    shown_ = board_ring_ = false;
    if (auto* b = dynamic_cast<Button*>(e.events().pressed_target())) focus_ = b->ref<Button>();
  }
  if (!e.events().keys_captured() && in.any_key()) {
    const std::vector<Button*> buttons = focusable();
    if (std::find(buttons.begin(), buttons.end(), focus_.get()) == buttons.end()) {
      focus_.reset();
      shown_ = false;
    }
    if (in.key_pressed(Key::tab)) move_focus(+1, buttons);
    if (in.key_pressed(Key::back_tab)) move_focus(-1, buttons);
    if (shown_) board_ring_ = false;
    in.consume_key(Key::tab);
    in.consume_key(Key::back_tab);
    Button* pressing = shown_ ? focus_.get() : nullptr;
    if (pressing && (in.key_pressed(Key::enter) || in.key_pressed(Key::space))) {
      in.consume_key(Key::enter);
      in.consume_key(Key::space);
      pressing->click();
    }
    if (KeyLayer* top = top_layer()) {
      if (in.key_pressed(Key::enter)) top->confirm();
      if (in.back_pressed()) top->back();
      // The dialog's own input field still reads what is typed into it.
      if (!e.events().focused()) in.consume_keys();
    } else {
      KeyboardPlay* play = e.find_one<KeyboardPlay>();
      if (play && !e.events().focused()) {
        // Playing the board hands the ring from the buttons to the board's cursor.
        if (play->cursor && (in.key_pressed(Key::left) || in.key_pressed(Key::right) || in.key_pressed(Key::up) ||
                             in.key_pressed(Key::down) || in.key_pressed(Key::space) || !in.typed().empty())) {
          board_ring_ = true;
          shown_ = false;
        }
        play->take_keys(in);
      }
      if (in.back_pressed() && e.app().is_android())
        if (Manger_base* base = Manger_base::instance) base->Qut_btn(false);
    }
  }
  place_ring();
}

// Drawn around the focused button, a few units clear of its edge.
void LayerKeys::place_ring() {
  Node* r = ring.get();
  if (!r) return;
  Node* around = nullptr;
  if (Button* b = shown_ ? focused() : nullptr) {
    around = &b->node();
  } else if (board_ring_ && !top_layer()) {
    KeyboardPlay* play = engine().find_one<KeyboardPlay>();
    around = play && play->cursor ? play->cursor() : nullptr;
  }
  r->set_active(around != nullptr);
  if (!around) return;
  // Just over the layer it shows a button of, whichever that is (a sheet of
  // the engine's stands over the dialogs).
  if (Canvas* c = r->get<Canvas>()) {
    const KeyLayer* top = top_layer();
    const Canvas* under = top ? top->node().get<Canvas>() : nullptr;
    c->sort_order = under ? std::max(layers::focus_ring, under->sort_order + 1) : layers::focus_ring;
  }
  const WorldRect w = around->world_rect();
  const WorldRect parent = r->parent() ? r->parent()->world_rect() : WorldRect{};
  constexpr float kClear = 6;
  r->rect.pos = w.center() - parent.center();
  r->rect.size = {w.w + 2 * kClear, w.h + 2 * kClear};
  // The light edge around the dark one keeps the ring seen on a dim shade too.
  for (const auto& ch : r->children()) ch->rect.size = r->rect.size + Vec2{8, 8};
}

}  // namespace game
