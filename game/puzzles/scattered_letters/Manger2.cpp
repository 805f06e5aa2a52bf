#include "game/puzzles/scattered_letters/Manger2.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/store/Store.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Layout.h"
#include "game/puzzles/PuzzleBar.h"
#include "game/puzzles/scattered_letters/Game2Scene.h"
#include "game/shell/AdsManger.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/puzzles/Chars.h"
#include "game/puzzles/Mark.h"

using namespace lumo;

namespace game {

namespace {

constexpr const char* kWordKey = "panel_Words";
// The letter buttons are as large as the board's area allows, up to this
// pitch; a tenth of it is the gap between neighbours, in rows and columns
// alike, so that a diagonal neighbour lies about 1.41 pitches away.
constexpr float kMaxPitch = 64;
constexpr float kGapShare = 0.1f;
constexpr float kWordGap = 6;
constexpr float kBoxGap = 14;
// Just above the help bar (72 high), and the least room between the words and the board.
constexpr float kBarTop = puzzle_bar::kBarY + 40;
constexpr float kBoardMargin = 10;

const std::string& letter(int id) {
  static const std::string none;
  return id >= 0 && id < Chars::count ? Chars::arr[size_t(id)] : none;
}

// The number as the debug log has always written it: "150", "67.5".
std::string plain_number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

float distance(const Btn2& a, const Btn2& b) {
  const Vec2 d = a.node().world_rect().center() - b.node().world_rect().center();
  return std::hypot(d.x, d.y);
}

void set_background(Btn2& b, Color c) {
  if (Image* bg = b.background.get()) bg->color = c;
}

void set_letter_color(Btn2& b, Color c) {
  if (Text* t = b.text.get()) t->color = c;
}

}  // namespace

Btn2* Manger2::btn(int cell) const {
  if (cell < 0 || cell >= int(btns.size())) return nullptr;
  return btns[size_t(cell)].get();
}

game::Panel_word* Manger2::panel(int word) const {
  if (word < 0 || word >= int(panel_Words.size())) return nullptr;
  return panel_Words[size_t(word)].get();
}

void Manger2::on_start() {
  if (!Manger_base::instance) {
    log_error("scattered letters: no base controller; \"Game2\" is built without the shell");
    return;
  }
  // Painted here rather than at creation, because the scene sets the
  // reference after it adds the controller.
  if (Image* p = panel_help.get()) p->color = base().help_panel;
  // The launcher refuses levels that break the board, but a record can
  // reach here by other roads (a test, a record changed in place).
  const lumo::Result<void> playable = scattered_letters::level_problem(web);
  if (!playable) {
    log_error("scattered letters: the level cannot be played: " + playable.error);
    refresh_helps();
    return;
  }
  build_board();
  if (Canvas* canvas = base().canvas.get())
    if (Camera* camera = engine().main_camera()) canvas->camera = camera->ref<Camera>();
  start_coroutine(mStart());
}

void Manger2::build_board() {
  btns.clear();
  selected_btns.clear();
  Node* holder = panel_btns_base.get();
  if (!holder || !pref_panel_btns || !pref_btn) {
    log_error("scattered letters: the scene has no board to build into");
    return;
  }
  const Vec2 area = holder->rect.size;
  const float pitch = std::min({kMaxPitch, area.x / float(web.vv), area.y / float(web.hh)});
  const float gap = std::round(pitch * kGapShare);
  const float side = pitch - gap;
  holder->rect.size = {pitch * float(web.vv) - gap, pitch * float(web.hh) - gap};
  if (Layout* rows = holder->get<Layout>()) rows->spacing = gap;
  if (Image* card = board.get()) card->node().rect.size = holder->rect.size + Vec2{16, 16};
  for (int r = 0; r < web.hh; ++r) {
    Node& row = engine().instantiate(pref_panel_btns, *holder);
    row.name = "row" + std::to_string(r);
    row.rect.size = {holder->rect.size.x, side};
    if (Layout* l = row.get<Layout>()) l->spacing = gap;
    for (int c = 0; c < web.vv; ++c) {
      const int k = r * web.vv + c;
      Node& n = engine().instantiate(pref_btn, row);
      n.name = "btn" + std::to_string(k);
      n.rect.size = {side, side};
      Btn2* b = n.get<Btn2>();
      if (!b) {
        btns.emplace_back();  // keeps the list indexed by cell number
        continue;
      }
      b->manger2 = ref<Manger2>();
      if (Text* t = b->text.get()) t->font_size = std::round(side * 0.56f);
      const int v = web.chars[size_t(k)];
      if (v == scattered_letters::kBlank) {
        if (Image* bg = b->background.get()) bg->set_enabled(false);
        if (Text* t = b->text.get()) t->set_enabled(false);
        b->isBtnSolved = true;
      } else {
        if (Text* t = b->text.get()) t->text = letter(v);
        b->id = k;
        b->CharId = v;
      }
      btns.push_back(b->ref<Btn2>());
    }
  }
}

Co Manger2::mStart() {
  // The layout places the buttons during the frame; their spacing is what
  // the drag's reach is measured from.
  co_await end_of_frame();
  build_word_panels();
  show_picture();
  measure_reach();
  restoreStepData();
  ready_ = true;
  refresh_helps();
  learn();
}

void Manger2::build_word_panels() {
  panel_Words.clear();
  Node* holder = Panel_qus_squares.get();
  if (!holder || !Panel_box_words || !Panel_word) {
    log_error("scattered letters: the scene has no place for the word panels");
    return;
  }
  Node* boxes[2] = {&engine().instantiate(Panel_box_words, *holder), &engine().instantiate(Panel_box_words, *holder)};
  boxes[0]->name = "box0";
  boxes[1]->name = "box1";
  const int n = int(web.qus.size());
  const int half = n / 2;
  float widest[2] = {0, 0};
  int count[2] = {0, 0};
  for (int i = 0; i < n; ++i) {
    const int which = i < half ? 0 : 1;
    Node& node = engine().instantiate(Panel_word, *boxes[which]);
    node.name = "word" + std::to_string(i);
    std::string word;
    std::vector<int> cells;
    for (int e : web.qus[size_t(i)].ans) {
      if (e == scattered_letters::kSpace) {
        word += ' ';
      } else {
        word += letter(web.chars[size_t(e)]);
        cells.push_back(e);
      }
    }
    web.qus[size_t(i)].ans = std::move(cells);
    game::Panel_word* p = node.get<game::Panel_word>();
    if (!p) {
      panel_Words.emplace_back();  // keeps the list indexed by word
      continue;
    }
    p->setUp(word);
    panel_Words.push_back(p->ref<game::Panel_word>());
    widest[which] = std::max(widest[which], node.rect.size.x);
    ++count[which];
  }
  // Each box is as wide as its widest word and as tall as its words; an
  // empty one (a level of one word leaves the first empty) takes no room.
  for (int b = 0; b < 2; ++b) {
    boxes[b]->rect.size = {widest[b], float(count[b]) * game::Panel_word::kHeight + float(std::max(0, count[b] - 1)) * kWordGap};
    if (Layout* l = boxes[b]->get<Layout>()) l->spacing = kWordGap;
    if (count[b] == 0) boxes[b]->set_active(false);
  }
  if (Layout* l = holder->get<Layout>()) l->spacing = kBoxGap;
  place_board(holder->rect.pos.y - std::max(boxes[0]->rect.size.y, boxes[1]->rect.size.y));
}

void Manger2::place_board(float words_bottom) {
  // A small board stands in the middle of the room the words leave above
  // the help bar, rather than far below them.
  Image* card = board.get();
  if (!card) return;
  const float room_top = words_bottom - kBoardMargin;
  const float y = (room_top + kBarTop) / 2;
  const float half = card->node().rect.size.y / 2;
  if (room_top - kBarTop >= 2 * half) card->node().rect.pos.y = y;
}

void Manger2::show_picture() {
  RawImage* picture = img.get();
  if (!picture) return;
  if (myTexture.empty()) {
    picture->set_enabled(false);
    return;
  }
  picture->set_enabled(true);
  picture->texture = myTexture;
  picture->set_native_size();
  if (picture->node().rect.size.y > 400) picture->node().rect.size.y = 400;
}

void Manger2::measure_reach() {
  const Btn2* first = btn(0);
  const Btn2* second = btn(1);
  const float d = first && second ? distance(*first, *second) : 0;
  if (d > 0) {
    MaxDistance = 1.5f * d;
    return;
  }
  // Only a scene without a laid-out board gets here; a reach of 0 would
  // refuse every second letter, so take the buttons' own width instead.
  const float side = first ? first->node().rect.size.x : 0;
  MaxDistance = 1.5f * side;
  log_error("scattered letters: the first two buttons share a place; the drag's reach is taken from their width (" +
            plain_number(MaxDistance) + ")");
}

void Manger2::learn() {
  if (!learning()) return;
  if (LearnManger* overlay = engine().find_one<LearnManger>()) overlay->learn();
}

void Manger2::on_update() {
  if (engine().input().released()) checkAns();
}

bool Manger2::within_reach(int from, int to) const {
  const Btn2 *a = btn(from), *b = btn(to);
  return a && b && distance(*a, *b) <= MaxDistance;
}

const std::string& Manger2::letter_at(int cell) const {
  static const std::string none;
  const Btn2* b = btn(cell);
  return b ? letter(b->CharId) : none;
}

void Manger2::clickBtn(int id, int /*charId*/) {
  if (won_ || !ready_) return;
  Btn2* b = btn(id);
  if (!b) return;
  learn();
  if (!selected_btns.empty()) {
    const Btn2* last = btn(selected_btns.back());
    const float d = last ? distance(*last, *b) : 0;
    if (d > MaxDistance) {
      log_info("max : " + plain_number(MaxDistance));
      return;
    }
  }
  set_background(*b, base().select2);
  if (Animation* a = b->anim.get()) a->play("pulse");
  play_cue(&SoundsManger::clickBtn);
  b->isBtnClicked = true;
  selected_btns.push_back(id);
}

void Manger2::checkAns() {
  if (selected_btns.empty()) return;
  const std::vector<int> selection = std::move(selected_btns);
  selected_btns.clear();
  int found = -1;
  for (size_t i = 0; i < web.qus.size() && found < 0; ++i) {
    // A word already showing is never found again: a help may have
    // completed it while its letters were being dragged over.
    const game::Panel_word* p = panel(int(i));
    if (p && p->shown()) continue;
    if (web.qus[i].ans == selection) found = int(i);
  }
  if (found < 0) {
    bool any_open = false;
    for (int cell : selection) {
      Btn2* b = btn(cell);
      if (!b) continue;
      b->isBtnClicked = false;
      if (b->isBtnSolved) continue;
      any_open = true;
      set_background(*b, Color::white());
      mark::show(b->node(), mark::Kind::wrong);
    }
    // Letters that the help solved under the finger are no mistake.
    if (any_open) {
      play_cue(&SoundsManger::run_false_effect);
      start_coroutine(shake(selection));
    }
    return;
  }
  open_word(found);
  play_cue(&SoundsManger::run_true_effect);
  checkWon();
}

// A path that spells nothing shakes its letters' faces briefly, side to
// side, so the miss is seen as well as heard. Only the faces move: the
// cells the pointer finds stay where they are.
Co Manger2::shake(std::vector<int> cells) {
  std::vector<Ref<Node>> faces;
  for (int cell : cells)
    if (Btn2* b = btn(cell); b && !b->isBtnSolved)
      if (Image* face = b->background.get()) faces.push_back(face->node().ref());
  constexpr float kSeconds = 0.3f, kWidth = 5, kBeats = 3;
  for (float t = 0; t < kSeconds; t += engine().clock().delta) {
    const float x = kWidth * (1 - t / kSeconds) * std::sin(t / kSeconds * kBeats * 2 * 3.14159265f);
    for (auto& f : faces)
      if (Node* n = f.get()) n->rect.pos.x = x;
    co_await next_frame();
  }
  for (auto& f : faces)
    if (Node* n = f.get()) n->rect.pos.x = 0;
}

void Manger2::open_word(int word) {
  const Color color = base().ArrayColors[size_t(now_color_open)];
  for (int cell : web.qus[size_t(word)].ans) {
    Btn2* b = btn(cell);
    if (!b) continue;
    b->isBtnSolved = true;
    b->isBtnClicked = false;
    set_background(*b, color);
    set_letter_color(*b, Color::white());
  }
  if (game::Panel_word* p = panel(word)) {
    p->show(color);
    mark::show(p->node(), mark::Kind::right);
  }
  now_color_open = now_color_open == 5 ? 0 : now_color_open + 1;
  refresh_helps();
}

bool Manger2::canReveal() const {
  if (won_ || !ready_) return false;
  for (const auto& q : web.qus)
    for (int cell : q.ans)
      if (const Btn2* b = btn(cell); b && !b->isBtnSolved && !b->isHintOpen) return true;
  return false;
}

void Manger2::showChar() {
  play_cue(&SoundsManger::collect_help_sound);
  if (won_ || !ready_) return;
  for (size_t i = 0; i < web.qus.size(); ++i) {
    const auto& ans = web.qus[i].ans;
    for (size_t k = 0; k < ans.size(); ++k) {
      Btn2* b = btn(ans[k]);
      if (!b || b->isBtnSolved || b->isHintOpen) continue;
      b->isHintOpen = true;
      if (game::Panel_word* p = panel(int(i))) p->reveal(k);
      if (Text* t = b->text.get()) {
        t->color = theme::hint_letter;
        t->bold = true;
        t->italic = true;
      }
      const bool whole = std::all_of(ans.begin(), ans.end(), [&](int c) {
        const Btn2* o = btn(c);
        return o && o->isHintOpen;
      });
      if (whole) {
        open_word(int(i));
        checkWon();
      }
      refresh_helps();
      return;
    }
  }
}

void Manger2::useCoins() {
  // Nothing left to reveal: nothing is spent.
  if (!canReveal()) return;
  if (CoinsManger::instance) CoinsManger::instance->removeCoins(scattered_letters::kLetterPrice);
}

void Manger2::useVideo() {
  if (!canReveal()) return;
  if (AdsManger::instance) AdsManger::instance->showVideo();
}

void Manger2::refresh_helps() {
  const bool can = canReveal();
  if (Button* b = btn_char.get()) b->interactable = can;
  if (Button* b = btn_video.get()) b->interactable = can;
}

void Manger2::checkWon() {
  saveStepData();
  for (const auto& r : btns)
    if (const Btn2* b = r.get(); !b || !b->isBtnSolved) return;
  if (won_) return;
  won_ = true;
  selected_btns.clear();
  refresh_helps();
  base().won();
}

void Manger2::saveStepData() {
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  store.transaction([&] {
    for (size_t i = 0; i < panel_Words.size(); ++i)
      if (const game::Panel_word* p = panel_Words[i].get(); p && p->shown()) store.set_int(saved::key(kWordKey, int(i)), 1);
  });
}

void Manger2::restoreStepData() {
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  for (size_t i = 0; i < web.qus.size(); ++i)
    if (store.get_int(saved::key(kWordKey, int(i)), 0) == 1) open_word(int(i));
}

void Manger2::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["selected_btns"] = selected_btns;
  out["MaxDistance"] = MaxDistance;
  out["now_color_open"] = now_color_open;
  out["won"] = won_;
}

}  // namespace game
