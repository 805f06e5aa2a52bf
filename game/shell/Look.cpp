#include "game/shell/Look.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Preferences.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/shell/Manger_base.h"
#include "game/shell/Theme.h"

using namespace lumo;

namespace game::look {

namespace {

// What a reading label was built at, so that each size is taken from it,
// never from the last one. A larger one grows as far as its place allows
// (the renderer fits its lines to the height), so it never runs over what
// lies below it.
class BuiltSize : public Component {
 public:
  float font_size = 0;
  const char* kind() const override { return "built_size"; }
};

// A control given an edge by the high-contrast look, to be taken back.
class AddedEdge : public Component {
 public:
  const char* kind() const override { return "added_edge"; }
};

constexpr float kEdgeWidth = 2;

struct State {
  std::optional<Palette> painted;  // none: the shipped one, as built
  float scale = 1;
  std::string scene;
  size_t roots = 0;
};
State& state() {
  static State s;
  return s;
}

using Recolour = std::vector<std::pair<Color, Color>>;

void recolour(Color& c, const Recolour& map) {
  for (const auto& [from, to] : map)
    if (c == from) {
      c = to;
      return;
    }
}

struct Walk {
  const Recolour& map;
  Color edge;  // clear: the edges the look added go
  bool mind_edges;
  float scale;
  void node(Node& n) {
    if (mind_edges) edges(n);
    if (!map.empty()) {
      for (const auto& c : n.components()) {
        if (auto* img = dynamic_cast<Image*>(c.get())) {
          recolour(img->color, map);
          recolour(img->outline, map);
        } else if (auto* text = dynamic_cast<Text*>(c.get())) {
          recolour(text->color, map);
        } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
          recolour(cam->background, map);
        }
      }
    }
    if (Text* t = n.get<Text>(); t && t->font == FontRole::body) {
      BuiltSize* built = n.get<BuiltSize>();
      if (!built) {
        built = &n.add<BuiltSize>();
        built->font_size = t->font_size;
      }
      t->font_size = built->font_size * scale;
      t->fit_height = scale > 1;
    }
    for (const auto& child : n.children()) node(*child);
  }
  // A control whose face has no edge of its own gets one, so that it stands
  // out from what is behind it whatever its face.
  void edges(Node& n) {
    Image* face = n.get<Image>();
    if (!face || !n.get<Button>()) return;
    AddedEdge* added = n.get<AddedEdge>();
    if (edge.a > 0 && !added && (face->outline.a == 0 || face->outline_width <= 0)) {
      n.add<AddedEdge>();
      face->outline = edge;
      face->outline_width = kEdgeWidth;
    } else if (added && added->enabled()) {
      if (edge.a > 0) {
        face->outline = edge;
      } else {
        face->outline = Color::clear();
        face->outline_width = 0;
        added->set_enabled(false);
      }
    } else if (added && edge.a > 0 && (face->outline.a == 0 || face->outline_width <= 0)) {
      added->set_enabled(true);
      face->outline = edge;
      face->outline_width = kEdgeWidth;
    }
  }
};

void set_palette(const Palette& p) {
  theme::backdrop = p.get("backdrop");
  theme::ink = p.get("ink");
  theme::soft_ink = p.get("soft_ink");
  theme::card = p.get("card");
  theme::shade = p.get("shade");
  theme::accent = p.get("accent");
  theme::good = p.get("good");
  theme::calm = p.get("calm");
  theme::warn = p.get("warn");
  theme::pack_row = p.get("pack_row");
  theme::pack_outline = p.get("pack_outline");
  theme::price_tag = p.get("price_tag");
  theme::field = p.get("field");
  theme::field_edge = p.get("field_edge");
  theme::placeholder = p.get("placeholder");
  theme::instagram = p.get("instagram");
  theme::facebook = p.get("facebook");
  theme::puzzle_card = p.get("puzzle_card");
  theme::card_outline = p.get("card_outline");
  theme::empty_word = p.get("empty_word");
  theme::slot = p.get("slot");
  theme::revealed = p.get("revealed");
  theme::glass = p.get("glass");
  theme::price_well = p.get("price_well");
  theme::hint_letter = p.get("hint_letter");
  theme::item_outline = p.get("item_outline");
  theme::well_done = p.get("well_done");
  theme::hint_card = p.get("hint_card");
  theme::hint_card_edge = p.get("hint_card_edge");
  theme::solved_mark = p.get("solved_mark");
  theme::earned = p.get("earned");
  theme::earned_ink = p.get("earned_ink");
  if (Manger_base* base = Manger_base::instance) {
    base->ColorA = p.get("ColorA");
    base->ColorB = p.get("ColorB");
    base->ColorC = p.get("ColorC");
    base->material->set_color("_ColorA", base->ColorA);
    base->material->set_color("_ColorB", base->ColorB);
    base->material->set_color("_ColorC", base->ColorC);
    base->help_panel = p.get("help_panel");
    base->top_panel = p.get("top_panel");
    base->select1 = p.get("select1");
    base->select2 = p.get("select2");
    base->text_qus_color = p.get("text_qus_color");
    base->green = p.get("green");
    base->red = p.get("red");
    base->black = p.get("black");
    for (size_t i = 0; i < base->ArrayColors.size(); ++i)
      base->ArrayColors[i] = p.get("found" + std::to_string(i + 1));
  }
}

}  // namespace

const Palette& current() {
  static const Palette built = Palette::built_in();
  return state().painted ? *state().painted : built;
}

namespace {

// `from`: the colours the nodes may be painted in now.
void repaint(Engine& engine, const Palette& from) {
  State& s = state();
  const Preferences& prefs = engine.preferences();
  const Palette target =
      Palette::load(engine.resources(), prefs.high_contrast() ? Palette::high_contrast : Palette::shipped);
  Recolour map;
  for (size_t i = 0; i < target.colors.size(); ++i)
    if (from.colors[i].color != target.colors[i].color && from.colors[i].name != "edge")
      map.emplace_back(from.colors[i].color, target.colors[i].color);
  const float scale = text_scale(prefs.text_size());
  const Color edge = target.get("edge");
  const bool mind_edges = edge.a > 0 || current().get("edge").a > 0;
  s.scene = engine.active_scene();
  s.roots = engine.roots().size();
  if (!map.empty() || mind_edges || scale != 1 || s.scale != 1) {
    Walk walk{map, edge, mind_edges, scale};
    for (const auto& root : engine.roots()) walk.node(*root);
  }
  set_palette(target);
  s.painted = target;
  s.scale = scale;
}

}  // namespace

float grown(Engine& engine, float height) {
  return height * (text_scale(engine.preferences().text_size()) - 1);
}

void apply(Engine& engine) { repaint(engine, current()); }

void reset() {
  state() = State{};
  set_palette(Palette::built_in());
}

// What was just built is in the shipped colours where it took them from
// code, and in the painted ones where it took them from the palette: both
// go to the chosen look (the palettes share no colour between two names,
// which a test keeps so).
void follow(Engine& engine) {
  const State& s = state();
  if (s.scene == engine.active_scene() && s.roots == engine.roots().size()) return;
  repaint(engine, Palette::load(engine.resources(), Palette::shipped));
}

}  // namespace game::look
