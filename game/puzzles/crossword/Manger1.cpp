#include "game/puzzles/crossword/Manger1.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Preferences.h"
#include "engine/store/Store.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "game/puzzles/crossword/BoardFit.h"
#include "game/shell/AdsManger.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Look.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"
#include "game/puzzles/Chars.h"
#include "game/puzzles/crossword/Crossword.h"
#include "game/puzzles/Mark.h"

using namespace lumo;

namespace game {

namespace {

constexpr const char* kSquareKey = "square";
// The stand's slot layout holds 10 letters; fillers come from every letter but
// the last of the alphabet.
constexpr int kFillerLetters = 35;

// The clip each panel plays when it comes in. What the player taps only
// fades in: a panel that moves or grows under the finger would lose the tap.
constexpr const char* kStandClip = "fade";
constexpr const char* kPictureClip = "pop";
constexpr const char* kCluePanelClip = "fade";
constexpr const char* kHelpPanelClip = "fade";
constexpr const char* kClueTextClip = "fade";

// The clue card's heights: with the picture, and as a strip of text.
// A larger clue makes the strip taller; the full card keeps its height (the
// picture gives up what the clue takes).
constexpr float kClueFull = 236, kClueStrip = 110;

void set_active(const Ref<Node>& n, bool on) {
  if (Node* p = n.get()) p->set_active(on);
}

template <class A>
void set_active(const Ref<A>& c, bool on) {
  if (A* p = c.get()) p->node().set_active(on);
}

void play(const Ref<Animation>& a, const char* clip) {
  if (Animation* p = a.get()) p->play(clip);
}

const std::string& letter(int id) {
  static const std::string none;
  return id >= 0 && id < Chars::count ? Chars::arr[id] : none;
}

}  // namespace

Square1* Manger1::square(int cell) const {
  if (cell < 0 || cell >= int(squares.size())) return nullptr;
  return squares[cell].get();
}

Btn1* Manger1::btn(int slot) const {
  if (slot < 0 || slot >= int(btns.size())) return nullptr;
  return btns[slot].get();
}

bool Manger1::stand_shown() const {
  const Animation* a = stand_btn.get();
  return a && a->node().active_self();
}

void Manger1::on_start() {
  if (!Manger_base::instance) {
    log_error("crossword: no base controller; \"Game1\" is built without the shell");
    return;
  }
  paint_panels();
  // The launcher refuses levels that break the board, but a record can
  // reach here by other roads (a replayed step after a bad edit, a test).
  const lumo::Result<void> playable = crossword::level_problem(w);
  if (!playable) {
    log_error("crossword: the level cannot be played: " + playable.error);
    return;
  }
  build_board();
  draw_stand_layouts();
  if (Canvas* canvas = base().canvas.get())
    if (Camera* camera = engine().main_camera()) canvas->camera = camera->ref<Camera>();
  restoreStepData();
  learn();
  point_tutorial();
}

// A help that can do nothing (no square to fill) shows as such and takes no taps.
void Manger1::on_update() {
  const bool can_help = nowSquareSelected >= 0;
  if (Button* b = btn_char.get()) b->interactable = can_help;
  if (Button* b = btn_video.get()) b->interactable = can_help;
}

// Painted from the palette here rather than at creation, because the scene
// sets these references after it adds the controller.
void Manger1::paint_panels() {
  if (Image* p = Top_panel.get()) p->color = base().top_panel;
  if (Image* p = panel_help.get()) p->color = base().help_panel;
  if (Image* p = hint_btn_panel.get()) p->color = base().ColorA;
}

void Manger1::build_board() {
  Node* holder = panel_squares_base.get();
  if (!holder || !pref_panel_squares || !pref_square) {
    log_error("crossword: the scene has no board to build into");
    return;
  }
  const float side = BoardFit{w.hh, w.vv}.side();
  squares.assign(size_t(w.hh * w.vv), Ref<Square1>());
  for (int c = 0; c < w.hh; ++c) {
    Node& column = engine().instantiate(pref_panel_squares, *holder);
    column.name = "column" + std::to_string(c);
    column.rect.size.x = side;
    for (int r = 0; r < w.vv; ++r) {
      const int i = c * w.vv + r;
      Node& n = engine().instantiate(pref_square, column);
      n.name = "square" + std::to_string(i);
      n.rect.size = {side, side};
      Square1* s = n.get<Square1>();
      if (!s) continue;
      s->manger = ref<Manger1>();
      if (Text* t = s->text.get()) {
        // A letter fills about 60 % of its square, centred on the face above
        // the raised lower edge.
        t->font_size = side * 0.56f;
        t->node().rect.pos = {0, side * 0.055f};
      }
      if (w.chars[i] == -1) {
        s->isHide = true;
        if (Image* bg = s->background.get()) bg->set_enabled(false);
        if (Text* t = s->text.get()) t->set_enabled(false);
      } else {
        s->id = i;
        s->char_num = w.chars[i];
        s->set_look(base().black, base().simple_square);
      }
      squares[i] = s->ref<Square1>();
    }
  }
  fit_board();
}

// The card around the grid takes the grid's own shape, scaled as BoardFit says.
void Manger1::fit_board() {
  Node* holder = panel_squares_base.get();
  if (!holder) return;
  constexpr float kCardPad = 14;
  const BoardFit fit{w.hh, w.vv};
  const float scale = fit.scale();
  holder->rect.size = {fit.grid_width(), std::max(fit.grid_height(), BoardFit::kFrame)};
  holder->scale = scale;
  if (Image* card = board_card.get())
    card->node().rect.size = {fit.grid_width() * scale + kCardPad, fit.grid_height() * scale + kCardPad};
}

int Manger1::getRandom(const std::vector<int>& random, int max) {
  // Every value taken would never end the draw: with the level checked this
  // cannot happen, so it is a bug worth a log line, not a hang.
  int free_values = 0;
  for (int v = 0; v < max; ++v)
    if (std::find(random.begin(), random.end(), v) == random.end()) ++free_values;
  if (free_values == 0) {
    log_error("crossword: no value left to draw below " + std::to_string(max));
    return 0;
  }
  int v;
  do {
    v = engine().random().range(0, max);
  } while (std::find(random.begin(), random.end(), v) != random.end());
  return v;
}

void Manger1::draw_stand_layouts() {
  StandBtnsNum.assign(w.qus.size(), {});
  for (size_t j = 0; j < w.qus.size(); ++j) {
    const auto& ans = w.qus[j].ans;
    std::vector<int> chosen;
    for (size_t k = 0; k < ans.size(); ++k) chosen.push_back(getRandom(chosen, 10));
    std::array<int, 10>& slots = StandBtnsNum[j];
    slots.fill(-2);
    for (size_t k = 0; k < ans.size(); ++k) slots[chosen[k]] = w.chars[ans[k]];
    for (int s = 0; s < 10; ++s)
      if (slots[s] == -2) slots[s] = getRandom(std::vector<int>(slots.begin(), slots.end()), kFillerLetters);
  }
}

void Manger1::learn() {
  if (!learning()) return;
  if (LearnManger* overlay = engine().find_one<LearnManger>()) overlay->learn();
}

void Manger1::show_question_panels(bool show) {
  set_active(stand_btn, show);
  set_active(img_top, show);
  set_active(hint_panel, show);
  set_active(help_panel, show);
  set_active(btn_hint, show);
}

void Manger1::clickSquare(Square1& sq) {
  play_cue(&SoundsManger::clickSquare);
  learn();
  if (sq.isSetChar) {
    take_back(sq);
    selectSquare();
    return;
  }
  int found = -1;
  for (size_t q = 0; q < w.qus.size() && found < 0; ++q) {
    if (int(q) == nowQus) continue;
    const auto& ans = w.qus[q].ans;
    if (std::find(ans.begin(), ans.end(), sq.id) != ans.end()) found = int(q);
  }
  if (found < 0) {  // the square belongs only to the current question
    point_tutorial();
    return;
  }
  choose(found);
  point_tutorial();
}

void Manger1::choose(int found) {
  if (!stand_shown()) {
    show_question_panels(true);
    play(hint_panel, kCluePanelClip);
    play(help_panel, kHelpPanelClip);
  }
  play(stand_btn, kStandClip);
  play(img_top, kPictureClip);
  fold_clue_card(false);
  nowQus = found;
  setStand(found);
  show_clue();
  // Letters typed into the question just left vanish; solved ones stay.
  for (const auto& r : squares)
    if (Square1* s = r.get(); s && !s->isSquareSolve) s->clear_letter();
  selectSquare();
}

// Folded, the clue card is a strip that says what to do next; unfolded it
// holds the clue and the picture.
void Manger1::fold_clue_card(bool folded) {
  const float grown = look::grown(engine(), crossword::kClueHeight);
  if (Image* card = clue_card.get()) card->node().rect.size.y = folded ? kClueStrip + grown : kClueFull;
  set_active(picture_well, !folded);
  set_active(txt_next, folded);
  if (folded)
    if (Text* t = txt_next.get())
      if (Animation* a = t->node().get<Animation>()) a->play("pop");
  if (ArabicText* t = txt_hint.get()) {
    // At the text size the player chose, as the look gives every reading text.
    t->font_size = (folded ? 17 : 20) * text_scale(engine().preferences().text_size());
    t->bold = !folded;
    if (folded) {
      t->node().rect.pos = {0, -48};
      t->node().rect.pivot = {0.5f, 1};
    }
  }
}

void Manger1::eraseLast() {
  if (nowQus < 0) return;
  const auto& ans = w.qus[nowQus].ans;
  for (auto it = ans.rbegin(); it != ans.rend(); ++it) {
    Square1* s = square(*it);
    if (!s || s->isSquareSolve || !s->isSetChar) continue;
    // The same as tapping the letter's button: the button frees itself.
    if (Btn1* b = btn(s->link_btn_id)) {
      clickBtn(*b);
    } else {
      take_back(*s);
      selectSquare();
    }
    return;
  }
}

void Manger1::moveQuestion(int step) {
  const int n = int(w.qus.size());
  if (n == 0 || step == 0) return;
  auto unsolved = [&](int q) {
    for (int cell : w.qus[q].ans)
      if (const Square1* s = square(cell); s && !s->isSquareSolve) return true;
    return false;
  };
  int q = nowQus < 0 ? (step > 0 ? -1 : n) : nowQus;
  for (int tries = 0; tries < n; ++tries) {
    q = ((q + step) % n + n) % n;
    if (q == nowQus || !unsolved(q)) continue;
    play_cue(&SoundsManger::clickSquare);
    learn();  // choosing by key counts as choosing by touch
    choose(q);
    point_tutorial();
    return;
  }
}

// In the tutorial the overlay points at what to touch next: a square of the
// first word while none is chosen, then the letter the selected square needs.
void Manger1::point_tutorial() {
  if (!learning()) return;
  LearnManger* overlay = engine().find_one<LearnManger>();
  if (!overlay) return;
  Node* target = nullptr;
  if (nowQus < 0) {
    for (const auto& q : w.qus) {
      Square1* s = q.ans.empty() ? nullptr : square(q.ans.front());
      if (s && !s->isSquareSolve) {
        target = &s->node();
        break;
      }
    }
  } else if (const Square1* s = square(nowSquareSelected); s && stand_shown()) {
    for (const auto& r : btns)
      if (Btn1* b = r.get(); b && !b->isBtnClicked && b->charNum == s->char_num) {
        target = &b->node();
        break;
      }
  }
  overlay->point_at(target);
}

void Manger1::show_clue() {
  const web_item1::Qus1& q = w.qus[nowQus];
  const Texture* picture = size_t(nowQus) < myTexture.size() ? &myTexture[nowQus] : nullptr;
  ArabicText* text = txt_hint.get();
  if (picture && !picture->empty()) {
    if (RawImage* img = top_img.get()) {
      img->set_enabled(true);
      img->texture = *picture;
      img->set_native_size();
      if (img->node().rect.size.x > 400) img->node().rect.size.x = 400;
    }
    if (text) {
      text->node().rect.pos = {0, 0};
      text->node().rect.pivot = {0.5f, 1};  // hangs from the card's top, the picture below it
    }
    const int step = playing_step();
    if (q.isHintOpen || step == 1 || step == 2) {
      set_active(btn_hint, false);
      if (text) text->text = q.hint;
    } else {
      set_active(btn_hint, true);
      if (text) text->text.clear();
    }
  } else {
    set_active(btn_hint, false);
    if (text) text->text = q.hint;
    if (RawImage* img = top_img.get()) img->set_enabled(false);
    set_active(picture_well, false);  // no empty frame where no picture goes
    // Without a picture the card is a strip, and the clue stands on the line
    // 90 units under its top: the strip's middle.
    const float grown = look::grown(engine(), crossword::kClueHeight);
    if (Image* card = clue_card.get()) card->node().rect.size.y = kClueStrip + grown;
    if (text) {
      text->node().rect.pos = {0, -90 - grown};
      text->node().rect.pivot = {0.5f, 0};
      if (Animation* a = text->node().get<Animation>()) a->play(kClueTextClip);
    }
  }
}

void Manger1::take_back(Square1& sq) {
  if (Btn1* b = btn(sq.link_btn_id)) {
    b->set_color(Color::white());
    b->link_square = -1;
    b->isBtnClicked = false;
  }
  sq.set_look(base().black, base().simple_square);
  sq.link_btn_id = -1;
  sq.clear_letter();
}

void Manger1::setStand(int qus_id) {
  if (qus_id < 0 || size_t(qus_id) >= StandBtnsNum.size()) return;
  for (const auto& r : btns) {
    Btn1* b = r.get();
    if (!b || b->id < 0 || b->id >= 10) continue;
    b->charNum = StandBtnsNum[qus_id][b->id];
    if (Text* t = b->text.get()) t->text = letter(b->charNum);
    b->set_color(Color::white());
    b->isBtnClicked = false;
    b->link_square = -1;
  }
  for (int cell : w.qus[qus_id].ans) {
    Square1* s = square(cell);
    if (!s || !s->isSquareSolve) continue;
    for (const auto& r : btns)
      if (Btn1* b = r.get(); b && b->charNum == s->char_num) {
        mark_used(*b, cell);
        break;
      }
  }
}

void Manger1::mark_used(Btn1& b, int cell) {
  b.isBtnClicked = true;
  b.link_square = cell;
  b.set_color(base().select2);
}

void Manger1::solve(Square1& s) {
  s.isSquareSolve = true;
  s.set_look(base().green, base().d3_square);
  mark::show(s.node(), mark::Kind::right);
}

bool Manger1::checkIfCompletClickedChars() {
  if (nowQus < 0) return false;
  for (int cell : w.qus[nowQus].ans) {
    const Square1* s = square(cell);
    if (!s || !s->isSetChar) return false;
  }
  return true;
}

bool Manger1::checkTrue() {
  if (nowQus < 0) return false;
  for (int cell : w.qus[nowQus].ans) {
    const Square1* s = square(cell);
    const Text* t = s ? s->text.get() : nullptr;
    if (!t || t->text != letter(s->char_num)) return false;
  }
  return true;
}

void Manger1::selectSquare() {
  if (nowQus < 0) return;
  const auto& ans = w.qus[nowQus].ans;
  Manger_base& b = base();
  if (checkIfCompletClickedChars()) {
    nowSquareSelected = -1;
    if (checkTrue()) {
      for (int cell : ans)
        if (Square1* s = square(cell); s && !s->isSquareSolve) solve(*s);
      checkWon();
      play_cue(&SoundsManger::run_true_effect);
      set_active(stand_btn, false);
      set_active(img_top, false);
      set_active(btn_hint, false);
      celebrate(nowQus);
    } else {
      for (int cell : ans)
        if (Square1* s = square(cell); s && !s->isSquareSolve) {
          s->set_look(b.red, b.d3_square);
          mark::show(s->node(), mark::Kind::wrong);
        }
      play_cue(&SoundsManger::run_false_effect);
    }
    return;
  }
  for (const auto& r : squares)
    if (Square1* s = r.get(); s && !s->isHide && !s->isSquareSolve) s->set_look(b.black, b.simple_square);
  nowSquareSelected = -1;
  for (int cell : ans) {
    Square1* s = square(cell);
    if (s && !s->isSetChar) {
      nowSquareSelected = cell;
      s->set_look(b.select1, b.d3_square);
      break;
    }
  }
  for (int cell : ans)
    if (Square1* s = square(cell); s && !s->isSquareSolve && cell != nowSquareSelected)
      s->set_look(b.select2, b.d3_square);
}

// A solved word beats, and the clue card folds to say what comes next.
void Manger1::celebrate(int q) {
  for (int cell : w.qus[q].ans)
    if (Square1* s = square(cell))
      if (Animation* a = s->node().get<Animation>()) a->play("pulse");
  fold_clue_card(true);
  bool all_solved = true;
  for (const auto& r : squares)
    if (const Square1* s = r.get(); s && !s->isHide && !s->isSquareSolve) all_solved = false;
  if (Text* t = txt_next.get()) t->text = all_solved ? "أحسنت! اكتملت الشبكة" : "أحسنت! اختر كلمة أخرى";
}

void Manger1::clickBtn(Btn1& b) {
  play_cue(&SoundsManger::clickBtn);
  learn();
  if (nowQus < 0) return;
  if (b.isBtnClicked) {
    Square1* s = square(b.link_square);
    if (s && s->isSquareSolve) return;  // a solved letter stays where it is
    if (s) {
      s->set_look(base().black, base().simple_square);
      s->link_btn_id = -1;
      s->clear_letter();
    }
    b.set_color(Color::white());
    b.link_square = -1;
    b.isBtnClicked = false;
  } else {
    Square1* s = square(nowSquareSelected);
    if (!s) return;
    s->set_look(base().select2, base().d3_square);
    s->isSetChar = true;
    s->link_btn_id = b.id;
    if (Text* t = s->text.get()) t->text = letter(b.charNum);
    b.set_color(base().select2);
    if (Image* bg = b.background.get()) bg->sprite = base().d3_square;
    b.isBtnClicked = true;
    b.link_square = s->id;
  }
  selectSquare();
  point_tutorial();
}

void Manger1::checkWon() {
  saveStepData();
  for (const auto& r : squares) {
    const Square1* s = r.get();
    if (!s || s->isHide) continue;
    if (!s->isSquareSolve) return;
    log_info(std::to_string(s->id));
  }
  log_info("won !!");
  base().won();
}

void Manger1::useCoins(int amount) {
  if (nowSquareSelected < 0) return;  // nothing to reveal: nothing is spent
  if (CoinsManger::instance) CoinsManger::instance->removeCoins(amount);
}

void Manger1::useVideo() {
  if (nowSquareSelected < 0) return;
  if (AdsManger::instance) AdsManger::instance->showVideo();
}

void Manger1::help(int amount) {
  if (amount == 10)
    showChar();
  else
    showHint();
}

void Manger1::showChar() {
  Square1* s = square(nowSquareSelected);
  if (!s) return;
  play_cue(&SoundsManger::collect_help_sound);
  solve(*s);
  if (Text* t = s->text.get()) t->text = letter(s->char_num);
  s->isSetChar = true;
  for (const auto& r : btns)
    if (Btn1* b = r.get(); b && b->charNum == s->char_num) {
      mark_used(*b, s->id);
      selectSquare();
      return;
    }
}

void Manger1::showHint() {
  if (nowQus < 0) return;
  play_cue(&SoundsManger::collect_help_hint);
  set_active(btn_hint, false);
  if (ArabicText* t = txt_hint.get()) t->text = w.qus[nowQus].hint;
  w.qus[nowQus].isHintOpen = true;
}

void Manger1::saveStepData() {
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  // One commit for the lot: a question's squares are saved together or not at all.
  store.transaction([&] {
    for (const auto& r : squares)
      if (const Square1* s = r.get(); s && !s->isHide && s->isSquareSolve)
        store.set_int(saved::key(kSquareKey, s->id), 1);
  });
}

void Manger1::restoreStepData() {
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  for (int i = 0; i < w.hh * w.vv; ++i) {
    if (store.get_int(saved::key(kSquareKey, i), 0) != 1) continue;
    Square1* s = square(i);
    if (!s || s->isHide) continue;  // a stray key on a blank cell means nothing
    solve(*s);
    if (Text* t = s->text.get()) t->text = letter(s->char_num);
    s->isSetChar = true;
  }
}

void Manger1::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["nowQus"] = nowQus;
  out["nowSquareSelected"] = nowSquareSelected;
}

}  // namespace game
