/*
 * Builds interface pieces as nodes carrying widgets, each builder resting on a simpler one: box()
 * adds the node, panel() and label() put an image or a text on it, and button(), modal() and
 * coin_icon() start from a panel. The references returned point into the parent's tree, so callers
 * can go on adjusting the piece.
 */
#include "game/shell/Ui.h"

#include "engine/widgets/Canvas.h"
#include "game/shell/Dialog.h"
#include "game/shell/Layers.h"
#include "game/shell/Theme.h"

using namespace lumo;

namespace game::ui {

Node& box(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
  Node& n = parent.add_child(name);
  n.rect.pos = pos;
  n.rect.size = size;
  return n;
}

Image& panel(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color color, float radius) {
  Image& img = box(parent, name, pos, size).add<Image>();
  img.color = color;
  img.corner_radius = radius;
  return img;
}

ArabicText& label(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                  float font_size, Color color) {
  ArabicText& t = box(parent, name, pos, size).add<ArabicText>();
  t.text = text;
  t.font_size = font_size;
  t.color = color;
  return t;
}

Button& button(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, Color face,
               std::function<void()> action) {
  Image& img = panel(parent, name, pos, size, face, theme::button_radius);
  Node& n = img.node();
  Button& b = n.add<Button>();
  // An empty std::function is left out, since calling one throws std::bad_function_call.
  if (action) b.add_action(std::move(action));
  // Empty text makes no "Label" child, so a caller that looks that child up must pass some text.
  if (!text.empty()) {
    ArabicText& t = label(n, "Label", text, {0, 2}, size - Vec2{12, 4}, theme::text_size, Color::white());
    t.bold = true;
  }
  return b;
}

Node& modal(Node& parent, const std::string& name, Vec2 card_size) {
  Image& shade = panel(parent, name, {0, 0}, {0, 0}, theme::shade);
  Node& n = shade.node();
  // The panel was given no size of its own; filling the parent is what makes it a full shade.
  n.rect.fill();
  panel(n, "Card", {0, 0}, card_size, theme::card, theme::panel_radius);
  // A layer of its own, so that it stands over every other root's chrome.
  n.add<Canvas>().sort_order = layers::dialogs;
  n.add<Dialog>().dim = theme::shade;
  n.set_active(false);
  return n;
}

void set_main_button(Node& modal, Button& button) {
  if (Dialog* d = modal.get<Dialog>()) d->main_button = button.ref<Button>();
}

// The node must have a child named "Card", as the ones from modal() do.
Node& card_of(Node& modal) { return *modal.find_child("Card"); }

Node& coin_icon(Node& parent, const std::string& name, Vec2 pos, float size) {
  Image& img = panel(parent, name, pos, {size, size}, theme::accent);
  img.sprite = Sprite::circle;
  // The coin's rim: part of the icon on a coloured face, not a control's edge.
  img.outline = Color::hex("#d98a12");
  img.outline_width = 2;
  // A coin laid on a button leaves the press to the button.
  img.catch_pointer = false;
  return img.node();
}

}  // namespace game::ui
