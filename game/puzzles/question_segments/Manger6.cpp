#include "game/puzzles/question_segments/Manger6.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/app/Preferences.h"
#include "engine/store/Store.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Layout.h"
#include "game/shell/AdsManger.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/LearnManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"
#include "game/puzzles/Mark.h"
#include "game/puzzles/PuzzleBar.h"

using namespace lumo;

namespace game {

namespace {

constexpr const char* kQuestionKey = "qus";
constexpr const char* kSegmentKey = "btn";

void show(const Ref<Node>& n, bool on) {
  if (Node* p = n.get()) p->set_active(on);
}

}  // namespace

Btn6* Manger6::at(size_t k) const { return k < btns.size() ? btns[k].get() : nullptr; }

void Manger6::on_start() {
  if (!Manger_base::instance) {
    log_error("question segments: no base controller; \"Game6\" is built without the shell");
    return;
  }
  paint_panels();
  // The launcher refuses levels that break the board, but a record can
  // reach here by other roads (a replayed step after a bad edit, a test).
  const lumo::Result<void> playable = question_segments::level_problem(web);
  if (!playable) {
    log_error("question segments: the level cannot be played: " + playable.error);
    return;
  }
  build_questions();
  build_board();
  fold_questions();
  if (Canvas* canvas = base().canvas.get())
    if (Camera* camera = engine().main_camera()) canvas->camera = camera->ref<Camera>();
  restoreStepData();
  built_ = true;
  learn();
}

// Painted from the palette here rather than at creation, because the scene
// sets these references after it adds the controller.
void Manger6::paint_panels() {
  if (Image* p = Top_panel.get()) p->color = base().top_panel;
  if (Image* p = panel_help.get()) p->color = base().help_panel;
}

void Manger6::build_questions() {
  Node* holder = panel_qus_base.get();
  if (!holder || !pref_panel_qus_stand || !pref_panel_qus) {
    log_error("question segments: the scene has no place for the questions");
    return;
  }
  const size_t n = web.qus.size();
  const int count = n > size_t(question_segments::kPanelsPerColumn) ? 2 : 1;
  for (int c = 0; c < count; ++c) {
    Node& column = engine().instantiate(pref_panel_qus_stand, *holder);
    column.name = "column" + std::to_string(c);
    columns.push_back(column.ref());
  }
  // One column takes the whole width; two share it.
  const float width = holder->rect.size.x;
  const Layout* layout = holder->get<Layout>();
  const float gap = layout ? layout->spacing : 0;
  for (const Ref<Node>& c : columns) c->rect.size.x = count == 1 ? width : (width - gap) / 2;
  for (size_t i = 0; i < n; ++i) {
    Node& column = *columns[i < size_t(question_segments::kPanelsPerColumn) ? 0 : 1];
    Node& panel = engine().instantiate(pref_panel_qus, column);
    panel.name = "qus" + std::to_string(i);
    panel.rect.size.x = column.rect.size.x;
    Panel_qus_item* item = panel.get<Panel_qus_item>();
    if (!item) continue;
    if (ArabicText* t = item->text_qus.get()) t->text = web.qus[i].qus;
    // One "*" for every code unit, as the player's phone would count them.
    if (ArabicText* t = item->text_ans.get()) t->text += std::string(utf16_length(web.qus[i].ans), '*');
    Quss.push_back(item->ref<Panel_qus_item>());
  }
}

void Manger6::build_board() {
  Node* holder = panel_btns_base.get();
  if (!holder || !pref_panel_btns || !pref_btn) {
    log_error("question segments: the scene has no board to build into");
    return;
  }
  int j = web.hh * web.vv - 1;
  for (int r = 0; r < web.hh; ++r) {
    Node& row = engine().instantiate(pref_panel_btns, *holder);
    row.name = "row" + std::to_string(r);
    // The row's segments share its width, none wider than the template makes it.
    const Layout* layout = row.get<Layout>();
    const float gap = layout ? layout->spacing : 0;
    const float share = (row.rect.size.x - gap * float(web.vv - 1)) / float(web.vv);
    for (int c = 0; c < web.vv; ++c) {
      Node& n = engine().instantiate(pref_btn, row);
      n.name = "btn" + std::to_string(btns.size());
      Btn6* b = n.get<Btn6>();
      if (!b) {
        --j;
        continue;
      }
      b->manger = ref<Manger6>();
      b->id = j;
      if (ArabicText* t = b->artext.get()) t->text = web.chars[size_t(j)];
      n.rect.size.x = std::min(n.rect.size.x, share);
      btns.push_back(b->ref<Btn6>());
      // A blank segment can never be tapped.
      if (web.chars[size_t(j)].empty()) {
        if (Image* bg = b->background.get()) bg->set_enabled(false);
        if (Button* button = b->button.get()) button->set_enabled(false);
      }
      --j;
    }
  }
}

// A larger text makes the question cards taller, by what a question of two
// normal lines needs once its lines are larger and so more (the size squared),
// as far as the board leaves room above the bottom bar: the selection line
// and the board move down by what the cards take.
void Manger6::fold_questions() {
  Node* band = panel_qus_base.get();
  Node* board = panel_btns_base.get();
  Text* selection = select_text.get();
  if (!band || !board || !selection || !selection->node().parent() || Quss.empty()) return;
  const ArabicText* first = Quss.front() ? Quss.front()->text_qus.get() : nullptr;
  if (!first) return;
  const float box = first->node().rect.size.y;
  const float scale = text_scale(engine().preferences().text_size());
  const float wanted = box * (scale * scale - 1);
  if (wanted <= 0) return;
  // The board's height from its rows, as its layout will fit it.
  const Layout* rows = board->get<Layout>();
  const Node* row = board->child(0);
  if (!rows || !row) return;
  const float board_height = rows->padding.top + rows->padding.bottom + float(web.hh) * row->rect.size.y +
                             float(std::max(web.hh - 1, 0)) * rows->spacing;
  constexpr float kClearOfBar = 8;
  const float room = (board->rect.pos.y - board_height) - (puzzle_bar::kBarY + puzzle_bar::kBarHeight / 2 + kClearOfBar);
  const size_t cards = std::min(Quss.size(), size_t(question_segments::kPanelsPerColumn));
  const float extra = std::clamp(room / float(cards), 0.0f, wanted);
  if (extra <= 0) return;
  for (const Ref<Panel_qus_item>& q : Quss) {
    if (!q) continue;
    Node& card = q->node();
    card.rect.size.y += extra;
    // The card grows both ways from its middle: the question keeps to its
    // top and takes all the height it gained, the answer keeps to its bottom.
    if (ArabicText* t = q->text_qus.get()) t->node().rect.size.y += extra;
    if (ArabicText* t = q->text_ans.get()) t->node().rect.pos.y -= extra / 2;
    if (Node* mark = q->Panel_Text_ans.get()) mark->rect.pos.y -= extra / 2;
  }
  const float taken = extra * float(cards);
  const float top = band->rect.pos.y + band->rect.size.y / 2;
  band->rect.size.y += taken;
  band->rect.pos.y = top - band->rect.size.y / 2;
  for (const Ref<Node>& c : columns)
    if (c) c->rect.size.y = band->rect.size.y;
  selection->node().parent()->rect.pos.y -= taken;
  board->rect.pos.y -= taken;
}

void Manger6::learn() {
  if (!learning()) return;
  if (LearnManger* overlay = engine().find_one<LearnManger>()) overlay->learn();
}

void Manger6::clickBtn(Btn6& btn) {
  learn();
  selected_btns.push_back(btn.ref<Btn6>());
  printSelectBtns();
}

void Manger6::unClickBtn(Btn6& btn) {
  Btn6* gone = &btn;
  selected_btns.erase(std::remove_if(selected_btns.begin(), selected_btns.end(),
                                     [gone](const Ref<Btn6>& r) { return r.get() == gone; }),
                      selected_btns.end());
  printSelectBtns();
}

std::string Manger6::built_answer() const {
  std::string ans;
  for (const Ref<Btn6>& r : selected_btns)
    if (const Btn6* b = r.get()) ans += b->segment_text();
  return ans;
}

void Manger6::printSelectBtns() {
  Text* line = select_text.get();
  if (line) line->text.clear();
  // The line holds the segments in the order tapped, each after a space, and
  // reads right to left: the first one tapped shows at the right.
  std::string shown;
  for (const Ref<Btn6>& r : selected_btns)
    if (const Btn6* b = r.get()) shown += " " + (b->text ? b->text->text : b->segment_text());
  if (line) line->text = shown;
  show(btn_remove, !selected_btns.empty());
  checkAns(built_answer());
}

void Manger6::removeSelect() {
  if (!takes_input()) return;
  for (const Ref<Btn6>& r : selected_btns)
    if (Btn6* b = r.get()) {
      b->isBtnClicked = false;
      if (Image* bg = b->background.get()) bg->color = Color::white();
      mark::show(b->node(), mark::Kind::wrong);
    }
  selected_btns.clear();
  printSelectBtns();
  play_cue(&SoundsManger::run_false_effect);
}

void Manger6::solve(size_t q, const std::string& shown) {
  web.qus[q].isSolved = true;
  Panel_qus_item* item = q < Quss.size() ? Quss[q].get() : nullptr;
  if (!item) return;
  if (ArabicText* t = item->text_ans.get()) {
    t->text = shown;
    t->color = Color::black();
  }
  show(item->Panel_Text_ans, true);
  mark::show(item->node(), mark::Kind::right);
}

void Manger6::checkAns(const std::string& ans) {
  // Nothing selected spells nothing, whatever a level may hold.
  if (ans.empty()) return;
  for (size_t q = 0; q < web.qus.size(); ++q) {
    if (web.qus[q].isSolved || web.qus[q].ans != ans) continue;
    solve(q, ans);
    if (Text* line = select_text.get()) line->text.clear();
    for (const Ref<Btn6>& r : selected_btns)
      if (Btn6* b = r.get()) {
        b->isBtnClicked = false;
        b->remove_from_board();
      }
    selected_btns.clear();
    play_cue(&SoundsManger::run_true_effect);
    checkWon();
    saveStepData();
    show(btn_remove, false);
  }
}

bool Manger6::any_open() const {
  return std::any_of(web.qus.begin(), web.qus.end(), [](const web_item6::Qus6& q) { return !q.isSolved; });
}

void Manger6::checkWon() {
  if (won_ || any_open()) return;
  won_ = true;
  base().won();
}

void Manger6::useCoins() {
  // Nothing left to help with: nothing is spent.
  if (!takes_input() || !any_open()) return;
  if (CoinsManger::instance) CoinsManger::instance->removeCoins(question_segments::kHelpPrice);
}

void Manger6::useVideo() {
  if (!takes_input() || !any_open()) return;
  if (AdsManger::instance) AdsManger::instance->showVideo();
}

void Manger6::showChar() {
  if (!takes_input()) return;
  for (size_t q = 0; q < web.qus.size(); ++q) {
    web_item6::Qus6& qus = web.qus[q];
    if (qus.isSolved) continue;
    if (!qus.isHintOpen) {
      Panel_qus_item* item = q < Quss.size() ? Quss[q].get() : nullptr;
      if (ArabicText* t = item ? item->text_ans.get() : nullptr) {
        t->text = utf16_prefix(qus.ans, utf16_length(qus.ans) / 2) + "..";
        t->color = base().green;
      }
      qus.isHintOpen = true;
      return;
    }
    // The second help solves the question; its segments stay on the board.
    solve(q, qus.ans);
    checkWon();
    saveStepData();
    return;
  }
}

void Manger6::saveStepData() {
  // Once the step is won the base controller has closed it: its keys are gone
  // and must stay gone (on the last step the frontier does not move on).
  if (won_) return;
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  // One commit for the lot: a question and the segments it used are saved together or not at all.
  store.transaction([&] {
    for (size_t q = 0; q < web.qus.size(); ++q)
      if (web.qus[q].isSolved) store.set_int(saved::key(kQuestionKey, int(q)), 1);
    for (size_t k = 0; k < btns.size(); ++k)
      if (const Btn6* b = at(k); b && !b->on_board()) store.set_int(saved::key(kSegmentKey, int(k)), 1);
  });
}

void Manger6::restoreStepData() {
  Store& store = engine().store();
  if (!playing_frontier(store)) return;
  for (size_t q = 0; q < web.qus.size(); ++q)
    if (store.get_int(saved::key(kQuestionKey, int(q)), 0) == 1) solve(q, web.qus[q].ans);
  for (size_t k = 0; k < btns.size(); ++k)
    if (store.get_int(saved::key(kSegmentKey, int(k)), 0) == 1)
      if (Btn6* b = at(k)) b->remove_from_board();
}

void Manger6::describe(nlohmann::json& out) const {
  Component::describe(out);
  out["selection"] = built_answer();
  out["won"] = won_;
}

}  // namespace game
