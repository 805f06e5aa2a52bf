/*
 * Checks the order of a component's lifecycle calls, when a destroyed node really goes, and which
 * objects outlive a scene. Recorder components append to one list shared by the whole program run,
 * and tests compare that list whole with an expected sequence, so a missing, extra or misplaced
 * call fails. Scenes are registered as builder functions, loaded by name, and looked at after some
 * frames have run. The Keeper tests also rely on a static instance pointer that must be null again
 * once its engine has gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SingleInstance.h"
#include "support/TestEngine.h"

using namespace lumo;
using lumo::test::run_frames;

namespace {

std::vector<std::string> calls;

// Records every lifecycle call under its node's name.
class Recorder : public Component {
 public:
  void on_create() override { calls.push_back(node().name + ".create"); }
  void on_enable() override { calls.push_back(node().name + ".enable"); }
  void on_start() override { calls.push_back(node().name + ".start"); }
  void on_update() override {
    // Only the first update is written down, so an expected list does not depend on how many
    // frames ran. The counter goes on, and a test that sets it back to 0 makes the next update
    // show up again.
    if (updates++ == 0) calls.push_back(node().name + ".update");
  }
  void on_disable() override { calls.push_back(node().name + ".disable"); }
  void on_destroy() override { calls.push_back(node().name + ".destroy"); }
  int updates = 0;
};

// Finds, when it starts, a component that the scene builds after it.
class Finder : public Component {
 public:
  // The search succeeds only if the Recorder already exists. In the scene below the Finder is
  // added first, so a start called straight from add() would find nothing.
  void on_start() override { found_later = engine().find_one<Recorder>() != nullptr; }
  bool found_later = false;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The list outlives the fixture, and an engine torn down at the end of one test can still write
  // to it. Clearing it here, not after a test, keeps such late calls out of the next comparison.
  void SetUp() override { calls.clear(); }
  Engine engine{test::test_config()};
};

TEST_F(LifecycleTest, CallsComeInTreeOrderAndStartWaitsForTheWholeScene) {
  Finder* finder = nullptr;
  engine.register_scene("S", [&](Engine& e) {
    Node& root = e.create_root("root");
    finder = &root.add<Finder>();
    root.add<Recorder>();
    Node& child = root.add_child("child");
    child.add<Recorder>();
  });
  engine.load_scene("S");
  run_frames(engine, 2);
  ASSERT_NE(finder, nullptr);
  EXPECT_TRUE(finder->found_later);
  // Create and enable come as each component is added, so the root's pair stands before the
  // child's. No start comes before the last enable, because starts wait until the builder has
  // finished. Two frames ran, yet each update appears once.
  const std::vector<std::string> built{"root.create", "root.enable", "child.create", "child.enable",
                                       "child.start", "root.start",  "root.update",  "child.update"};
  EXPECT_EQ(calls, built);

  calls.clear();
  // An empty scene adds no calls of its own, so what is recorded from here on is the teardown of
  // the old one.
  engine.register_scene("Empty", [](Engine&) {});
  engine.load_scene("Empty");
  run_frames(engine, 1);
  // Teardown goes from the bottom up, and one node's disable and destroy stay together: the child
  // is finished with before the root is disabled.
  const std::vector<std::string> gone{"child.disable", "child.destroy", "root.disable", "root.destroy"};
  EXPECT_EQ(calls, gone);
  EXPECT_EQ(engine.active_scene(), "Empty");
}

TEST_F(LifecycleTest, DeactivatingAndReactivatingCallsDisableAndEnableOnlyOnce) {
  Node& root = engine.create_root("root");
  Node& child = root.add_child("child");
  child.add<Recorder>();
  run_frames(engine, 1);
  calls.clear();
  root.set_active(false);
  child.set_active(false);  // already inactive in the tree: no second call
  // The child's own flag is on again, but its parent is still inactive, so nothing is called yet.
  // The enable comes from the root's activation on the next line. No frame runs in between: these
  // calls are made at once, not deferred.
  child.set_active(true);
  root.set_active(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"child.disable", "child.enable"}));
}

// Destroys a node during its update; the node stays addressable until the
// end of the frame, gets no further updates, and goes exactly once.
class Destroyer : public Component {
 public:
  // Empty until the test sets it, so the first frame, which only starts things, destroys nothing.
  Ref<Node> victim;
  void on_update() override {
    if (Node* v = victim.get()) {
      v->destroy();
      // Asking twice must not tear the node down twice; the test's expected list holds each call
      // once.
      v->destroy();
      // A parent that is still set shows that the node is not only alive but still in the tree.
      still_there = victim.get() != nullptr && v->parent() != nullptr;
    }
  }
  bool still_there = false;
};

TEST_F(LifecycleTest, DestructionDuringTheUpdateWalkIsDeferredToTheEndOfTheFrame) {
  Node& root = engine.create_root("root");
  // Added before the victim, so in child order this update runs first and the victim's own would
  // follow in the same frame.
  auto& destroyer = root.add_child("a").add<Destroyer>();
  Node& victim = root.add_child("victim");
  auto& rec = victim.add<Recorder>();
  victim.add_child("grandchild").add<Recorder>();
  run_frames(engine, 1);  // starts everything, first updates
  // With the counter at 0, an update reaching the victim after its destruction would write
  // "victim.update" and break the comparison below.
  rec.updates = 0;
  calls.clear();
  destroyer.victim = victim.ref();
  Ref<Node> handle = victim.ref();
  // After this frame `victim` and `rec` must not be used any more; only the handle may be asked.
  run_frames(engine, 1);
  EXPECT_TRUE(destroyer.still_there);
  EXPECT_FALSE(handle);  // gone after the frame, and the handle knows it
  EXPECT_EQ(root.child_count(), 1u);
  EXPECT_EQ(calls, (std::vector<std::string>{"grandchild.disable", "grandchild.destroy", "victim.disable",
                                             "victim.destroy"}));
}

TEST_F(LifecycleTest, ChangingAChildListDuringAGuardedWalkIsRefused) {
  Node& root = engine.create_root("root");
  root.add_child("a");
#ifdef NDEBUG
  {
    // A build without asserts reports the change in the log and carries on, so the message can be
    // read after the guard has gone.
    Node::WalkGuard guard(root);
    root.add_child("b");
  }
  EXPECT_TRUE(Log::get().contains("while the children of 'root' are walked"));
#else
  // With asserts on, the change ends the process. The statement runs in a child process, so this
  // test's own tree stays as it was, and "walked" must appear in what the child prints to stderr.
  EXPECT_DEATH(
      {
        Node::WalkGuard guard(root);
        root.add_child("b");
      },
      "walked");
#endif
}

class Keeper : public SingleInstance<Keeper> {
 public:
  void on_create() override {
    // The first Keeper gets true and becomes `instance`. One built by a later scene finds the
    // place taken and goes at the end of its first frame.
    claimed = claim();
    ++created;
  }
  bool claimed = false;
  static inline int created = 0;
};

TEST_F(LifecycleTest, KeptAliveSingleInstanceSurvivesTwoLoadsAndDuplicatesDestroyThemselves) {
  int builds = 0;
  // Both scenes build a keeper, so each load after the first makes a duplicate. Only this builder
  // counts its runs: the first load and the loop's second round give 2.
  engine.register_scene("Main", [&](Engine& e) {
    ++builds;
    e.create_root("keeper").add<Keeper>();
    e.create_root("scenery");
  });
  engine.register_scene("Map", [&](Engine& e) {
    e.create_root("keeper").add<Keeper>();
    e.create_root("map");
  });
  engine.load_scene("Main");
  run_frames(engine, 2);
  Keeper* first = Keeper::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->claimed);

  for (const char* scene : {"Map", "Main"}) {
    engine.load_scene(scene);
    // The duplicate is still there during the first of these frames, so the roots are counted
    // after the second.
    run_frames(engine, 2);
    EXPECT_EQ(Keeper::instance, first) << scene;
    EXPECT_EQ(engine.find_one<Keeper>(), first) << scene;
    int keepers = 0;
    for (const auto& r : engine.roots()) keepers += r->name == "keeper";
    EXPECT_EQ(keepers, 1) << "the duplicate went at the end of its first frame in " << scene;
  }
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine.active_scene(), "Main");
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneLogsAndStays) {
  engine.register_scene("A", [](Engine& e) { e.create_root("a"); });
  engine.load_scene("A");
  run_frames(engine, 1);
  engine.load_scene("Nowhere");
  run_frames(engine, 1);
  EXPECT_EQ(engine.active_scene(), "A");
  // The old scene's root is still there: a failed load tears nothing down.
  EXPECT_EQ(engine.roots().size(), 1u);
  EXPECT_TRUE(Log::get().contains("no scene named 'Nowhere'"));
}

}  // namespace

namespace {

// Looks, as it is disabled, for the kept-alive Keeper it needs to tear down.
class SceneTeardown : public Component {
 public:
  // Static, because the component and its engine are gone by the time the test reads it.
  static inline bool saw_keeper = false;
  void on_disable() override { saw_keeper = Keeper::instance != nullptr; }
};

TEST(Lifecycle, EndingTheRunTearsTheSceneDownBeforeTheKeptAliveObjects) {
  SceneTeardown::saw_keeper = false;
  {
    // The closing brace destroys this engine, and that is the teardown under test. The fixture's
    // engine would live until after the checks.
    Engine own{test::test_config()};  // a run of its own, ended here as closing the window ends one
    own.register_scene("S", [](Engine& e) {
      // Built before the scene's own root, so a teardown in plain creation order would remove the
      // keeper first and leave `saw_keeper` false.
      e.create_root("keeper").add<Keeper>();
      e.create_root("scene").add<SceneTeardown>();
    });
    own.load_scene("S");
    run_frames(own, 2);
  }
  EXPECT_TRUE(SceneTeardown::saw_keeper) << "the scene's teardown ran after the kept-alive objects had gone";
  // The pointer must not outlast its engine, or a Keeper in a later one would find the place
  // taken.
  EXPECT_EQ(Keeper::instance, nullptr);
}

}  // namespace
