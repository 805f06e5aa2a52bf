#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/Log.h"
#include "engine/app/Settings.h"
#include "engine/net/Http.h"
#include "engine/widgets/InputField.h"
#include "game/Game.h"
#include "game/services/CoinsCode.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/SavedState.h"
#include "support/GameFixture.h"
#include "support/GiftServerProcess.h"
#include "support/ServiceTestHelpers.h"

using namespace lumo;
using game::CoinsCode;
using game::CoinsManger;
namespace fs = std::filesystem;

namespace {

EngineConfig gift_config() {
  EngineConfig c = test::test_config();
  // Short waits, and a cap that a padded answer passes.
  c.setting_flags = {{"http.connect_timeout_ms", "1000"},
                     {"http.total_timeout_ms", "1500"},
                     {"http.max_answer_bytes", "4096"}};
  return c;
}

class CoinsCodeTest : public test::GameFixture {
 protected:
  CoinsCodeTest() : GameFixture(gift_config()) {}
  static void SetUpTestSuite() { stub = new test::GiftServerProcess({"--stub"}); }
  static void TearDownTestSuite() {
    delete stub;
    stub = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(stub->running());
    game::register_game(engine);
    GameFixture::SetUp();
    open_panel(stub->url());
  }
  void open_panel(const std::string& url) {
    engine.settings().set("gift_codes.service_url", url);
    run("scene Main\ntap Main/Menu/gift_code\nframes 2\nexpect active CoinsCode/coins_code_panel true");
    Log::get().clear();
  }
  // Types into the field (which has the focus) and waits for every answer.
  void type(const std::string& text) {
    run("type " + text);
    settle();
  }
  void settle() { run("wait-network 20"); }
  int coins() { return CoinsManger::instance->coins; }
  CoinsCode& code() { return *engine.find_one<CoinsCode>(); }
  bool shown(const std::string& path) {
    Node* n = runner.find(path);
    return n && n->active_in_tree();
  }
  bool err() { return shown("CoinsCode/coins_code_panel/Card/err"); }
  std::string mark() { return runner.find("CoinsCode/coins_code_panel/Card/err/Text")->get<Text>()->text; }
  bool panel() { return shown("CoinsCode/coins_code_panel"); }
  bool loading() { return shown("Manger_base/panel_loading"); }

  static test::GiftServerProcess* stub;
};
test::GiftServerProcess* CoinsCodeTest::stub = nullptr;

const std::string refused = "رمز غير صحيح أو مستخدم من قبل";
const std::string later = "تعذّر التحقق الآن، حاول لاحقاً";

// What the game does with each answer the stub can give.
struct Fault {
  const char* code;
  int paid;
  const char* recorded;  // the code the store keeps, "" for none
  const char* log;       // "" when the answer must log no failure
  // Unpaid: 'R' the service refused the code (wrong or used, nothing kept),
  // 'L' no answer to go by (try later, the code kept pending).
  char unpaid = '-';
};

class GiftFaultTest : public CoinsCodeTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(GiftFaultTest, OnlyAWellFormedGrantPays) {
  const Fault f = GetParam();
  type(f.code);
  EXPECT_EQ(coins(), 100 + f.paid);
  EXPECT_EQ(store().get_int("coins", 100), 100 + f.paid);
  const bool paid = f.recorded[0] != '\0';
  EXPECT_EQ(store().get_int("countcodes", 0), paid ? 1 : 0);
  EXPECT_EQ(store().get_text("code0", ""), f.recorded);
  EXPECT_FALSE(loading());
  EXPECT_EQ(err(), !paid);
  EXPECT_EQ(panel(), !paid);  // a refused code leaves the panel open with its mark
  if (f.log[0])
    EXPECT_TRUE(Log::get().contains(f.log)) << f.log;
  else
    EXPECT_FALSE(Log::get().contains("gift code check failed"));
  if (!paid) {
    EXPECT_EQ(mark(), f.unpaid == 'L' ? later : refused);
  }
  EXPECT_EQ(code().pending().size(), f.unpaid == 'L' ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Stub, GiftFaultTest,
    ::testing::Values(Fault{"GOOD1", 50, "GOOD1", ""},
                      // The record is the service's code, not the typed one.
                      Fault{"OTHER", 50, "ZZZZZ", ""},
                      Fault{"NJSON", 0, "", "gift code answer refused: not a JSON object", 'L'},
                      Fault{"HTML0", 0, "", "gift code answer refused: not a JSON object", 'L'},
                      Fault{"NOCOD", 0, "", "gift code answer refused: no code", 'L'},
                      Fault{"EMPTY", 0, "", "gift code answer refused: no code", 'L'},
                      Fault{"NOCNS", 0, "", "coins '' is not a whole number", 'L'},
                      Fault{"NUMBR", 0, "", "'coins' is not a text", 'L'},
                      Fault{"NEGTV", 0, "", "coins '-50' is not a whole number", 'L'},
                      Fault{"FRACT", 0, "", "coins '12.5' is not a whole number", 'L'},
                      Fault{"HUGE0", 0, "", "is more than the balance can hold", 'L'},
                      Fault{"S0204", 0, "", "", 'L'},
                      Fault{"S0302", 0, "", "", 'L'},
                      Fault{"S0404", 0, "", "gift code check failed: HTTP 404", 'R'},
                      Fault{"S0429", 0, "", "gift code check failed: HTTP 429", 'L'},
                      Fault{"S0500", 0, "", "gift code check failed: HTTP 500", 'L'},
                      Fault{"STALL", 0, "", "gift code check failed: Timeout", 'L'},
                      Fault{"TRCKL", 0, "", "gift code check failed: Timeout", 'L'},
                      Fault{"BIGBD", 0, "", "gift code check failed: answer too large", 'L'}),
    [](const auto& info) { return std::string(info.param.code); });

TEST_F(CoinsCodeTest, AServiceThatCannotBeReachedSaysTryLaterAndKeepsTheCode) {
  test::GiftServerProcess gone({"--stub"});
  const std::string url = gone.url();
  gone.stop();
  open_panel(url);
  type("GOOD1");
  EXPECT_EQ(coins(), 100);
  EXPECT_FALSE(store().has("countcodes"));
  EXPECT_TRUE(err());
  EXPECT_EQ(mark(), later);
  EXPECT_FALSE(loading());
  EXPECT_TRUE(Log::get().contains("gift code check failed: Couldn't connect"));
  ASSERT_EQ(code().pending().size(), 1u);
  EXPECT_EQ(code().pending()[0].code, "GOOD1");
  // A refusal after it replaces the mark's line.
  open_panel(stub->url());
  type("S0404");
  EXPECT_EQ(mark(), refused);
}

// Five UTF-16 code units send at once and empty the field; anything else waits.
TEST_F(CoinsCodeTest, FiveCodeUnitsSendAndClear) {
  const struct {
    const char* typed;
    bool sends;
  } cases[] = {
      {"ABCD", false}, {"ABCDEF", false}, {"ABCDE", true},
      {"كلمةس", true},                       // five Arabic letters
      {"AB😀C", true},                       // the emoji counts two
      {"ABC😀D", false},                     // six units
      {"😀😀", false},                       // four units
      {"ab-cd", false},                      // four once the dash goes
      {"gi-ft 5", true},                     // sent as GIFT5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    if (!panel()) run("tap Main/Menu/gift_code");  // a paid code closed it
    InputField& field = *code().inputField;
    field.set_value("");
    run(std::string("type ") + c.typed);
    EXPECT_EQ(engine.http().pending(), c.sends ? 1u : 0u);
    EXPECT_EQ(field.value(), c.sends ? "" : c.typed);
    settle();
  }
  // What was sent is the printed form of what was typed: the stub grants each
  // code it is sent.
  EXPECT_EQ(store().get_int("countcodes", 0), 4);
  EXPECT_EQ(store().get_text("code1", ""), "كلمةس");
  EXPECT_EQ(store().get_text("code2", ""), "AB😀C");
  EXPECT_EQ(store().get_text("code3", ""), "GIFT5");
  EXPECT_EQ(coins(), 300);
}

TEST_F(CoinsCodeTest, TheFourthLetterWaitsAndTheFifthSends) {
  type("ABCD");
  EXPECT_EQ(code().inputField->value(), "ABCD");
  EXPECT_EQ(coins(), 100);
  run("type E");
  EXPECT_EQ(engine.http().pending(), 1u);
  EXPECT_TRUE(loading());
  EXPECT_FALSE(panel());  // the loading panel stands alone while it waits
  settle();
  EXPECT_EQ(coins(), 150);
  EXPECT_EQ(store().get_text("code0", ""), "ABCDE");
}

TEST_F(CoinsCodeTest, ARecordedCodeIsRefusedUntilTheStepWipe) {
  type("GOOD1");
  EXPECT_EQ(coins(), 150);
  run("tap Main/Menu/gift_code");
  type("go-od1");  // the same code, as typed by a player
  EXPECT_EQ(coins(), 150);
  EXPECT_TRUE(err());
  EXPECT_EQ(mark(), refused);
  type("GOOD2");
  EXPECT_EQ(coins(), 200);
  EXPECT_EQ(store().get_int("countcodes", 0), 2);
  // Solving the frontier step forgets the records; the service decides again.
  game::saved::wipe_keeping_progress(store(), 2);
  EXPECT_FALSE(store().has("countcodes"));
  run("tap Main/Menu/gift_code");
  type("GOOD1");
  EXPECT_EQ(coins(), 250);
  EXPECT_FALSE(err());
}

TEST_F(CoinsCodeTest, TwoChecksOfOneCodeInFlightPayOnce) {
  // The panel makes way for the loading panel, so these come from the field
  // itself rather than from taps.
  code().onInputFieldChange("SAME1");
  code().onInputFieldChange("SAME1");
  EXPECT_EQ(engine.http().pending(), 2u);
  settle();
  EXPECT_EQ(coins(), 150);
  EXPECT_EQ(store().get_int("countcodes", 0), 1);
  // The second answer found the code recorded: its mark is set on the panel
  // that the paid one closed.
  EXPECT_TRUE(runner.find("CoinsCode/coins_code_panel/Card/err")->active_self());
  EXPECT_FALSE(panel());
  EXPECT_FALSE(loading());
}

TEST_F(CoinsCodeTest, ThePanelsSocialButtonsOpenTheMenusLinksWithAClick) {
  const struct {
    const char* button;
    const char* url;
  } cases[] = {{"Instagram", "instagram://user?username=lumo.games"},
               {"Facebook", "fb://page/100090000000001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const size_t played = cues().size();
    run(std::string("tap CoinsCode/coins_code_panel/Card/") + c.button + "\nexpect url " + c.url);
    ASSERT_EQ(cues().size(), played + 1);
    EXPECT_NE(last_cue().find("click_square"), std::string::npos);
  }
}

TEST_F(CoinsCodeTest, GrantedCoinsMustBeDigitsThatFitBesideTheBalance) {
  const struct {
    const char* coins;
    int balance;
    int granted;  // -1: refused
  } cases[] = {{"50", 100, 50},          {"0", 100, 0},           {"007", 100, 7},
               {"", 100, -1},            {"+5", 100, -1},         {" 5", 100, -1},
               {"5 ", 100, -1},          {"1e3", 100, -1},        {"٥٠", 100, -1},
               {"2147483547", 100, INT_MAX - 100}, {"2147483548", 100, -1}, {"99999999999999999999999", 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    std::string why;
    const auto granted = CoinsCode::granted_coins({"CODE1", c.coins}, c.balance, why);
    EXPECT_EQ(granted.value_or(-1), c.granted);
    EXPECT_EQ(why.empty(), c.granted >= 0);
  }
}

// Coins and their record are one transaction: when the record cannot be
// written, no coins are kept either.
TEST(CoinsCodeStore, CoinsAreNeverKeptWithoutTheirRecord) {
  test::GiftServerProcess stub({"--stub"});
  ASSERT_TRUE(stub.running());
  const fs::path dir = fs::path(LUMO_BINARY_DIR) / "test-data" / "gift-record-fails";
  fs::remove_all(dir);
  fs::create_directories(dir);
  test::refuse_writes_of(dir / "lumo.db", "code0");
  EngineConfig c = test::test_config();
  c.data_dir = dir;
  Engine e(c);
  game::register_game(e);
  e.settings().set("gift_codes.service_url", stub.url());
  std::ostringstream out, err;
  ScriptRunner runner(e, out, err);
  ASSERT_EQ(runner.run_text("scene Main\ntap Main/Menu/gift_code\ntype GOOD1\nwait-network 20", "test"), 0)
      << err.str();
  EXPECT_EQ(CoinsManger::instance->coins, 100);
  EXPECT_EQ(CoinsManger::instance->text->text, "100");
  EXPECT_FALSE(e.store().has("coins"));
  EXPECT_FALSE(e.store().has("countcodes"));
  EXPECT_TRUE(runner.find("CoinsCode/coins_code_panel/Card/err")->active_in_tree());
}

// The reference server with a codes file and one use per code, as a player
// running their own service would start it.
TEST(CoinsCodeReferenceServer, ACodePaysOnceThenTheServerRefusesIt) {
  const fs::path codes = fs::path(LUMO_BINARY_DIR) / "test-data" / "gift-codes.txt";
  fs::create_directories(codes.parent_path());
  std::ofstream(codes) << "# code coins\nGIFT5 120\nLOWER 30\n";
  test::GiftServerProcess server({"--codes", codes.string(), "--once"});
  ASSERT_TRUE(server.running());
  Engine e(test::test_config());
  game::register_game(e);
  e.settings().set("gift_codes.service_url", server.url());
  std::ostringstream out, err;
  ScriptRunner runner(e, out, err);
  const auto check = [&](const std::string& typed) {
    const bool open = runner.find("CoinsCode/coins_code_panel")->active_in_tree();
    ASSERT_EQ(runner.run_text(std::string(open ? "" : "tap Main/Menu/gift_code\n") + "type " + typed + "\nwait-network 20", "test"), 0)
        << err.str();
  };
  ASSERT_EQ(runner.run_text("scene Main", "test"), 0);
  check("GIFT5");
  EXPECT_EQ(CoinsManger::instance->coins, 220);
  // Typed as a player may, in lower case with a dash: the same code.
  check("lo-wer");
  EXPECT_EQ(CoinsManger::instance->coins, 250);
  EXPECT_EQ(e.store().get_text("code1", ""), "LOWER");
  check("NOPE1");
  EXPECT_EQ(CoinsManger::instance->coins, 250);
  EXPECT_TRUE(Log::get().contains("gift code check failed: HTTP 404"));
  game::saved::wipe_keeping_progress(e.store(), 2);  // the device forgets; the server does not
  Log::get().clear();
  check("gi ft5");
  EXPECT_EQ(CoinsManger::instance->coins, 250);
  EXPECT_TRUE(Log::get().contains("gift code check failed: HTTP 410"));
  EXPECT_TRUE(runner.find("CoinsCode/coins_code_panel/Card/err")->active_in_tree());
}

bool runner_err_shown(Engine& e) {
  std::ostringstream out, err;
  ScriptRunner runner(e, out, err);
  Node* n = runner.find("CoinsCode/coins_code_panel/Card/err");
  return n && n->active_self();
}

// A check whose answer the game never handled (it closed while the service
// paid, or the service could not be reached) stays pending with its request
// id, is sent again at the next start, and pays exactly once.
TEST(CoinsCodePending, ACheckCutShortIsSentAgainAtTheNextStartAndPaysOnce) {
  const fs::path dir = fs::path(LUMO_BINARY_DIR) / "test-data" / "gift-pending";
  for (const bool reached : {true, false}) {
    SCOPED_TRACE(reached ? "the game closed while the service paid" : "the service could not be reached");
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "codes.txt") << "GIFT5 120\n";
    const fs::path used = dir / "used.txt";
    test::GiftServerProcess server({"--codes", (dir / "codes.txt").string(), "--once", "--used", used.string()});
    ASSERT_TRUE(server.running());
    test::GiftServerProcess gone({"--stub"});
    const std::string nowhere = gone.url();
    gone.stop();
    EngineConfig c = test::test_config();
    c.data_dir = dir / "data";
    const auto start = [&](const std::string& url, const std::string& script) {
      auto e = std::make_unique<Engine>(c);
      game::register_game(*e);
      e->settings().set("gift_codes.service_url", url);
      std::ostringstream out, err;
      ScriptRunner runner(*e, out, err);
      EXPECT_EQ(runner.run_text(script, "test"), 0) << err.str();
      return e;
    };
    std::string request_id;
    {
      auto first = start(reached ? server.url() : nowhere, "scene Main\ntap Main/Menu/gift_code\nframes 2\ntype gift-5");
      const auto pending = first->find_one<CoinsCode>()->pending();
      ASSERT_EQ(pending.size(), 1u);
      EXPECT_EQ(pending[0].code, "GIFT5");
      request_id = pending[0].request_id;
      EXPECT_EQ(request_id.size(), 32u);
      if (reached) {
        // The server writes the use down before it answers; the game is
        // gone before it reads the answer.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string line;
        while (line.empty() && std::chrono::steady_clock::now() < until) {
          std::ifstream in(used);
          std::getline(in, line);
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(line, "GIFT5 " + request_id);
      } else {
        test::run_until_answered(*first);
        EXPECT_EQ(CoinsManger::instance->coins, 100);
      }
    }
    {
      auto second = start(server.url(), "scene Main\nwait-network 20\nexpect store coins 220\nexpect store code0 GIFT5");
      EXPECT_TRUE(second->find_one<CoinsCode>()->pending().empty());
      EXPECT_FALSE(runner_err_shown(*second));
    }
    // Nothing is left to send: a third start pays nothing more.
    auto third = start(server.url(), "scene Main\nwait-network 20\nexpect store coins 220\nexpect store countcodes 1");
  }
}

}  // namespace
