/*
 * Runs a word board: tapped letter buttons fill a row of squares, and the word is judged as soon
 * as the row is full. on_start checks the level and the scene before it builds the row and sets
 * built_, so a refused board ignores letter buttons, help and saving. A typed letter is linked
 * from both ends, the button's id_square_link and the square's id_btn_link, and typing and taking
 * back change both. Revealed squares carry kRevealed instead of a link; their places gather in
 * revealed_, which saveStepData writes and restoreStepData fills again through reveal.
 */
#include "game/puzzles/four_pictures/Manger4.h"

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"
#include "game/shell/AdsManger.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"
#include "game/puzzles/Chars.h"
#include "game/puzzles/Mark.h"

using namespace lumo;

namespace game {

namespace {

constexpr const char* kSquareKey = "square";
constexpr int kLetterPrice = 10;

}  // namespace

// With the gap of a tenth of the side that build_board sets, a row of up to twelve letters stays
// under 400 units: eight take 8 * 45 + 7 * 4.5 = 391.5, twelve take 12 * 30 + 11 * 3 = 393.
float Manger4::square_side(int n) {
  if (n <= 1) return 50;
  if (n <= 4) return 70;
  switch (n) {
    case 5: return 60;
    case 6: return 55;
    case 7: return 50;
    case 8: return 45;
    case 9: return 40;
    case 10: return 35;
    default: return 30;
  }
}

game::Square4* Manger4::square(int index) const {
  if (index < 0 || index >= int(squares.size())) return nullptr;
  return squares[size_t(index)].get();
}

// The markers kEmpty and kRevealed are negative and give null here, so a square's id_btn_link can
// be passed in unchecked.
Btn4* Manger4::btn(int id) const {
  if (id < 0 || id >= int(btns.size())) return nullptr;
  return btns[size_t(id)].get();
}

// A square with a typed letter counts as unrevealed too, unlike in click, which looks for an empty
// one.
game::Square4* Manger4::first_unrevealed() const {
  for (const auto& r : squares)
    if (game::Square4* s = r.get(); s && !s->isCharShown) return s;
  return nullptr;
}

void Manger4::on_start() {
  if (!Manger_base::instance) {
    log_error("four pictures: no base controller; \"Game4\" is built without the shell");
    return;
  }
  paint_panels();
  // The launcher refuses levels that break the board, but a record can
  // reach here by other roads (a replayed step after a bad edit, a test).
  const lumo::Result<void> playable = four_pictures::level_problem(w);
  // level_problem counts the record's buttons, this the scene's: both must match for each letter
  // to find its button.
  if (!playable || int(btns.size()) != four_pictures::kButtons) {
    log_error("four pictures: the level cannot be played: " +
              (playable ? "the scene has " + std::to_string(btns.size()) + " letter buttons" : playable.error));
    return;
  }
  for (size_t k = 0; k < imgs.size(); ++k)
    if (RawImage* img = imgs[k].get()) {
      img->texture = myTexture[k];
      img->set_enabled(!myTexture[k].empty());
    }
  build_board();
  if (Canvas* canvas = base().canvas.get())
    if (Camera* camera = engine().main_camera()) canvas->camera = camera->ref<Camera>();
  built_ = true;
  // Must follow build_board, because it reveals squares of the finished row.
  restoreStepData();
  if (learning()) learn();
}

// Painted from the palette here rather than at creation, because the scene
// sets these references after it adds the controller.
void Manger4::paint_panels() {
  for (const auto* frame : {&panel_img1, &panel_img2, &panel_img3, &panel_img4})
    if (Image* p = frame->get()) p->color = base().ColorA;
  if (Image* p = help_panel.get()) p->color = base().help_panel;
}

void Manger4::build_board() {
  Node* holder = parent_squares.get();
  if (!holder || !Square4) {
    log_error("four pictures: the scene has no row of squares to build into");
    return;
  }
  const int n = int(w.ans.size());
  const float side = square_side(n);
  squares.clear();
  // The gaps shrink with the squares, so that twelve of them still fit the frame.
  if (Layout* l = holder->get<Layout>()) l->spacing = side / 10;
  for (int i = 0; i < n; ++i) {
    Node& node = engine().instantiate(Square4, *holder);
    node.name = "square" + std::to_string(i);
    node.rect.size = {side, side};
    // Inside this class the plain name Square4 is the template member, so the component type needs
    // its namespace.
    game::Square4* s = node.get<game::Square4>();
    if (!s) continue;
    s->manger = ref<Manger4>();
    s->index = i;
    if (Text* t = s->text.get()) t->font_size = side * 0.6f;
    squares.push_back(s->ref<game::Square4>());
  }
  for (size_t j = 0; j < w.btns.size(); ++j) {
    Btn4* b = btn(int(j));
    if (!b) continue;
    b->id = int(j);
    b->num_char = w.btns[j];
    // Indexed without a range check: on_start lets only levels through whose letter ids
    // level_problem has tested.
    if (Text* t = b->text.get()) t->text = Chars::arr[size_t(w.btns[j])];
  }
}

void Manger4::learn() {
  if (LearnManger* overlay = engine().find_one<LearnManger>()) overlay->learn();
}

// A wrong word turns every open square red; taking one letter back ends that verdict, so all of
// them go black again, while revealed ones stay green.
void Manger4::blacken_open_squares() {
  for (const auto& r : squares)
    if (game::Square4* s = r.get(); s && !s->isCharShown) s->set_color(base().black);
}

// Works as a toggle: a free button types its letter, a used one takes it back. Revealed squares
// are not empty, so with square 0 typed and square 1 revealed the next letter goes to square 2.
void Manger4::click(Btn4& b) {
  if (!built_ || isWon) return;
  if (learning()) learn();
  play_cue(&SoundsManger::clickBtn);
  if (b.free()) {
    game::Square4* target = nullptr;
    for (const auto& r : squares)
      if (game::Square4* s = r.get(); s && s->empty()) {
        target = s;
        break;
      }
    if (!target) return;  // every square holds a letter
    target->set_letter(b.num_char);
    target->id_btn_link = b.id;
    b.id_square_link = target->index;
    b.set_color(base().select2);
    // Called after each letter, but it judges nothing while a square is still empty.
    checkWon();
    return;
  }
  if (game::Square4* s = square(b.id_square_link)) {
    s->set_letter(-1);
    s->id_btn_link = game::Square4::kEmpty;
  }
  b.id_square_link = -1;
  b.set_color(Color::white());
  blacken_open_squares();
}

// Goes by place, not by the time of typing: if square 1 was refilled after square 3, square 3
// still empties first. Empty (-1) and revealed (-2) squares are passed over by the test for a link
// of 0 or more.
void Manger4::eraseLast() {
  for (auto it = squares.rbegin(); it != squares.rend(); ++it) {
    game::Square4* last = it->get();
    if (last && last->id_btn_link >= 0) {
      click_square(*last);
      return;
    }
  }
}

void Manger4::click_square(game::Square4& s) {
  if (isWon || s.isCharShown) return;
  // The button is found through the square's link, so this has to come before the link is reset
  // below.
  if (Btn4* b = btn(s.id_btn_link)) {
    b->set_color(Color::white());
    b->id_square_link = -1;
  }
  s.set_color(base().black);
  s.set_letter(-1);
  s.id_btn_link = game::Square4::kEmpty;
  blacken_open_squares();
}

// Compares letter ids, not buttons, so two buttons showing the same letter can stand in for each
// other. A row of another length than the answer is never right.
bool Manger4::checkSquaresChars() const {
  if (squares.size() != w.ans.size()) return false;
  for (size_t i = 0; i < squares.size(); ++i) {
    const game::Square4* s = squares[i].get();
    if (!s || s->num_char != w.ans[i]) return false;
  }
  return true;
}

void Manger4::checkWon() {
  if (isWon) return;
  // Also returns on a missing square, which is why the loops below use theirs without a null test.
  for (const auto& r : squares)
    if (const game::Square4* s = r.get(); !s || s->empty()) return;
  if (checkSquaresChars()) {
    for (const auto& r : squares)
      if (game::Square4* s = r.get(); !s->isCharShown) {
        s->set_color(base().green);
        mark::show(s->node(), mark::Kind::right);
        s->isCharShown = true;
      }
    if (Node* p = parent_btns.get()) p->set_active(false);
    // Set before base().won(), so that a save from here on returns early.
    isWon = true;
    base().won();
    play_cue(&SoundsManger::run_true_effect);
    return;
  }
  // The wrong letters stay in place, and with no empty square left the player has to take one back
  // before typing another.
  for (const auto& r : squares)
    if (game::Square4* s = r.get(); !s->isCharShown) {
      s->set_color(base().red);
      mark::show(s->node(), mark::Kind::wrong);
    }
  play_cue(&SoundsManger::run_false_effect);
}

// Shared by the help and the restore. A typed letter must be back on its button beforehand: the
// link is overwritten here, and the button would go on pointing at this square.
void Manger4::reveal(game::Square4& s) {
  s.isCharShown = true;
  s.set_color(base().green);
  mark::show(s.node(), mark::Kind::right);
  s.set_letter(w.ans[size_t(s.index)]);
  s.id_btn_link = game::Square4::kRevealed;
  revealed_.push_back(s.index);
}

// Reveals the first square that is not final, even if its typed letter is already right. The
// take-back is silent, so only the help's cue plays.
void Manger4::showChar() {
  if (!built_ || isWon) return;
  game::Square4* s = first_unrevealed();
  if (!s) return;
  // A typed letter there, right or wrong, goes back to its button first.
  if (!s->empty()) s->click(false);
  reveal(*s);
  play_cue(&SoundsManger::collect_help_sound);
  // The coins are already spent: the reveal is kept at once, whatever
  // happens to the run before the scene is left.
  saveStepData();
  // The reveal may have filled the last gap. It comes after the save because saveStepData writes
  // nothing once isWon is set.
  checkWon();
}

// Only takes the price; the letter itself is revealed by showChar, which is not called from here.
void Manger4::useCoins() {
  // A solved board has nothing left to reveal: nothing is sold.
  if (isWon || !first_unrevealed()) return;
  if (CoinsManger::instance) CoinsManger::instance->removeCoins(kLetterPrice);
}

void Manger4::useVideo() {
  if (isWon || !first_unrevealed()) return;
  if (AdsManger::instance) AdsManger::instance->showVideo();
}

void Manger4::saveStepData() {
  // After the win the store holds what the closed step left it (the wipe);
  // writing the solved word back would show it revealed on the next visit.
  if (!built_ || isWon || !Manger_base::instance) return;
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  // Typed letters are not kept, only revealed places. Restored places are in the list too, and
  // writing their 1 again changes nothing.
  store.transaction([&] {
    for (int index : revealed_) store.set_int(saved::key(kSquareKey, index), 1);
  });
}

void Manger4::restoreStepData() {
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  for (const auto& r : squares)
    if (game::Square4* s = r.get(); s && store.get_int(saved::key(kSquareKey, s->index), 0) == 1) reveal(*s);
}

void Manger4::on_disable() { saveStepData(); }

void Manger4::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["isWon"] = isWon;
  out["squares"] = squares.size();
}

}  // namespace game
