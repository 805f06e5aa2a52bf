/*
 * Builds the "Main" scene: logo, play button, progress line, gift code button, social links and
 * two panels that start hidden. The menu's buttons call into one MainBtns on the canvas, which
 * does the work; their actions keep a plain reference to it, so it must live as long as they do.
 * The pieces are children of a single column whose Layout places them in the order they are added,
 * so moving a build call moves the piece on screen. The two hidden panels are handed to MainBtns,
 * which decides at the start whether to show them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Layout.h"
#include "game/services/CoinsCode.h"
#include "game/services/NotifManger.h"
#include "game/shell/KeyboardPlay.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"
#include "game/steps/MainBtns.h"
#include "game/steps/SceneFrame.h"
#include "game/steps/Scenes.h"

using namespace lumo;

namespace game {

namespace {

// The game's name spelled in raised letter squares, as on a board.
void build_logo(Node& menu) {
  Node& row = ui::box(menu, "Logo", {0, 0}, {330, 92});
  Layout& layout = row.add<Layout>();
  // The first letter in the array stands at the right, as Arabic is read.
  layout.right_to_left = true;
  layout.spacing = 12;
  const char* letters[] = {"ل", "و", "م", "و"};
  // Neighbouring squares sit 8 above and 6 below the middle. Both arrays are read with the same
  // index, so a letter added above needs a lift here too.
  const float lift[] = {8, -6, 8, -6};
  int i = 0;
  for (const char* letter : letters) {
    Node& cell = ui::box(row, "tile" + std::to_string(i), {0, 0}, {74, 92});
    // The lift goes on the square inside the cell, because the row's Layout sets the position of
    // the cell itself.
    Image& sq = ui::panel(cell, "Square", {0, lift[i]}, {74, 74}, Color::white(), 14);
    sq.sprite = Sprite::d3_square;
    sq.shadow = 6;
    ArabicText& t = ui::label(sq.node(), "Letter", letter, {0, 4}, {70, 70}, 44, theme::ink);
    t.bold = true;
    ++i;
  }
  ArabicText& tag = ui::label(menu, "Tagline", "ألغاز الكلمات بالعربية", {0, 0}, {360, 44}, 24, Color::white());
  tag.bold = true;
}

// A round button with a short caption under it.
Button& round_button(Node& parent, const std::string& name, const std::string& glyph, const std::string& caption,
                     Vec2 pos, Color face, std::function<void()> action) {
  Button& b = ui::button(parent, name, glyph, pos, {66, 66}, face, std::move(action));
  Image* img = b.node().get<Image>();
  img->sprite = Sprite::circle;
  img->shadow = 5;
  // Whites on the menu stand on the ColorA-C backdrop, which the contrast test checks white against.
  img->outline = Color::hex("#ffffffb3");
  img->outline_width = 2.5f;
  // The glyph must not be empty: ui::button() makes the "Label" child only when there is text, and
  // this lookup counts on finding it.
  Text* g = b.node().find_child("Label")->get<Text>();
  g->font_size = 26;
  // The caption is a child of the button and hangs under it: the button ends 33 below its centre,
  // and the caption spans 36 to 64 below.
  ui::label(b.node(), "Caption", caption, {0, -50}, {96, 28}, 15, Color::white()).bold = true;
  return b;
}

void build_links(Node& menu, MainBtns& btns) {
  Node& row = ui::box(menu, "Links", {0, 0}, {400, 100});
  struct Entry {
    const char* name;
    const char* glyph;
    const char* caption;
    const char* face;
    void (MainBtns::*action)();
  };
  const Entry entries[] = {
      {"Store", "★", "قيّمنا", "#f7a531", &MainBtns::goToStore},
      {"Facebook", "f", "صفحتنا", "#3b5998", &MainBtns::goToFacebook},
      {"Instagram", "◎", "إنستغرام", "#c13584", &MainBtns::goToInstagram},
      {"FacebookGroup", "👥", "مجموعتنا", "#4267b2", &MainBtns::goToFacebookGroup},
  };
  // The centres fall at 141, 47, -47 and -141, so four buttons 94 apart are centred on the row.
  // Another entry would need a new start and step.
  float x = 141;  // right to left, as the menu reads
  for (const Entry& entry : entries) {
    // The member pointer is copied into the action, since the table is local and gone by the time
    // a button is pressed.
    auto action = entry.action;
    round_button(row, entry.name, entry.glyph, entry.caption, {x, 10}, Color::hex(entry.face),
                 [&btns, action] { (btns.*action)(); });
    x -= 94;
  }
}

Node& build_other_games(Engine& e, Node& menu, MainBtns& btns) {
  Image& card = ui::panel(menu, "panel_my_game", {0, 0}, {384, 150}, theme::glass, theme::panel_radius);
  card.shadow = 8;
  Node& panel = card.node();
  ui::label(panel, "Title", "ألعابنا الأخرى", {0, 50}, {340, 36}, 21, theme::ink).bold = true;
  std::vector<std::string> names = e.settings().text_list("other_games.names");
  const char* faces[] = {"#43aa8b", "#577590", "#9b5de5"};
  // Centres at 120, 0 and -120 leave a gap of 10 between buttons 110 wide, with the first game at
  // the right.
  float x = 120;
  for (int i = 0; i < 3; ++i) {
    // A name the settings lack is replaced by a numbered one: with two names listed, the third
    // button gets the number 3.
    const std::string name = size_t(i) < names.size() ? names[size_t(i)] : "لعبة " + std::to_string(i + 1);
    // The index is captured by value and becomes the id for try_my_game(), which uses it to pick
    // the Android package. The names and the packages in the settings must therefore be in the
    // same order.
    Button& b = ui::button(panel, "game" + std::to_string(i), name, {x, -18}, {110, 76}, Color::hex(faces[i]),
                           [&btns, i] { btns.try_my_game(i); });
    Text* t = b.node().find_child("Label")->get<Text>();
    t->font_size = 17;
    x -= 120;
  }
  // Stays hidden until MainBtns::on_start() finds the player far enough on.
  panel.set_active(false);
  return panel;
}

Node& build_share(Node& menu, MainBtns& btns) {
  Image& card = ui::panel(menu, "panel_share_game", {0, 0}, {384, 84}, theme::glass, theme::panel_radius);
  card.shadow = 8;
  Node& panel = card.node();
  // The text spans x -38 to 182 and the button -178 to -46, which leaves 8 between them.
  ui::label(panel, "Text", "شارك لومو مع أصدقائك", {72, 0}, {220, 60}, 18, theme::ink).bold = true;
  ui::button(panel, "Share", "مشاركة", {-112, 0}, {132, 56}, theme::calm, [&btns] { btns.shareGame(); });
  panel.set_active(false);
  return panel;
}

}  // namespace

void build_main_scene(Engine& e) {
  SceneFrame frame = build_scene_frame(e, "Main");
  Node& canvas = frame.canvas;
  add_backdrop_decor(canvas);
  MainBtns& btns = canvas.add<MainBtns>();
  // On a desktop keyboard, Enter plays.
  canvas.add<KeyboardPlay>().on_enter = [&btns] { btns.btn_star_play(); };

  // One centred column under the shell's top row: the two panels that come
  // from step 6 on close up when hidden, and the menu stays balanced.
  Node& menu = canvas.add_child("Menu");
  menu.rect.fill();
  // On a filled rect the size is added to the parent's. Taking 70 off the height and moving the
  // centre down by 35 lowers the top edge by 70 and leaves the bottom edge where it was.
  menu.rect.size = {0, -70};
  menu.rect.pos = {0, -35};
  Layout& column = menu.add<Layout>();
  column.axis = Axis::column;
  column.spacing = 16;

  build_logo(menu);

  // An empty box widens one gap of the column. The spacing counts on both sides of it, so the
  // tagline and the play button end up 16 + 14 + 16 = 46 apart.
  ui::box(menu, "Gap1", {0, 0}, {10, 14});
  Button& play = ui::button(menu, "Play", "العب", {0, 0}, {250, 88}, theme::good, [&btns] { btns.btn_star_play(); });
  Image* face = play.node().get<Image>();
  face->corner_radius = 44;
  face->shadow = 10;
  face->outline = Color::hex("#ffffffcc");
  face->outline_width = 3;
  play.node().find_child("Label")->get<Text>()->font_size = 38;
  play.node().add<Animation>().play("pop");

  // Without a Manger_base to ask, the count falls back to 100.
  const int total = Manger_base::instance ? Manger_base::instance->total_step_count : 100;
  // A finished game reads "step 100 of 100", never one past it.
  const int frontier = std::min(saved::frontier_within(e.store(), total), total);
  ui::label(menu, "Progress", "المرحلة " + std::to_string(frontier) + " من " + std::to_string(total), {0, 0},
            {300, 30}, 19, Color::hex("#ffffffe6"));

  Button& gift = ui::button(menu, "gift_code", "🎁 رمز الهدية", {0, 0}, {260, 56}, theme::calm,
                            [&btns] { btns.Open_Code_panel(); });
  gift.node().get<Image>()->shadow = 6;

  ui::box(menu, "Gap2", {0, 0}, {10, 10});
  build_links(menu, btns);
  // The refs are set while the scene is being built because MainBtns::on_start() reads them; it
  // skips one that is empty.
  btns.panel_my_game = build_other_games(e, menu, btns).ref();
  btns.panel_share_game = build_share(menu, btns).ref();

  // Open_Code_panel() looks this CoinsCode up in the engine when the gift button is pressed. Its
  // two social links reuse the menu's own actions, so both places open the same pages.
  CoinsCode& code = build_coins_code_panel(e);
  code.instagram_link = [&btns] { btns.goToInstagram(); };
  code.facebook_link = [&btns] { btns.goToFacebook(); };
  canvas.add_child("NotifManger").add<NotifManger>();
}

}  // namespace game
