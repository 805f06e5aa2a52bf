// The reading text of every type that has one (the crossword's clue, the
// segments' questions, the sorting and ordering question), in a step as it
// ships: at the largest text size it is laid out near one and a half times
// its normal size, not fitted back down into a box that did not grow, and
// its box stays clear of what stands around it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/app/Preferences.h"
#include "engine/render/DisplayList.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Text.h"
#include "game/Game.h"
#include "support/GameFixture.h"
#include "support/RenderProbe.h"

using namespace lumo;

namespace {

struct Reading {
  int step;
  const char* scene;
  const char* label;                    // below the scene's root
  const char* box;                      // what must stay clear: the label's box, or its card
  std::vector<const char*> neighbours;  // below the scene's root
};

std::ostream& operator<<(std::ostream& os, const Reading& r) { return os << r.scene << "/" << r.label; }

const Reading kReadings[] = {
    {21, "Game1", "*txt_hint", "*txt_hint", {"*well", "*panel_img", "board"}},
    // The first card's question, against its answer and the cards around it;
    // the column's last card, against the selection line and the board.
    {25, "Game6", "*qus0/text_qus", "*qus0/text_qus", {"*qus0/text_ans", "*qus1", "*qus3", "Top_panel"}},
    {25, "Game6", "*qus2/text_qus", "*qus2", {"selection", "panel_btns_base"}},
    // The most rows a board has: the cards grow only as far as it leaves room.
    {97, "Game6", "*qus0/text_qus", "*qus0/text_qus", {"*qus0/text_ans", "*qus1", "*qus3", "Top_panel"}},
    {97, "Game6", "*qus2/text_qus", "*qus2", {"selection", "panel_btns_base"}},
    {26, "Game7", "text_qus", "text_qus", {"Top_panel", "panel_hint", "btn_hint", "Panel_parks"}},
    {24, "Game8", "text_qus", "text_qus", {"Top_panel", "panel_hint", "btn_hint", "panel_park", "panel_items"}},
};

class LargerTextTest : public test::GameFixture, public ::testing::WithParamInterface<Reading> {
 protected:
  void SetUp() override {
    game::register_game(engine);
    GameFixture::SetUp();
  }
  // Plays into the step at `size`, with the clue shown where there is one.
  void open(TextSize size) {
    const Reading& r = GetParam();
    engine.preferences().set_text_size(size);
    run("scene Main\nset store coins 500\nset store step " + std::to_string(r.step) +
        "\ntap Main/Menu/Play\nframes 1\ntap Map/Scroll/parent_btns/btn" + std::to_string(r.step) +
        "\nwait 3\nframes 2\nexpect scene " + r.scene);
    if (std::string(r.scene) == "Game1") {
      run("key left\nframes 10");
      if (const Node* buy = runner.find("Game1/*btn_hint"); buy && buy->active_in_tree()) run("tap Game1/*btn_hint");
    }
    run("frames 30");
  }
  Node& node(const char* path) {
    Node* n = runner.find(std::string(GetParam().scene) + "/" + path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
  }
  // The size the label's text is drawn at, in pixels, after any fitting.
  double laid_out(const Text& t) {
    const DisplayList& list = renderer.build(engine, int(engine.screen_size().x), int(engine.screen_size().y));
    for (const DrawItem& item : list.items)
      if (const auto* label = std::get_if<LabelItem>(&item); label && label->style.text == t.text) return label->style.size;
    ADD_FAILURE() << "the label is not drawn: " << t.text;
    return 0;
  }
  double laid_out(const char* path) {
    Text* t = node(path).get<Text>();
    EXPECT_NE(t, nullptr) << path;
    return t ? laid_out(*t) : 0;
  }

  Renderer renderer;
};

TEST_P(LargerTextTest, TheReadingTextGrowsAndItsBoxStaysClear) {
  const Reading& r = GetParam();
  open(TextSize::normal);
  const double normal = laid_out(r.label);
  ASSERT_GT(normal, 0);
  run("scene Map\nframes 2");
  open(TextSize::larger);
  EXPECT_GE(laid_out(r.label) / normal, 1.4) << "fitted back into a box that did not grow";
  const WorldRect box = node(r.box).world_rect();
  for (const char* n : r.neighbours) EXPECT_FALSE(box.overlaps(node(n).world_rect())) << "runs into " << n;
}

INSTANTIATE_TEST_SUITE_P(EveryType, LargerTextTest, ::testing::ValuesIn(kReadings));

}  // namespace
