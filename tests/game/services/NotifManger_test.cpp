/*
 * Tests reminder scheduling at two levels. The fixture tests enter the menu scene and inspect what
 * reaches a notifications object swapped into the engine, while the plain tests drive that object
 * directly and check what it leaves on disk by opening the same file with another instance. Except
 * in the last test, which runs the built program twice as a separate process, the clock is
 * replaced, so fire times can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/services/FileNotifications.h"
#include "game/Game.h"
#include "game/services/NotifManger.h"
#include "game/shell/SavedState.h"
#include "support/GameFixture.h"

using namespace lumo;
namespace fs = std::filesystem;

namespace {

// Clock readings and fire times are in seconds, so 30 * kHour is 108000.
constexpr int64_t kHour = 3600;

// Wipes what an earlier run left behind. Each test needs its own name, or one would delete
// another's files.
fs::path fresh_dir(const std::string& name) {
  const fs::path dir = fs::path(LUMO_BINARY_DIR) / "test-data" / ("reminders-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

class NotifMangerTest : public test::GameFixture {
 protected:
  void SetUp() override {
    game::register_game(engine);
    GameFixture::SetUp();
    // No path is given here; these tests look at the object itself rather than at a file.
    auto n = std::make_unique<FileNotifications>(std::nullopt);
    // Reads the field at each call, so a test moves time on just by changing now.
    n->clock = [this] { return now; };
    // The plain pointer is taken before the move, since the engine owns the object afterwards.
    notes = n.get();
    engine.set_notifications(std::move(n));
  }
  int64_t now = 1'800'000'000;
  FileNotifications* notes = nullptr;
};

TEST_F(NotifMangerTest, TheMenuSchedulesTheChannelAndTwoRemindersWordForWord) {
  run("scene Main");
  const std::string name = engine.app().display_name();
  ASSERT_EQ(notes->channels().size(), 1u);
  const NotificationChannel c = notes->channels()[0];
  EXPECT_EQ(c.id, "channel_id");
  EXPECT_EQ(c.name, name);
  EXPECT_EQ(c.importance, 3);
  EXPECT_EQ(c.description, engine.app().publisher_name());

  const auto pending = notes->pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].id, 1);
  // The match is exact, including the two spaces in the middle of this text and the leading space
  // of the second one.
  EXPECT_EQ(pending[0].text, "\u0647\u0646\u0627\u0643 \u0627\u0644\u0639\u062f\u064a\u062f \u0645\u0646 "
                             "\u0627\u0644\u0645\u0631\u0627\u062d\u0644  \u0628\u0627\u0646\u062a\u0638\u0627\u0631\u0643");
  // With the fixture's clock this is 1,800,108,000; the second reminder, at 90 hours, is due at
  // 1,800,324,000.
  EXPECT_EQ(pending[0].fire_at, now + 30 * kHour);
  EXPECT_EQ(pending[1].id, 2);
  EXPECT_EQ(pending[1].text, " \u0627\u0634\u062a\u0642\u0646\u0627 \u0644\u0643 \u0641\u064a \u0644\u0639\u0628\u0629 " + name);
  EXPECT_EQ(pending[1].fire_at, now + 90 * kHour);
  for (const Reminder& r : pending) {
    EXPECT_EQ(r.title, name);
    EXPECT_EQ(r.channel, "channel_id");
  }
}

TEST_F(NotifMangerTest, EnteringTheMenuAgainMovesBothRemindersOn) {
  run("scene Main");
  now += 40;
  // Passing through another scene makes the menu start again. Its reminders reuse ids 1 and 2, so
  // they replace the old ones and fire 40 seconds later instead of piling up to four.
  run("scene Map\nscene Main");
  const auto pending = notes->pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].fire_at, now + 30 * kHour);
  EXPECT_EQ(pending[1].fire_at, now + 90 * kHour);
  EXPECT_EQ(notes->channels().size(), 1u);
}

TEST_F(NotifMangerTest, OnlyTheAndroidBuildSchedules) {
  for (const char* platform : {"ios", "osx"}) {
    // Set before the scene runs, because entering the menu is what schedules.
    engine.app().set_platform(platform);
    run("scene Main");
    EXPECT_TRUE(notes->pending().empty()) << platform;
    EXPECT_TRUE(notes->channels().empty()) << platform;
  }
}

// The reminders live in their own file: the step wipe leaves them, a new run
// reads them back, and `lumo --reminders` lists them.
TEST(Reminders, KeptInTheDataFolderOutsideTheSavedGame) {
  const fs::path dir = fresh_dir("file");
  const int64_t start = 1'800'000'000;
  {
    FileNotifications n(dir / FileNotifications::file_name);
    n.clock = [&] { return start; };
    n.register_channel({"channel_id", "Lumo", 3, "Lumo Studio"});
    n.schedule({1, "channel_id", "Lumo", "first", start + 30 * kHour});
    n.schedule({2, "channel_id", "Lumo", "second", start + 90 * kHour});
    // Same id as the first reminder, so it takes its place: two stay pending, and id 1 now fires
    // at 31 hours.
    n.schedule({1, "channel_id", "Lumo", "first again", start + 31 * kHour});
    n.register_channel({"channel_id", "Renamed", 4, ""});  // changes nothing
  }
  FileNotifications again(dir / FileNotifications::file_name);
  const auto pending = again.pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].text, "first again");
  EXPECT_EQ(pending[0].fire_at, start + 31 * kHour);
  EXPECT_EQ(pending[1].id, 2);
  ASSERT_EQ(again.channels().size(), 1u);
  EXPECT_EQ(again.channels()[0].name, "Lumo");
  // Due reminders go to the desktop's notifier and leave.
  std::vector<std::string> shown;
  again.notifier = [&](const Reminder& r) { shown.push_back(r.title + ": " + r.text); };
  // Between the two fire times: 31 hours is past and 90 is still ahead, so one tick delivers id 1
  // alone.
  again.clock = [&] { return start + 32 * kHour; };
  again.tick();
  EXPECT_EQ(shown, std::vector<std::string>{"Lumo: first again"});
  ASSERT_EQ(again.pending().size(), 1u);
  EXPECT_EQ(again.pending()[0].id, 2);
  // A new instance reads the file, which shows that the delivery was saved too and the reminder
  // won't be shown again after a restart.
  EXPECT_EQ(FileNotifications(dir / FileNotifications::file_name).pending().size(), 1u);
}

// In the game's frame loop a frame's changes are written together at the
// next tick (after the first frame is shown); whatever still waits is
// written when the notifications go away, so no reminder is lost.
TEST(Reminders, InAFrameLoopChangesWaitForTheNextTick) {
  const fs::path dir = fresh_dir("ticked");
  const fs::path file = dir / FileNotifications::file_name;
  const int64_t start = 1'800'000'000;
  // Opens a new instance at each call, so it counts what is on disk and not what n still holds in
  // memory.
  auto read_back = [&] { return FileNotifications(file).pending().size(); };
  {
    FileNotifications n(file);
    n.clock = [&] { return start; };
    // The first tick is what starts the waiting. Without it a change is written at once, as the
    // damaged-file test relies on.
    n.tick();
    n.register_channel({"channel_id", "Lumo", 3, "Lumo Studio"});
    n.schedule({1, "channel_id", "Lumo", "first", start + 30 * kHour});
    n.schedule({2, "channel_id", "Lumo", "second", start + 90 * kHour});
    EXPECT_FALSE(fs::exists(file));
    n.tick();
    EXPECT_EQ(read_back(), 2u);
    EXPECT_EQ(FileNotifications(file).channels().size(), 1u);
    n.schedule({3, "channel_id", "Lumo", "third", start + 99 * kHour});
    // Still two, as the third reminder waits in memory; leaving the block destroys n, which writes
    // it.
    EXPECT_EQ(read_back(), 2u);
  }
  EXPECT_EQ(read_back(), 3u);
}

TEST(Reminders, ADamagedFileStartsEmpty) {
  const fs::path dir = fresh_dir("damaged");
  // Text that isn't JSON, an id of the wrong type and a channel name of the wrong type. One bad
  // field is enough to drop the whole content.
  for (const char* text : {"not json", R"({"channels": [], "reminders": [{"id": "one", "fire_at": 5}]})",
                           R"({"channels": [{"id": "c", "name": 7}], "reminders": []})"}) {
    SCOPED_TRACE(text);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // constructor reads it.
    std::ofstream(dir / FileNotifications::file_name) << text;
    FileNotifications n(dir / FileNotifications::file_name);
    EXPECT_TRUE(n.pending().empty());
    EXPECT_TRUE(n.channels().empty());
    n.schedule({1, "c", "t", "x", 10});
    // A damaged file doesn't block later saves: the new reminder replaces its content without a
    // tick.
    EXPECT_EQ(FileNotifications(dir / FileNotifications::file_name).pending().size(), 1u);
  }
}

// Times and ids the listing cannot show are left out with a log line; the
// reminders that fit are listed with their real dates and ids.
TEST(Reminders, NumbersThatDoNotFitAreLeftOutOfTheList) {
  const fs::path dir = fresh_dir("extremes");
  // The first three times are the two ends of the signed 64-bit range and the unsigned maximum.
  // Cut to 32 bits, the ids 4294967297 and -4294967297 would pass for 1 and -1, so they must be
  // refused rather than narrowed. The last two entries sit on the accepted side, one with the
  // largest 32-bit id and the last second of year 9999.
  std::ofstream(dir / FileNotifications::file_name) << R"({"channels": [], "reminders": [
      {"id": 1, "fire_at": 9223372036854775807}, {"id": 2, "fire_at": -9223372036854775808},
      {"id": 3, "fire_at": 18446744073709551615}, {"id": 4294967297, "fire_at": 100},
      {"id": -4294967297, "fire_at": 100}, {"id": 2147483647, "fire_at": 253402300799},
      {"id": 7, "fire_at": 0}]})";
  FileNotifications n(dir / FileNotifications::file_name);
  // With the clock at zero the hours follow from the fire time alone: 253402300799 / 3600 rounds
  // to 70389528.0.
  n.clock = [] { return int64_t(0); };
  std::ostringstream out;
  n.list(out);
  EXPECT_EQ(out.str(),
            "7  1970-01-01T00:00:00Z  (in 0.0 h)  []  : \n"
            "2147483647  9999-12-31T23:59:59Z  (in 70389528.0 h)  []  : \n");
  EXPECT_TRUE(Log::get().contains("a reminder's fire time 9223372036854775807 is out of range"));
  EXPECT_TRUE(Log::get().contains("a reminder's id 4294967297 is out of range"));
}

TEST(Reminders, TheProgramListsThemAfterAStart) {
  const fs::path dir = fresh_dir("program");
  const fs::path lumo = fs::path(LUMO_BINARY_DIR) / "app" / "lumo";
  // The quotes keep a folder path with spaces as one shell argument.
  const std::string dd = " --data-dir '" + dir.string() + "'";
  // Waits for the first run to end, so its reminders are on disk before the second process lists
  // them.
  ASSERT_EQ(std::system((lumo.string() + " --headless --fresh --frames 3" + dd + " >/dev/null 2>&1").c_str()), 0);
  FILE* p = popen((lumo.string() + " --reminders" + dd).c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0);
  EXPECT_NE(out.find("1  "), std::string::npos) << out;
  // The real clock runs here. One decimal place still gives 30.0 as long as the listing follows
  // within about three minutes.
  EXPECT_NE(out.find("(in 30.0 h)"), std::string::npos) << out;
  EXPECT_NE(out.find("(in 90.0 h)"), std::string::npos) << out;
  EXPECT_NE(out.find(game::NotifManger::first_text), std::string::npos) << out;
}

}  // namespace
