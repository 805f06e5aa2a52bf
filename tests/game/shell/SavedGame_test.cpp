// What the player keeps when the saved game misbehaves: a write that does
// not reach the disk changes nothing and says so; stored values out of range
// are taken at the nearest sensible value; the wipe keeps each of its four
// keys with its own value.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/script/ScriptRunner.h"
#include "engine/store/Store.h"
#include "engine/widgets/Text.h"
#include "game/Shell.h"
#include "game/PuzzleType.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/SavedState.h"
#include "support/GameFixture.h"
#include "support/TestEngine.h"

using namespace lumo;
using game::CoinsManger;
using game::Manger_base;

namespace {

class SavedGameTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Game7 stands in for any puzzle: its help only counts.
    game::PuzzleType counted = *game::shipped_type(7);
    counted.help = [this](Engine&, game::helps::Road) { ++helps; };
    game::register_type(std::move(counted));
  }
  void TearDown() override { game::reset_types(); }
  int helps = 0;
};

// Each of the four kept keys holds a value that no other one holds, so a
// wipe that writes one key's value under another is caught.
TEST_F(SavedGameTest, TheWipeKeepsEachKeptKeyWithItsOwnValue) {
  struct Case {
    int review, follow, coins, frontier;
  };
  const Case cases[] = {{0, 1, 37, 5}, {1, 0, 0, 12}, {1, 1, INT_MAX, 99}, {0, 0, 250, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "review " << c.review << " follow " << c.follow << " coins " << c.coins);
    store().delete_all();
    store().set_int("review", c.review);
    store().set_int("follow", c.follow);
    store().set_int("coins", c.coins);
    store().set_int("step", c.frontier - 1);
    store().set_int("square4", 1);
    ASSERT_TRUE(game::saved::wipe_keeping_progress(store(), c.frontier));
    EXPECT_EQ(store().get_int("step", -1), c.frontier);
    EXPECT_EQ(store().get_int("review", -1), c.review);
    EXPECT_EQ(store().get_int("follow", -1), c.follow);
    EXPECT_EQ(store().get_int("coins", -1), c.coins);
    EXPECT_EQ(store().entries().size(), 4u);
  }
  // The same through a won step, with follow set and review not.
  store().delete_all();
  store().set_int("step", 4);
  store().set_int("coins", 37);
  store().set_int("follow", 1);
  run("scene Game1");
  Manger_base::instance->now_step = 4;
  Manger_base::instance->won();
  EXPECT_EQ(store().get_int("step", -1), 5);
  EXPECT_EQ(store().get_int("follow", -1), 1);
  EXPECT_EQ(store().get_int("review", -1), 0);
  EXPECT_EQ(store().get_int("coins", -1), 37);
}

// A gift-code check sent but never answered may already be paid by the
// service: solving a step before the next start must not forget it.
TEST_F(SavedGameTest, TheWipeKeepsAPendingGiftCodeCheck) {
  store().delete_all();
  store().set_int("coins", 80);
  store().set_text("gift_pending", R"([{"code":"GIFT5","request_id":"0123abcd"}])");
  store().set_int("square4", 1);
  ASSERT_TRUE(game::saved::wipe_keeping_progress(store(), 3));
  EXPECT_EQ(store().get_text("gift_pending", ""), R"([{"code":"GIFT5","request_id":"0123abcd"}])");
  EXPECT_FALSE(store().has("square4"));
  EXPECT_EQ(store().get_int("coins", -1), 80);
}

// Coins the store could not save were never paid nor earned: the balance
// stays, no help runs, and the player is told.
TEST_F(SavedGameTest, APaidChangeIsMadeOnlyWhenItsWriteSucceeded) {
  run("set store coins 50\nscene Game7");
  CoinsManger& wallet = *CoinsManger::instance;
  store().fail_writes(true);
  EXPECT_FALSE(wallet.removeCoins(10));
  EXPECT_EQ(wallet.coins, 50);
  EXPECT_EQ(helps, 0);
  run("expect text CoinsManger/Counter/text 50\nexpect active Manger_base/panel_not_saved true");
  run("expect text Manger_base/panel_not_saved/Card/Title لم يُحفظ التقدّم");
  run("tap Manger_base/panel_not_saved/Card/Ok\nexpect active Manger_base/panel_not_saved false");
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(wallet.removeCoins(10));
  EXPECT_EQ(wallet.coins, 50);
  EXPECT_FALSE(wallet.addCoins(250));
  EXPECT_EQ(wallet.coins, 50);
  EXPECT_EQ(helps, 0);

  store().fail_writes(false);
  EXPECT_TRUE(wallet.removeCoins(10));
  EXPECT_TRUE(wallet.addCoins(5));
  EXPECT_EQ(wallet.coins, 45);
  EXPECT_EQ(store().get_int("coins", 0), 45);
  EXPECT_EQ(helps, 1);
}

// The follow reward is paid only when it is saved; otherwise the offer stays.
TEST_F(SavedGameTest, AFollowRewardThatCannotBeSavedIsNotPaid) {
  run("scene Main");
  store().fail_writes(true);
  run("tap Manger_base/panel_price_follow\nwait 5.2");
  EXPECT_EQ(CoinsManger::instance->coins, 100);
  run("expect active Manger_base/panel_not_saved true\nexpect active Manger_base/panel_price_follow true");
  run("tap Manger_base/panel_not_saved/Card/Ok\nwait 10\nexpect active Manger_base/panel_not_saved false");
  store().fail_writes(false);
  run("tap Manger_base/panel_price_follow\nwait 5.2\nexpect store coins 150\nexpect store follow 1");
}

// A solved step whose wipe cannot be saved keeps the frontier where it was,
// tells the player, and then closes the step as usual.
TEST_F(SavedGameTest, AWonStepThatCannotBeSavedKeepsTheFrontierAndSaysSo) {
  store().set_int("step", 4);
  store().set_int("square2", 1);
  run("scene Game1");
  Manger_base& base = *Manger_base::instance;
  base.now_step = 4;
  store().fail_writes(true);
  base.won();
  store().fail_writes(false);
  EXPECT_EQ(store().get_int("step", 0), 4);
  EXPECT_TRUE(store().has("square2"));
  EXPECT_TRUE(base.panel_not_saved->active_self());
  EXPECT_FALSE(base.won_panel->active_self()) << "one dialog at a time";
  run("tap Manger_base/panel_not_saved/Card/Ok");
  EXPECT_TRUE(base.won_panel->active_self());
}

// A balance stored out of range (a hand-edited store) is taken at 0 or
// more, and no payment wraps it round; the stored value stays as it was.
class StoredCoinsTest : public SavedGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredCoinsTest, ABalanceBelowZeroIsTakenAsZero) {
  store().set_int("coins", GetParam());
  run("scene Game7");
  CoinsManger& wallet = *CoinsManger::instance;
  EXPECT_EQ(wallet.coins, 0);
  run("expect text CoinsManger/Counter/text 0");
  EXPECT_FALSE(wallet.removeCoins(10));
  EXPECT_EQ(wallet.coins, 0);
  EXPECT_EQ(helps, 0);
  run("expect active CoinsManger/panel_buy_coins true");
  EXPECT_EQ(store().get_int("coins", 0), GetParam()) << "nothing is rewritten behind the player's back";
  EXPECT_TRUE(wallet.addCoins(100));
  EXPECT_EQ(store().get_int("coins", 0), 100);
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredCoinsTest, ::testing::Values(-5, INT_MIN));

// What the store found when it opened is told to the player once, in the
// first scene: a damaged saved game kept under a named file, or a store that
// cannot save (here: its -shm is a folder), whose progress still shows.
TEST(StoreNoticeTest, TheFirstSceneTellsWhatTheStoreFound) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Anything it returns stays open while the game runs.
    std::function<std::shared_ptr<void>(const fs::path& dir)> prepare;
    bool shown;
    const char* title;
    const char* text;  // part of it
    const char* coins;
  };
  const Case cases[] = {
      {"healthy",
       [](const fs::path& dir) {
         Store(dir / "lumo.db").set_int("coins", 70);
         return nullptr;
       },
       false, "", "", "70"},
      {"damaged",
       [](const fs::path& dir) {
         std::ofstream(dir / "lumo.db", std::ios::binary) << std::string(3000, '\0');
         return nullptr;
       },
       true, "تعذّرت قراءة اللعبة المحفوظة", "lumo.db.damaged-1", "100"},
      {"a folder in the store's place",
       [](const fs::path& dir) {
         fs::create_directory(dir / "lumo.db");
         return nullptr;
       },
       true, "تعذّرت قراءة اللعبة المحفوظة", "lumo.db.damaged-1 وبدأنا حفظاً جديداً", "100"},
      {"cannot save",
       [](const fs::path& dir) -> std::shared_ptr<void> {
         Store(dir / "lumo.db").set_int("coins", 70);
         // Another program holds the store's write lock.
         sqlite3* other = nullptr;
         sqlite3_open((dir / "lumo.db").c_str(), &other);
         sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
         return std::shared_ptr<void>(other, [](void* db) { sqlite3_close(static_cast<sqlite3*>(db)); });
       },
       true, "لا يمكن حفظ التقدّم", "تعمل اللعبة الآن دون حفظ", "70"},
      {"another copy of the game",
       [](const fs::path& dir) {
         auto first = std::make_unique<Store>(dir / "lumo.db");
         first->set_int("coins", 70);
         return first;
       },
       true, "لا يمكن حفظ التقدّم", "اللعبة مفتوحة في نافذة أخرى", "70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pattern = (fs::temp_directory_path() / "lumo-notice-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::shared_ptr<void> other = c.prepare(dir);
    {
      EngineConfig config = test::test_config();
      config.data_dir = dir;
      Engine engine(config);
      engine.register_scene("Main", [](Engine& e) {
        game::build_shell(e);
        e.create_root("Main");
      });
      std::ostringstream out, err;
      ScriptRunner runner(engine, out, err);
      ASSERT_EQ(runner.run_text("scene Main\nexpect text CoinsManger/Counter/text " + std::string(c.coins)), 0)
          << err.str();
      Node* panel = runner.find("Manger_base/panel_store");
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->active_self(), c.shown);
      if (c.shown) {
        EXPECT_EQ(runner.find("Manger_base/panel_store/Card/Title")->get<Text>()->text, c.title);
        std::string text = runner.find("Manger_base/panel_store/Card/Text")->get<Text>()->text;
        // The file's name is shown whole: word joiners keep it from breaking at its hyphen.
        for (size_t at; (at = text.find("\u2060")) != std::string::npos;) text.erase(at, 3);
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
        EXPECT_EQ(runner.run_text("tap Manger_base/panel_store/Card/Ok\nexpect active Manger_base/panel_store false"), 0)
            << err.str();
      }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

}  // namespace
