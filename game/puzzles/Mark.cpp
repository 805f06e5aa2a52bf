#include "game/puzzles/Mark.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Preferences.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game::mark {

namespace {

// The wrong mark's shake, then its going.
class Fleeting : public Component {
 public:
  const char* kind() const override { return "wrong_mark"; }
  bool busy() const override { return true; }  // it shakes, then goes, on the clock

 protected:
  void on_enable() override {
    rest_ = node().rect.pos;
    elapsed_ = 0;
    still_ = engine().preferences().less_motion();
  }
  void on_update() override {
    elapsed_ += engine().clock().delta;
    constexpr float kShake = 0.35f;
    if (!still_) {
      const float t = std::min(elapsed_ / kShake, 1.0f);
      node().rect.pos = {rest_.x + 5 * (1 - t) * std::sin(t * 6 * 3.14159265f), rest_.y};
    }
    if (elapsed_ >= kWrongSeconds) node().destroy();
  }

 private:
  Vec2 rest_;
  float elapsed_ = 0;
  bool still_ = false;
};

}  // namespace

void clear(Node& target) {
  // Renamed as it goes: its going waits for the end of the frame, and a new
  // mark may take its place before then.
  if (Node* old = target.find_child(kNodeName)) {
    old->name = "mark_gone";
    old->destroy();
  }
}

void show(Node& target, Kind kind) {
  clear(target);
  const Vec2 size = target.rect.size;
  const float side = std::clamp(std::min(size.x, size.y) * 0.42f, 18.0f, 28.0f);
  // The upper left corner, a little inside, where no letter or word sits.
  const Vec2 corner{-size.x / 2 + side * 0.45f, size.y / 2 - side * 0.45f};
  Image& disc = ui::panel(target, kNodeName, corner, {side, side}, Color::white());
  disc.sprite = Sprite::circle;
  disc.outline = theme::ink;
  disc.outline_width = 2;
  disc.catch_pointer = false;
  ArabicText& glyph = ui::label(disc.node(), "Glyph", kind == Kind::right ? kRight : kWrong, {0, 0}, {side, side},
                                side * 0.62f, theme::ink);
  glyph.wrap = false;
  if (kind == Kind::wrong) {
    disc.node().add<Fleeting>();
    if (engine().preferences().less_motion()) disc.node().add<Animation>().play("fade");
  }
}

}  // namespace game::mark
