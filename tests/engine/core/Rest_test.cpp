// A still screen rests: once a frame has changed nothing and nothing is due,
// the frontend may skip the tree entirely. These check what makes a frame due
// again, and that the update walk kept between frames follows the tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/widgets/Animation.h"
#include "support/TestEngine.h"

using namespace lumo;
using lumo::test::run_frames;

namespace {

// Notes every update it gets, by name, into a shared list.
class Noter : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  bool busy_now = false;
  bool busy() const override { return busy_now; }

 protected:
  void on_update() override { log->push_back(name); }
};

class Quiet : public Component {};  // no update of its own

class RestTest : public ::testing::Test {
 protected:
  Engine engine{test::test_config()};
  std::vector<std::string> updates;
  Node& root = engine.create_root("root");

  Noter& noter(Node& on, std::string name) {
    Noter& n = on.add<Noter>();
    n.log = &updates;
    n.name = std::move(name);
    return n;
  }
  // Two frames: the walks are made again after a change, then the frame settles.
  void settle() { run_frames(engine, 2); }
};

TEST_F(RestTest, ASettledSceneRestsUntilSomethingIsDue) {
  Noter& n = noter(root, "n");
  Node& child = root.add_child("child");
  struct Case {
    const char* what;
    std::function<void()> make_due;
    std::function<void()> undo;  // what the case leaves behind, taken back
  };
  const auto nothing = [] {};
  const Case cases[] = {
      {"a finger held", [&] { engine.input().pointer_down({10, 10}); }, [&] { engine.input().pointer_up({10, 10}); }},
      {"a key", [&] { engine.input().back_key(); }, nothing},
      {"a timer that fires now", [&] { engine.timers().add(n, engine.clock().now, 0, 0, [] {}); }, nothing},
      {"a wait on a condition", [&] { n.start_coroutine([]() -> Co { co_await next_frame(); }()); }, nothing},
      {"a node hidden", [&] { child.set_active(false); }, [&] { child.set_active(true); }},
      {"a node added", [&] { child.add_child("grandchild"); }, nothing},
      {"a node destroyed", [&] { child.child(0)->destroy(); }, nothing},
      {"a component disabled", [&] { n.set_enabled(false); }, [&] { n.set_enabled(true); }},
      {"a busy component", [&] { n.busy_now = true; }, [&] { n.busy_now = false; }},
      {"a scene asked for", [&] { engine.load_scene("nowhere"); }, nothing},
      {"a new screen size", [&] { engine.set_screen_size(engine.screen_size() + Vec2{1, 0}); }, nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settle();
    ASSERT_FALSE(engine.frame_due());
    c.make_due();
    EXPECT_TRUE(engine.frame_due());
    engine.frame(1.0f / 30);
    c.undo();
    settle();
    EXPECT_FALSE(engine.frame_due()) << "it settles again";
  }
}

// A rest lets game time go on without a frame; a timer coming due within the
// time ahead makes a frame due, so that it fires at its time.
TEST_F(RestTest, ARestKeepsGameTimeAndATimerComingDueEndsIt) {
  Noter& n = noter(root, "n");
  int fired = 0;
  n.after(1.0f, [&] { ++fired; });
  settle();  // 2/30 s of the second gone
  EXPECT_FALSE(engine.frame_due(0.5));
  EXPECT_TRUE(engine.frame_due(1.0));
  const size_t updated = updates.size();
  engine.rest(0.85f);
  EXPECT_EQ(updates.size(), updated) << "a rest updates nothing";
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(engine.frame_due(0.1));
  engine.frame(0.1f);
  EXPECT_EQ(fired, 1);
}

TEST_F(RestTest, AnAnimationPlayingKeepsTheFramesComing) {
  Animation& a = root.add<Animation>();
  a.duration = 0.5f;
  settle();
  ASSERT_FALSE(engine.frame_due());
  a.play("pulse");
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(engine.frame_due()) << "frame " << i;
    engine.frame(1.0f / 30);
  }
  run_frames(engine, 30);  // it ends
  EXPECT_FALSE(a.playing());
  settle();
  EXPECT_FALSE(engine.frame_due());
}

// The kept walk is the tree's: parents first, in child order, only what is
// shown, and what is added, moved or shown joins it at the next frame.
TEST_F(RestTest, TheKeptUpdateWalkFollowsTheTree) {
  Node& a = root.add_child("a");
  Node& b = root.add_child("b");
  Node& a1 = a.add_child("a1");
  noter(b, "b");
  noter(a1, "a1");
  noter(a, "a");
  a.add<Quiet>();
  const auto walk = [&] {
    updates.clear();
    engine.frame(1.0f / 30);
    return updates;
  };
  settle();
  EXPECT_EQ(walk(), (std::vector<std::string>{"a", "a1", "b"}));
  a.set_active(false);
  EXPECT_EQ(walk(), (std::vector<std::string>{"b"}));
  a.set_active(true);
  EXPECT_EQ(walk(), (std::vector<std::string>{"a", "a1", "b"}));
  b.set_sibling_index(0);
  EXPECT_EQ(walk(), (std::vector<std::string>{"b", "a", "a1"}));
  a1.set_parent(b);
  EXPECT_EQ(walk(), (std::vector<std::string>{"b", "a1", "a"}));
  noter(root.add_child("c"), "c");
  walk();  // its first frame starts it
  EXPECT_EQ(walk(), (std::vector<std::string>{"b", "a1", "a", "c"}));
  b.destroy();
  walk();
  EXPECT_EQ(walk(), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
