/*
 * Runs short scripts through a ScriptRunner on a test engine and checks three things: the return
 * code (0 for a pass, 1 for a failed line), the message on err, and what the script left in the
 * store, the tree or out. The engine keeps its scene and store from one run_text to the next, so a
 * test can load Demo once and send single lines afterwards. err only grows, so loops over failing
 * lines empty it before each run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include <httplib.h>
#include <sstream>

#include <nlohmann/json.hpp>

#include "demo/DemoScene.h"
#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/Store.h"
#include "support/TestEngine.h"

using namespace lumo;

namespace {

// The runner is built from the engine and both streams, so it stands last: members are built in
// this order and destroyed in reverse.
class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { register_demo_scenes(engine); }
  Engine engine{test::test_config()};
  std::ostringstream out, err;
  ScriptRunner runner{engine, out, err};
};

TEST_F(ScriptTest, DemoScriptPasses) {
  EXPECT_EQ(runner.run_file(LUMO_TEST_DIR "/demo/demo.lumo"), 0) << err.str();
  // parse wants one JSON value and nothing after it, so any other output from the script throws
  // here and fails the test.
  const auto store = nlohmann::json::parse(out.str());
  EXPECT_EQ(store["taps"], 10);
}

TEST_F(ScriptTest, FailedExpectNamesItsLineWhatWasExpectedAndWhatWasFound) {
  EXPECT_EQ(runner.run_file(LUMO_TEST_DIR "/demo/failing.lumo"), 1);
  EXPECT_NE(err.str().find("failing.lumo:4: expected text 'النقرات: 7' at 'Canvas/Count', found 'النقرات: 0'"),
            std::string::npos)
      << err.str();
}

TEST_F(ScriptTest, BadLinesFailClearly) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Each line fails for one reason. Canvas/Panel exists but is hidden, so it gets another message
  // than Canvas/Missing. Label matches count from #0, the one meant when no number is given; #1
  // asks for a second match, which Demo does not have.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"scene Nowhere", "no scene named 'Nowhere'"},
      {"tap Canvas/Missing", "no node at 'Canvas/Missing'"},
      {"tap Canvas/Panel", "not active"},
      {"frames many", "frames needs a count"},
      {"expect store nothing 1", "found no such key"},
      {"expect active Canvas/TapButton false", "active false, found true"},
      {"tap-label Canvas لا شيء", "no widget #0 labelled 'لا شيء' below 'Canvas' (found 0)"},
      {"tap-label Canvas انقر هنا #1", "no widget #1 labelled 'انقر هنا'"},
  };
  ASSERT_EQ(runner.run_text("scene Demo\n"), 0);
  for (const auto& c : cases) {
    // Without this, a message left by an earlier case could satisfy the search below.
    err.str("");
    EXPECT_EQ(runner.run_text(c.line, "t"), 1) << c.line;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << " -> " << err.str();
  }
}

TEST_F(ScriptTest, TapLabelFindsAWidgetByWhatItShows) {
  // The label holds a space and still counts as one argument. The store check shows that the tap
  // reached the button's action, not just that a widget was found.
  EXPECT_EQ(runner.run_text("scene Demo\ntap-label Canvas انقر هنا\nexpect store taps 1\n"), 0) << err.str();
}

TEST_F(ScriptTest, PathsUseNamesAndChildIndicesAndTheTreeDumpShowsWidgets) {
  ASSERT_EQ(runner.run_text("scene Demo\n"), 0);
  // #1 counts children from 0, so this is the Letter below Row's second child.
  Node* second = runner.find("Canvas/Row/#1/Letter");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->parent()->name, "و");
  // A starred name is found at any depth, the first in tree order; a miss is nothing.
  EXPECT_EQ(runner.find("Canvas/*Letter"), runner.find("Canvas/Row/#0/Letter"));
  // A path may go on after a starred name: the search finds the node at any depth, then Letter is
  // looked up below it.
  EXPECT_EQ(runner.find("Canvas/*و/Letter"), second);
  EXPECT_EQ(runner.find("Canvas/*NoSuchNode"), nullptr);
  const auto tree = runner.dump_tree();
  // If no node had the path, the loop would check nothing and pass; the flag turns that into a
  // failure.
  bool saw_button = false;
  for (const auto& n : tree) {
    if (n["path"] != "Canvas/TapButton") continue;
    saw_button = true;
    EXPECT_EQ(n["active"], true);
    // Position, then size: -110 is half of -220 and -35 half of -70, so the rect is centred on its
    // origin.
    EXPECT_EQ(n["rect"], nlohmann::json({-110, -35, 220, 70}));
    EXPECT_EQ(n["widgets"][0]["color"], "#3fa34dff");
    EXPECT_EQ(n["widgets"][1]["interactable"], true);
  }
  EXPECT_TRUE(saw_button);
}

// Numbers a script cannot mean are errors with the file and line, not a
// run of four billion frames or a wrapped coin count.
TEST_F(ScriptTest, NumbersOutOfRangeAreErrorsWithFileAndLine) {
  // Cut to 32 bits, 4294967297 (2^32 + 1) would become 1, and 4294967291 (2^32 - 5) would become
  // -5, both plausible values. -2147483649 is one below the lowest int. The bad line follows
  // "scene Demo", hence the :2 in each message.
  const std::pair<const char*, const char*> cases[] = {
      {"frames 4294967297", "t.lumo:2: frames needs a count from 0 to"},
      {"frames -1", "t.lumo:2: frames needs a count"},
      {"wait nan", "t.lumo:2: wait needs seconds"},
      {"wait inf", "t.lumo:2: wait needs seconds"},
      {"wait -2", "t.lumo:2: wait needs seconds"},
      {"wait 3s", "t.lumo:2: wait needs seconds"},
      {"wait-network nan", "t.lumo:2: wait-network needs seconds from 0 to 600"},
      {"wait-network 601", "t.lumo:2: wait-network needs seconds from 0 to 600"},
      {"set store coins 4294967291", "t.lumo:2: set store coins: 4294967291 is outside"},
      {"set store coins -2147483649", "t.lumo:2: set store coins: -2147483649 is outside"},
      {"set screen 4294967297 896", "t.lumo:2: set screen needs a width and a height from 100 to 8000"},
      {"set screen 414 0", "t.lumo:2: set screen needs a width and a height"},
  };
  for (const auto& [line, message] : cases) {
    err.str("");
    EXPECT_EQ(runner.run_text(std::string("scene Demo\n") + line + "\n", "t.lumo"), 1) << line;
    EXPECT_NE(err.str().find(message), std::string::npos) << line << " -> " << err.str();
  }
  // A refused set must not leave a clipped or wrapped value behind. The lowest int itself is still
  // accepted, which pins the limit from both sides.
  EXPECT_FALSE(engine.store().has("coins"));
  EXPECT_EQ(runner.run_text("set store coins -2147483648\nwait 0.5\n"), 0) << err.str();
  EXPECT_EQ(engine.store().get_int("coins", 0), INT32_MIN);
}

// Headless game time runs far ahead of the clock: the network wait is the
// one that gives a peer real time, and says so when its bound runs out.
TEST_F(ScriptTest, WaitNetworkWaitsInRealTimeUntilNoRequestIsInFlight) {
  httplib::Server peer;
  // Atomic because the server's handler thread reads it while the test thread sets it.
  std::atomic<bool> closing{false};
  peer.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // 12 frames of game time, many times over
    res.set_content("late", "text/plain");
  });
  // Keeps its request in flight until the test sets closing, so the short wait further down is
  // certain to run out.
  peer.Post("/never", [&](const httplib::Request&, httplib::Response& res) {
    while (!closing) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.status = 500;
  });
  const int port = peer.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { peer.listen_after_bind(); });
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  std::string heard;
  engine.http().post_form(base + "/slow", {}, [&](const HttpAnswer& a) { heard = a.body; });
  EXPECT_EQ(runner.run_text("scene Demo\nwait-network 20\n", "t.lumo"), 0) << err.str();
  // The wait returns only after the callback has run, not merely once the peer has answered.
  EXPECT_EQ(heard, "late");
  EXPECT_EQ(engine.http().pending(), 0u);

  engine.http().post_form(base + "/never", {}, [](const HttpAnswer&) {});
  EXPECT_EQ(runner.run_text("wait-network 0.3\n", "t.lumo"), 1);
  EXPECT_NE(err.str().find("t.lumo:1: wait-network: 1 request(s) still in flight after 0.3 s"), std::string::npos)
      << err.str();
  // Must come before stop and join: the handler loops until it sees this, and the server thread
  // does not end while a handler is running. The answer is a 500, yet the wait passes, since it
  // asks only that nothing is in flight.
  closing = true;
  EXPECT_EQ(runner.run_text("wait-network 20\n", "t.lumo"), 0) << err.str();
  peer.stop();
  serving.join();
}

// A stored text or a log line with a byte that is not UTF-8 is dumped with
// a replacement character; the dump stays JSON and the run goes on.
TEST_F(ScriptTest, DumpsReplaceBytesThatAreNotUtf8) {
  // Neither \xff nor \xfe can occur in UTF-8, so each becomes its own U+FFFD, the bytes EF BF BD
  // below. In the log line, \xc3 opens a two-byte character but a space follows: the lone byte is
  // replaced and the space stays.
  ASSERT_EQ(runner.run_text("scene Demo\nset store word ab\xff\xfe\n"), 0) << err.str();
  log_info("bad \xc3 byte");
  ASSERT_EQ(runner.run_text("dump store\ndump log\n"), 0) << err.str();
  // Each >> reads one JSON value and leaves the rest, so the two dumps come back in the order the
  // script made them.
  std::istringstream dumps(out.str());
  nlohmann::json store, log;
  ASSERT_NO_THROW(dumps >> store >> log) << out.str();
  EXPECT_EQ(store["word"], "ab\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(log.back(), "bad \xEF\xBF\xBD byte");
}

// "Active" means active in the tree: a node whose own flag is set but whose
// parent is hidden is not there for the player, nor for a tap.
TEST_F(ScriptTest, ActiveAndTapGoByTheTreeNotTheNodesOwnFlag) {
  ASSERT_EQ(runner.run_text("scene Demo\n"), 0);
  Node& hidden = *runner.find("Canvas/Panel");
  Node& button = hidden.add_child("Button");
  button.rect.size = {100, 60};
  button.add<Image>();
  int taps = 0;
  button.add<Button>().add_action([&taps] { ++taps; });
  // The case under test: the button's own flag is set and its parent's is not. If either differed,
  // the refusals below would prove nothing.
  ASSERT_TRUE(button.active_self());
  ASSERT_FALSE(hidden.active_self());

  EXPECT_EQ(runner.run_text("expect active Canvas/Panel/Button false\nexpect active Canvas/Panel/Text false\n"), 0)
      << err.str();
  const std::pair<const char*, const char*> refused[] = {
      {"expect active Canvas/Panel/Button true", "expected 'Canvas/Panel/Button' active true, found false"},
      {"expect active Canvas/Panel/Text true", "active true, found false"},
      {"tap Canvas/Panel/Button", "node 'Canvas/Panel/Button' is not active"},
      {"press Canvas/Panel/Button", "is not active"},
  };
  for (const auto& [line, message] : refused) {
    err.str("");
    EXPECT_EQ(runner.run_text(line, "t"), 1) << line;
    EXPECT_NE(err.str().find(message), std::string::npos) << line << " -> " << err.str();
  }
  // The refused tap and press must not have run the action before reporting their error.
  EXPECT_EQ(taps, 0);

  // Only the parent's flag changes, so the tap that now works shows that the parent alone had been
  // the obstacle.
  hidden.set_active(true);
  EXPECT_EQ(runner.run_text("expect active Canvas/Panel/Button true\ntap Canvas/Panel/Button\n"), 0) << err.str();
  EXPECT_EQ(taps, 1);
}

}  // namespace
