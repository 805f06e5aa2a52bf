// Coins and the key that goes with them are saved together or not at all: a
// write that fails after the balance's own (a full disk) takes nothing and
// pays nothing, so the follow offer cannot come back to pay again and a
// help is never paid without being kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/Store.h"
#include "game/PuzzleType.h"
#include "game/shell/CoinsManger.h"
#include "support/GameFixture.h"
#include "support/ServiceTestHelpers.h"
#include "support/TestEngine.h"

using namespace lumo;
using game::CoinsManger;
namespace fs = std::filesystem;

namespace {

fs::path data_dir() {
  return fs::path(LUMO_BINARY_DIR) / "test-data" /
         ("paid-together-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
}

fs::path fresh_dir() {
  const fs::path dir = data_dir();
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

EngineConfig config_in(const fs::path& dir) {
  EngineConfig c = test::test_config();
  c.data_dir = dir;
  return c;
}

class PaidTogetherTest : public test::GameFixture {
 protected:
  PaidTogetherTest() : GameFixture(config_in(fresh_dir())) {}
  void SetUp() override {
    GameFixture::SetUp();
    // Game7 stands in for any puzzle whose help saves what it revealed.
    game::PuzzleType saving = *game::shipped_type(7);
    saving.help = [](Engine& e, game::helps::Road) { e.store().set_int("square3", 1); };
    game::register_type(std::move(saving));
  }
  void TearDown() override { game::reset_types(); }
  const fs::path dir_ = data_dir();
};

TEST_F(PaidTogetherTest, AFailedSecondWriteTakesBackTheCoinsToo) {
  struct Case {
    const char* name;
    const char* refused;  // the key whose write fails
    const char* play;     // what the player does
    bool pays_a_help;     // and then a help of 10 coins
  };
  const Case cases[] = {
      {"the follow reward", "follow", "scene Main\ntap Manger_base/panel_price_follow\nwait 5.2", false},
      {"a paid help", "square3", "scene Game7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().delete_all();
    store().set_int("coins", 60);
    test::refuse_writes_of(dir_ / "lumo.db", c.refused);
    run(c.play);
    if (c.pays_a_help) EXPECT_FALSE(CoinsManger::instance->removeCoins(10));
    EXPECT_EQ(store().get_int("coins", 0), 60);
    EXPECT_FALSE(store().has(c.refused));
    EXPECT_EQ(CoinsManger::instance->coins, 60) << "the counter shows what is saved";
    run("expect text CoinsManger/Counter/text 60\nexpect active Manger_base/panel_not_saved true");
    run("expect active Manger_base/panel_price_follow true");
    run("tap Manger_base/panel_not_saved/Card/Ok");
    test::refuse_writes_of(dir_ / "lumo.db", c.refused, false);
  }
  // Once the disk takes writes again, the reward is paid once and marked.
  run("scene Main\ntap Manger_base/panel_price_follow\nwait 5.2\nexpect store coins 110\nexpect store follow 1");
  run("expect active Manger_base/panel_price_follow false");
}

}  // namespace
