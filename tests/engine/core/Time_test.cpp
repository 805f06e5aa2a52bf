/*
 * Checks on which frame coroutine waits and timers resume, and how long the engine may sleep
 * before the next one. Time moves only as frames are run, 1/30 s each with run_frames, so a delay
 * in seconds can be checked as an exact frame count. The Waiter's coroutines leave frame numbers
 * in `marks` or a value in `got`, and the tests read these between runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "support/TestEngine.h"

using namespace lumo;
using lumo::test::run_frames;

namespace {

class Waiter : public Component {
 public:
  std::vector<std::pair<const char*, uint64_t>> marks;  // what happened on which frame
  // Shared by the test, which sets the value, and the coroutine that waits for it.
  std::shared_ptr<Async<int>> answer = std::make_shared<Async<int>>();
  int got = 0;

  Co three_seconds() {
    co_await seconds(3);
    marks.push_back({"3s", engine().clock().frame});
  }
  Co end_then_next() {
    co_await end_of_frame();
    marks.push_back({"end", engine().clock().frame});
    co_await next_frame();
    marks.push_back({"next", engine().clock().frame});
  }
  Co wait_answer() {
    got = co_await wait_for<int>(answer);
  }
  void on_update() override { updated_on = engine().clock().frame; }
  uint64_t updated_on = 0;
};

class TimeTest : public ::testing::Test {
 protected:
  Engine engine{test::test_config()};
  // Declared after the engine because its initializer uses it. The reference is good only until
  // the node is destroyed.
  Waiter& waiter = engine.create_root("w").add<Waiter>();
};

TEST_F(TimeTest, SecondsCountFrameTimeNotWallTime) {
  waiter.start_coroutine(waiter.three_seconds());
  // 89 frames are about 2.967 s, one step short of the delay.
  run_frames(engine, 89);
  EXPECT_TRUE(waiter.marks.empty());
  run_frames(engine, 1);  // frame 90 at 1/30 s is exactly 3 s
  ASSERT_EQ(waiter.marks.size(), 1u);
  EXPECT_EQ(waiter.marks[0].second, 90u);
  // A long frame counts for its whole length.
  waiter.start_coroutine(waiter.three_seconds());
  engine.frame(3.5f);
  EXPECT_EQ(waiter.marks.size(), 2u);
}

TEST_F(TimeTest, EndOfFrameRunsAfterTheUpdatesOfThatFrame) {
  run_frames(engine, 1);
  waiter.start_coroutine(waiter.end_then_next());
  run_frames(engine, 1);
  ASSERT_EQ(waiter.marks.size(), 1u);
  // Equal numbers show that the wait ended within the very frame that ran, not in the one after
  // it.
  EXPECT_EQ(waiter.marks[0].second, waiter.updated_on);
  run_frames(engine, 1);
  ASSERT_EQ(waiter.marks.size(), 2u);
  // A next_frame() asked for at the end of a frame resumes in the following one, not again in the
  // same.
  EXPECT_EQ(waiter.marks[1].second, waiter.marks[0].second + 1);
}

TEST_F(TimeTest, WaitingForAnAnswerResumesWithIt) {
  waiter.start_coroutine(waiter.wait_answer());
  run_frames(engine, 5);
  EXPECT_EQ(waiter.got, 0);
  waiter.answer->set(42);
  // One frame is enough to hand over the answer, and the finished coroutine then no longer counts
  // as running.
  run_frames(engine, 1);
  EXPECT_EQ(waiter.got, 42);
  EXPECT_EQ(engine.coroutines().running(), 0u);
}

TEST_F(TimeTest, CoroutineStopsWhenItsOwnerIsDestroyed) {
  waiter.start_coroutine(waiter.three_seconds());
  // One second of the three has gone. The 100 frames after the destruction run past the delay's
  // end, where a coroutine still alive would write into a Waiter that is gone.
  run_frames(engine, 30);
  waiter.node().destroy();
  run_frames(engine, 100);
  EXPECT_EQ(engine.coroutines().running(), 0u);
  EXPECT_EQ(engine.roots().size(), 0u);
}

TEST_F(TimeTest, RepeatingTimerFirstCallsAfterDelayThenEveryPeriodUntilCancelled) {
  std::vector<uint64_t> fired;
  uint64_t id = waiter.repeat(5, 5, [&] { fired.push_back(engine.clock().frame); });
  run_frames(engine, 330);  // 11 s
  // 5 s are 150 frames, so calls come at 150 and 300; the next would be at 450, beyond the 330 run
  // here.
  EXPECT_EQ(fired, (std::vector<uint64_t>{150, 300}));
  engine.timers().cancel(id);
  EXPECT_FALSE(engine.timers().pending(id));
  // Runs on to frame 630, past 450 and 600, where an uncancelled timer would have fired twice
  // more.
  run_frames(engine, 300);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimeTest, TimerCancellingAllOfItsOwnerFromInsideItsOwnCallFiresOnce) {
  int paid = 0;
  // All three timers come due on frame 150. The first to fire cancels the other two, although they
  // are due in the same frame, and itself, although it repeats.
  for (int tap = 0; tap < 3; ++tap)
    waiter.repeat(5, 5, [&] {
      ++paid;
      waiter.cancel_timers();
    });
  run_frames(engine, 600);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(engine.timers().count(), 0u);
}

}  // namespace

// How long a still screen may sleep: until the nearest delay ends or timer
// fires, whichever comes first; waits on a condition are not counted.
TEST_F(TimeTest, TheNextWakeIsTheNearestDelayOrTimer) {
  EXPECT_DOUBLE_EQ(engine.seconds_to_next_wake(1.0), 1.0);  // nothing waits on the clock
  waiter.start_coroutine(waiter.wait_answer());
  waiter.start_coroutine(waiter.end_then_next());
  run_frames(engine, 1);
  // The argument is the longest sleep allowed and comes back when nothing on the clock ends
  // sooner. The two coroutines wait for an answer and for a frame, so they do not shorten it.
  EXPECT_DOUBLE_EQ(engine.seconds_to_next_wake(1.0), 1.0);
  waiter.start_coroutine(waiter.three_seconds());
  run_frames(engine, 1);  // the delay starts counting in this frame
  EXPECT_NEAR(engine.seconds_to_next_wake(10.0), 3.0 - 1.0 / 30, 1e-6);
  engine.timers().add(waiter, engine.clock().now, 0.5, 0, [] {});
  EXPECT_NEAR(engine.seconds_to_next_wake(10.0), 0.5, 1e-6);
  run_frames(engine, 30);  // the timer fired; the delay is what is left
  // 30 frames took 1 s off the 3 - 1/30 s that were left.
  EXPECT_NEAR(engine.seconds_to_next_wake(10.0), 2.0 - 1.0 / 30, 1e-6);
  // Two more seconds outlast the remaining 1.967 s, so the full limit comes back.
  run_frames(engine, 60);
  EXPECT_DOUBLE_EQ(engine.seconds_to_next_wake(1.0), 1.0);
}
