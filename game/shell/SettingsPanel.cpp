/*
 * Builds the settings dialog and keeps its buttons in step with the engine. A tap runs a static
 * handler that changes the engine or its preferences and touches no button. The panel then reads
 * that state back on its next update and repaints, so a change made by a key or another control
 * shows in the same way.
 */
#include "game/shell/SettingsPanel.h"

#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/shell/Look.h"
#include "game/shell/PopIn.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game {

namespace {

constexpr Vec2 kCard{384, 540};
constexpr float kRowGap = 70;

void click() {
  if (SoundsManger::instance) SoundsManger::instance->clickBtn();
}

// A chosen button says so by its words and a thick dark edge as well as by
// its colour, for a player who tells no colours apart.
void show_chosen(Button* b, bool chosen, const char* words = nullptr) {
  // The button may be null and is then skipped, but a live one must carry an Image, which is used
  // unchecked.
  if (!b) return;
  Image* face = b->node().get<Image>();
  face->color = chosen ? theme::good : theme::soft_ink;
  face->outline = theme::ink;
  face->outline_width = chosen ? 3.0f : 0.0f;
  if (Node* l = b->node().find_child("Label"))
    if (Text* t = l->get<Text>()) {
      // This runs every frame, so the text is assigned only when it differs. The size buttons pass
      // no words and keep their own labels.
      if (words && t->text != words) t->text = words;
      t->bold = chosen;
    }
}

}  // namespace

bool SettingsPanel::is_on(Switch which) {
  Engine& e = lumo::engine();
  switch (which) {
    case Switch::sound: return e.sound_on();
    case Switch::fullscreen: return e.fullscreen();
    case Switch::high_contrast: return e.preferences().high_contrast();
    case Switch::less_motion: return e.preferences().less_motion();
  }
  return false;
}

void SettingsPanel::flip(Switch which) {
  Engine& e = lumo::engine();
  // The new value comes from the live state, not from the button's words, which may be a frame
  // old.
  const bool on = !is_on(which);
  switch (which) {
    case Switch::sound: e.set_sound_on(on); break;
    case Switch::fullscreen: e.set_fullscreen(on); break;
    case Switch::high_contrast:
      e.preferences().set_high_contrast(on);
      // Of the four switches only contrast has to apply the look again; the others are done once
      // their setter returns.
      look::apply(e);
      break;
    case Switch::less_motion: e.preferences().set_less_motion(on); break;
  }
}

void SettingsPanel::choose(TextSize size) {
  Engine& e = lumo::engine();
  e.preferences().set_text_size(size);
  look::apply(e);
}

Node& SettingsPanel::build(Node& parent) {
  Node& m = ui::modal(parent, "panel_settings", kCard);
  Node& card = ui::card_of(m);
  SettingsPanel& panel = m.add<SettingsPanel>();
  // Heights count from the card's centre: 540 / 2 - 44 puts the title at 226, and the first row
  // lands at 160.
  float y = kCard.y / 2 - 44;
  ui::label(card, "Title", "الإعدادات", {0, y}, {kCard.x - 30, 56}, theme::title_size, theme::ink).bold = true;
  y -= 66;

  // A row: what it is at the right, as Arabic reads, its control at the left.
  auto caption = [&card](const char* name, const char* text, float y, float width) {
    // The caption's right edge stays 20 inside the card at any width: for 170 the centre is 192 -
    // 20 - 85 = 87.
    ArabicText& t = ui::label(card, std::string(name) + "_label", text, {kCard.x / 2 - 20 - width / 2, y},
                              {width, 50}, 20, theme::ink);
    t.align = HAlign::right;
    t.shrink_to_fit = true;
  };
  const std::pair<const char*, const char*> rows[] = {
      {"sound", "الصوت"}, {"fullscreen", "ملء الشاشة"}, {"high_contrast", "تباين عالٍ"}, {"less_motion", "حركة أقل"}};
  for (size_t i = 0; i < 4; ++i) {
    caption(rows[i].first, rows[i].second, y, 170);
    // The index becomes the enum value here and again in show(), so the rows must stay in the
    // order of Switch.
    const Switch which = Switch(i);
    // The "off" face is only a start; show() puts in the real state when the panel is enabled.
    Button& b = ui::button(card, rows[i].first, kOff, {-85, y}, {150, 52}, theme::soft_ink, [which] {
      click();
      flip(which);
    });
    panel.switches_[i] = b.ref<Button>();
    y -= kRowGap;
    if (i == 1) {
      // The text size between the screen's switches and the look's.
      caption("text_size", "حجم النص", y, 96);
      const char* sizes[] = {"عادي", "كبير", "أكبر"};
      for (int s = 0; s < 3; ++s) {
        const TextSize size = TextSize(s);
        // Steps of 80 to the left give centres at 14, -66 and -146, so buttons 74 wide stand 6
        // apart.
        Button& sb = ui::button(card, std::string("text_size_") + text_size_name(size), sizes[s],
                                {14 - 80.0f * float(s), y}, {74, 52}, theme::soft_ink, [size] {
                                  click();
                                  choose(size);
                                });
        Text& words = *sb.node().find_child("Label")->get<Text>();
        words.wrap = false;
        words.shrink_to_fit = true;
        panel.sizes_[size_t(s)] = sb.ref<Button>();
      }
      y -= kRowGap;
    }
  }
  // The closure keeps a copy of this pointer because it outlives build(). Closing only hides the
  // panel, so it can be opened again.
  Node* mp = &m;
  Button& close = ui::button(card, "Close", "إغلاق", {0, -kCard.y / 2 + 52}, {170, 58}, theme::calm,
                             [mp] { mp->set_active(false); });
  ui::set_main_button(m, close);
  // PopIn plays its fade on an Animation of the same node, so the card needs both.
  card.add<Animation>();
  card.add<PopIn>();
  return m;
}

void SettingsPanel::show() {
  for (size_t i = 0; i < switches_.size(); ++i) {
    const bool on = is_on(Switch(i));
    show_chosen(switches_[i].get(), on, on ? kOn : kOff);
  }
  const TextSize size = engine().preferences().text_size();
  for (size_t s = 0; s < sizes_.size(); ++s) show_chosen(sizes_[s].get(), TextSize(s) == size);
}

}  // namespace game
