/*
 * Buys coin packs from a simulated store and checks the balance in memory, the saved balance, the
 * log lines and the answer given back to the store. A buy call on the scene's Purchaser starts a
 * purchase, and the delivered product comes back through ProcessPurchase, which pays a transaction
 * id once. The fixture tests stay within one engine; the PurchaseAcrossRuns tests open engines in
 * turn on one folder, so only what reached the disk links them. In both, a scene must load and the
 * connection time must pass before a buy can start.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/services/SimulatedStore.h"
#include "game/services/Purchaser.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/SavedState.h"
#include "support/GameFixture.h"
#include "support/ServiceTestHelpers.h"

using namespace lumo;
using game::CoinsManger;
using game::Purchaser;
namespace fs = std::filesystem;

namespace {

// Empties the folder first, since a balance, a ledger or unfinished purchases left by an earlier
// run would change the results. Tests that span several sessions call it once and then reuse the
// path.
fs::path fresh_dir(const std::string& name) {
  const fs::path dir = fs::path(LUMO_BINARY_DIR) / "test-data" / ("purchases-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string test_name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

EngineConfig config_in(const fs::path& dir) {
  EngineConfig c = test::test_config();
  c.data_dir = dir;
  return c;
}

SimulatedStore& sim_of(Engine& e) { return dynamic_cast<SimulatedStore&>(e.purchases()); }

class PurchaserTest : public test::GameFixture {
 protected:
  PurchaserTest() : GameFixture(config_in(fresh_dir(sanitized(test_name())))) {}
  // Parameterized tests have names such as 'PaysWhatTheStoreDeliversAndLogsIt/complete'; the slash
  // would make a nested folder, so it becomes an underscore. Static because it runs before the
  // base class is built.
  static std::string sanitized(std::string s) {
    std::replace(s.begin(), s.end(), '/', '_');
    return s;
  }
  // The times are kept shorter than the waits in the scripts: 0.1 s against 'wait 0.2' for
  // connecting, 1 s against 'wait 1.2' for a pending purchase. The log is cleared last, so lines
  // from the set-up cannot satisfy a later check.
  void SetUp() override {
    GameFixture::SetUp();
    sim().connect_seconds = 0.1;
    sim().pending_seconds = 1;
    Log::get().clear();
  }
  SimulatedStore& sim() { return sim_of(engine); }
  void connect() { run("scene Game1\nwait 0.2"); }
  Purchaser& purchaser() { return *game::active_purchaser(engine); }
  int coins() { return CoinsManger::instance->coins; }
  int click_cues() {
    const auto c = cues();
    return int(std::count_if(c.begin(), c.end(), [](const std::string& p) { return p.find("click_square") != std::string::npos; }));
  }
  static bool logged(const std::string& text) { return Log::get().contains(text); }
};

// Every road a purchase can take, each with its line in the log.
struct Road {
  // Goes to the simulated store and also becomes the test's name suffix, so each row needs a
  // distinct value made of letters, digits or underscores.
  const char* outcome;
  int gained_at_once;
  int gained_later;  // after the pending time
  const char* log;
};

class PurchaseRoadTest : public PurchaserTest, public ::testing::WithParamInterface<Road> {};

TEST_P(PurchaseRoadTest, PaysWhatTheStoreDeliversAndLogsIt) {
  const Road r = GetParam();
  sim().outcome = r.outcome;
  connect();
  ASSERT_TRUE(Purchaser::IsInitialized());
  ASSERT_TRUE(logged("OnInitialized: PASS"));
  purchaser().BuyCoin_250();
  run("frames 3");
  EXPECT_EQ(coins(), 100 + r.gained_at_once);
  // The fallback equals the starting balance of 100, so a row that pays nothing passes whether or
  // not the key was ever saved.
  EXPECT_EQ(store().get_int("coins", 100), 100 + r.gained_at_once);
  // Passes the pending time of 1 s. The 'pending' row goes from 100 to 350 here, while 'complete'
  // must stay at the 350 it already had.
  run("wait 1.2");
  EXPECT_EQ(coins(), 100 + r.gained_at_once + r.gained_later);
  EXPECT_TRUE(logged("Purchasing product asynchronously: 'lumo_coin_250'"));
  EXPECT_TRUE(logged(r.log)) << r.log;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, PurchaseRoadTest,
    ::testing::Values(
        Road{"complete", 250, 0, "Purchasing product asynchronously"},
        Road{"cancel", 0, 0, "OnPurchaseFailed: FAIL. Product: 'sim.lumo_coin_250', PurchaseFailureReason: cancelled"},
        Road{"decline", 0, 0, "OnPurchaseFailed: FAIL. Product: 'sim.lumo_coin_250', PurchaseFailureReason: payment_declined"},
        Road{"owned", 0, 0, "PurchaseFailureReason: already_owned"},
        Road{"pending", 0, 250, "store: purchase of 'lumo_coin_250' pending"},
        // The second delivery of the same transaction pays nothing.
        Road{"duplicate", 250, 0, "ProcessPurchase: transaction 'sim-1' was already paid; nothing added"}),
    [](const auto& info) { return std::string(info.param.outcome); });

TEST_F(PurchaserTest, BuyTapsThatStartNothingStillClickTwice) {
  struct Case {
    const char* name;
    std::function<void(SimulatedStore&)> setup;
    const char* log;
  };
  const Case cases[] = {
      {"never answering", [](SimulatedStore& s) { s.connect_road = "silent"; }, "BuyProductID FAIL. Not initialized."},
      {"not for sale now", [](SimulatedStore& s) { s.unavailable = {"lumo_coin_250"}; },
       "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"},
      {"not in the store", [](SimulatedStore& s) { s.catalogue = {"lumo_coin_100"}; },
       "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A ready connection is kept from scene to scene, so without this the last case would not
    // connect under its own store settings.
    Purchaser::reset();  // the next scene's Purchaser connects afresh
    c.setup(sim());
    sim().outcome = "complete";
    Log::get().clear();
    run("scene Game1\nwait 0.2");  // a fresh scene, a fresh Purchaser
    const int clicks = click_cues();
    purchaser().BuyCoin_250();
    run("frames 3");
    EXPECT_EQ(click_cues() - clicks, 2);
    EXPECT_TRUE(logged(c.log));
    // The capital P matters: the expected 'Not purchasing product' line has the same words with a
    // small p and must not match.
    EXPECT_FALSE(logged("Purchasing product"));
    EXPECT_EQ(coins(), 100);
    // Back to a store that sells everything, for the next case.
    sim().connect_road = "ready";
    sim().unavailable.clear();
    sim().catalogue = {"lumo_coin_100", "lumo_coin_250", "lumo_coin_1000"};
  }
}

// connects() counts the attempts: 1 after the failure, 2 once Map has tried again, and still 2
// after Game1 and Main, because a ready connection is reused.
TEST_F(PurchaserTest, AFailedConnectionIsTriedAgainByTheNextSceneAndAReadyOneNever) {
  sim().connect_road = "fail";
  sim().connect_failure = "app_not_known";
  connect();
  EXPECT_TRUE(logged("OnInitializeFailed InitializationFailureReason:app_not_known"));
  EXPECT_FALSE(Purchaser::IsInitialized());
  EXPECT_EQ(sim().connects(), 1);
  sim().connect_road = "ready";
  run("scene Map\nwait 0.2");
  EXPECT_EQ(sim().connects(), 2);
  EXPECT_TRUE(Purchaser::IsInitialized());
  run("scene Game1\nwait 0.2\nscene Main\nwait 0.2");
  EXPECT_EQ(sim().connects(), 2);
}

TEST_F(PurchaserTest, IdsCompareExactly) {
  connect();
  const struct {
    const char* id;
    int coins;
  } cases[] = {{"lumo_coin_100", 100}, {"lumo_coin_250", 250}, {"lumo_coin_1000", 1000},
               {"LUMO_COIN_250", 0},   {"Lumo_coin_250", 0},   {"lumo_coin_250 ", 0}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const int before = coins();
    Log::get().clear();
    // Hands the product over directly, without the store. Each gets its own id, t-0 to t-5, since
    // a repeated id would count as paid and add nothing.
    const Processing answer = Purchaser::ProcessPurchase({c.id, "", true, "t-" + std::to_string(n++)});
    EXPECT_EQ(answer, Processing::complete);
    EXPECT_EQ(coins() - before, c.coins);
    EXPECT_EQ(logged(std::string("ProcessPurchase: FAIL. Unrecognized product: '") + c.id + "'"), c.coins == 0);
  }
}

TEST_F(PurchaserTest, ASecondPurchaseWhileOneIsOpenIsRefused) {
  sim().outcome = "pending";
  connect();
  purchaser().BuyCoin_250();
  purchaser().BuyCoin_100();
  run("frames 3");
  EXPECT_TRUE(logged("Product: 'sim.lumo_coin_100', PurchaseFailureReason: purchase_in_progress"));
  run("wait 1.2");
  // Only the first purchase pays: 100 + 250 = 350, where 450 would mean that both did.
  EXPECT_EQ(coins(), 350);
}

TEST_F(PurchaserTest, RestoreOnlyOnApplePlatforms) {
  // A silent store never answers, so the Purchaser is still not initialized when restore is first
  // called.
  sim().connect_road = "silent";
  run("scene Game1\nwait 0.2");
  purchaser().RestorePurchases();
  EXPECT_TRUE(logged("RestorePurchases FAIL. Not initialized."));
  sim().connect_road = "ready";
  connect();
  for (const char* platform : {"android", "ios", "osx"}) {
    SCOPED_TRACE(platform);
    Log::get().clear();
    run(std::string("set platform ") + platform);
    purchaser().RestorePurchases();
    run("wait 0.2");
    const bool apple = std::string(platform) != "android";
    EXPECT_EQ(logged("RestorePurchases started ..."), apple);
    EXPECT_EQ(logged("RestorePurchases continuing: True. If no further messages, no purchases available to restore."),
              apple);
    EXPECT_EQ(logged(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") + platform),
              !apple);
  }
  EXPECT_EQ(coins(), 100);
}

// A wipe of the saved game keeps the coins, so it must not forget which transactions paid them;
// otherwise the second delivery would bring 1100 to 2100.
TEST_F(PurchaserTest, ThePaidLedgerOutlivesTheStepWipe) {
  connect();
  const Product p{"lumo_coin_1000", "sim.lumo_coin_1000", true, "txn-42"};
  EXPECT_EQ(Purchaser::ProcessPurchase(p), Processing::complete);
  EXPECT_EQ(coins(), 1100);
  game::saved::wipe_keeping_progress(store(), 2);
  EXPECT_FALSE(store().has("txn-42"));  // the ledger is not a key of the saved game
  EXPECT_EQ(Purchaser::ProcessPurchase(p), Processing::complete);
  EXPECT_EQ(coins(), 1100);
  EXPECT_EQ(store().get_int("coins", 0), 1100);
}

TEST_F(PurchaserTest, ALedgerThatCannotBeReadPaysNothingAndWaits) {
  connect();
  // Removing the table makes the lookup itself fail, which differs from finding no entry. Paying
  // on a failed lookup could pay twice, so the answer must be pending, which keeps the purchase
  // open at the store.
  test::exec_sql(store().file(), "DROP TABLE ledger;");
  EXPECT_EQ(Purchaser::ProcessPurchase({"lumo_coin_250", "", true, "t-7"}), Processing::pending);
  EXPECT_TRUE(logged("Cannot tell whether 't-7' was paid"));
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(store().get_int("coins", 100), 100);
}

// The buy-coins panel of a puzzle scene, the store's confirm sheet, and the
// coins on the counter, all through taps.
TEST_F(PurchaserTest, TheConfirmSheetBuysOrCancelsThroughTaps) {
  // No outcome is set here, so the purchase waits for a tap on StoreSheet. Cancel leaves the coin
  // panel open for another try, while Buy closes both the sheet and the panel.
  connect();
  run("tap CoinsManger/Counter/Buy\nframes 20\n"
      "tap CoinsManger/panel_buy_coins/Card/pack_250\nframes 2\n"
      "expect active StoreSheet true\n"
      "tap StoreSheet/Card/Cancel\nframes 3\n"
      "expect active StoreSheet false\n"
      "expect active CoinsManger/panel_buy_coins true\n"
      "expect text CoinsManger/Counter/text 100\n"
      "expect log PurchaseFailureReason: cancelled\n"
      "tap CoinsManger/panel_buy_coins/Card/pack_250\nframes 2\n"
      "expect text StoreSheet/Card/Title 250 عملة\n"
      "tap StoreSheet/Card/Buy\nframes 3\n"
      "expect active StoreSheet false\n"
      "expect active CoinsManger/panel_buy_coins false\n"
      "wait 1\n"  // the counter climbs to the new balance
      "expect text CoinsManger/Counter/text 350\n"
      "expect store coins 350");
  EXPECT_TRUE(sim().unfinished().empty());
}

// --- across runs ------------------------------------------------------------

// One run of the game on a data folder: the shell's stand-in scene, connected.
void session(const fs::path& dir, const std::function<void(Engine&, SimulatedStore&)>& body) {
  // The engine lives only as long as this call. A later session on the same folder builds a new
  // one and sees just what was saved to disk.
  Engine e(config_in(dir));
  e.register_scene("Game1", [](Engine& en) {
    game::build_shell(en);
    en.create_root("Game1");
  });
  SimulatedStore& sim = sim_of(e);
  sim.connect_seconds = 0.1;
  sim.pending_seconds = 1;
  sim.outcome = "complete";
  // Runs before any scene is loaded, so the body can change the outcome or set hooks first and
  // then call start().
  body(e, sim);
}

void start(Engine& e) {
  e.load_scene("Game1");
  test::run_frames(e, 8);
}

TEST(PurchaseAcrossRuns, AKillBetweenPaymentAndAnswerNeverPaysTwice) {
  const fs::path dir = fresh_dir("kill");
  // A separate process is needed because SIGKILL ends it on the spot: no destructor runs and
  // nothing buffered in it is flushed.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    session(dir, [](Engine& e, SimulatedStore& sim) {
      // The game has paid and answered; the store never hears the answer.
      sim.after_answer = [](const Product&, Processing) { raise(SIGKILL); };
      start(e);
      game::active_purchaser(e)->BuyCoin_250();
      test::run_frames(e, 5);
    });
    // _exit skips the test framework's own shutdown in the child. A normal exit makes WIFSIGNALED
    // false in the parent, so the test fails when the kill did not happen.
    _exit(3);  // the kill never came
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);

  session(dir, [](Engine& e, SimulatedStore& sim) {
    // Checked before start(), because connecting delivers the purchase again and empties this
    // list.
    EXPECT_EQ(sim.unfinished().size(), 1u);  // the store still owes that purchase
    Log::get().clear();
    start(e);
    EXPECT_TRUE(Log::get().contains("was already paid; nothing added"));
    EXPECT_EQ(CoinsManger::instance->coins, 350);
    EXPECT_EQ(e.store().get_int("coins", 0), 350);
    EXPECT_TRUE(sim.unfinished().empty());
  });
}

TEST(PurchaseAcrossRuns, UnfinishedPurchasesArriveAtTheNextStart) {
  for (const char* outcome : {"pending", "owned"}) {
    SCOPED_TRACE(outcome);
    const fs::path dir = fresh_dir(std::string("next-start-") + outcome);
    session(dir, [&](Engine& e, SimulatedStore& sim) {
      sim.outcome = outcome;
      sim.pending_seconds = 1000;  // the game closes long before
      start(e);
      game::active_purchaser(e)->BuyCoin_1000();
      test::run_frames(e, 5);
      EXPECT_EQ(CoinsManger::instance->coins, 100);
    });
    session(dir, [](Engine& e, SimulatedStore& sim) {
      start(e);
      EXPECT_EQ(CoinsManger::instance->coins, 1100);
      EXPECT_TRUE(sim.unfinished().empty());
    });
    // A third run shows that the delivery is finished for good: the balance stays 1100 and does
    // not reach 2100.
    session(dir, [](Engine& e, SimulatedStore&) {
      start(e);
      EXPECT_EQ(CoinsManger::instance->coins, 1100);
    });
  }
}

// A payment the store file cannot keep writes nothing, is answered pending,
// and pays once when the store delivers it again.
TEST(PurchaseAcrossRuns, AFailedSaveLeavesThePurchaseForLater) {
  const fs::path dir = fresh_dir("failed-save");
  test::refuse_writes_of(dir / "lumo.db", "coins");  // every write of the balance fails
  session(dir, [](Engine& e, SimulatedStore& sim) {
    // Starts as the opposite of the expected answer, so the check fails if the hook never runs.
    Processing answer = Processing::complete;
    sim.after_answer = [&](const Product&, Processing a) { answer = a; };
    start(e);
    game::active_purchaser(e)->BuyCoin_100();
    test::run_frames(e, 5);
    EXPECT_EQ(answer, Processing::pending);
    EXPECT_EQ(CoinsManger::instance->coins, 100);
    EXPECT_EQ(CoinsManger::instance->text->text, "100");
    EXPECT_EQ(sim.unfinished().size(), 1u);
    // The transaction must not be in the ledger when its coins were not saved, or the next
    // delivery would be taken as paid and the coins lost.
    EXPECT_EQ(e.store().ledger_has(sim.unfinished()[0]), false);
  });
  test::refuse_writes_of(dir / "lumo.db", "coins", false);
  session(dir, [](Engine& e, SimulatedStore& sim) {
    start(e);
    EXPECT_EQ(CoinsManger::instance->coins, 200);
    EXPECT_TRUE(sim.unfinished().empty());
  });
}

}  // namespace

// The store's file of unfinished purchases lost, damaged, left behind by a
// full disk, or at the end of its counter: every new purchase still gets an
// id of its own and is paid, never refused as one paid before.
TEST(PurchaseAcrossRuns, ANewPurchaseIsPaidWhateverTheStoresFileHolds) {
  struct Case {
    const char* name;
    const char* file;  // purchases.json before the second run; null: gone
  };
  const Case cases[] = {
      {"gone", nullptr},
      {"damaged", "{"},
      {"written before the first purchase", R"({"next_transaction": 1, "open": []})"},
      {"at the largest number", R"({"next_transaction": 9223372036854775807, "open": []})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = fresh_dir("ids-" + std::to_string(&c - cases));
    session(dir, [](Engine& e, SimulatedStore&) {
      start(e);
      game::active_purchaser(e)->BuyCoin_100();
      test::run_frames(e, 5);
      EXPECT_EQ(CoinsManger::instance->coins, 200);
    });
    // Only the store's own file is replaced. The game's ledger still holds the first purchase, so
    // an id used again would be refused as already paid.
    fs::remove(dir / "purchases.json");
    if (c.file) std::ofstream(dir / "purchases.json") << c.file;
    session(dir, [](Engine& e, SimulatedStore& sim) {
      std::vector<std::string> ids;
      sim.after_answer = [&](const Product& p, Processing) { ids.push_back(p.transaction_id); };
      start(e);
      game::active_purchaser(e)->BuyCoin_250();
      test::run_frames(e, 5);
      game::active_purchaser(e)->BuyCoin_1000();
      test::run_frames(e, 5);
      EXPECT_EQ(CoinsManger::instance->coins, 1450);
      EXPECT_EQ(e.store().get_int("coins", 0), 1450);
      // Stops this lambda when an answer is missing, before ids[0] and ids[1] are read.
      ASSERT_EQ(ids.size(), 2u);
      EXPECT_NE(ids[0], ids[1]);
      // The digit check rejects a counter that ran past the largest number and turned negative:
      // 'sim--9223372036854775808' has a minus sign at index 4. The length is tested first, so
      // that index exists.
      for (const std::string& id : ids) EXPECT_TRUE(id.size() > 4 && id.compare(0, 4, "sim-") == 0 && std::isdigit(id[4])) << id;
    });
  }
}
