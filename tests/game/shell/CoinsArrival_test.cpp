#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/app/Settings.h"
#include "engine/net/Http.h"
#include "engine/widgets/Text.h"
#include "game/Game.h"
#include "game/shell/CoinsManger.h"
#include "support/GameFixture.h"
#include "support/GiftServerProcess.h"

using namespace lumo;
using game::CoinsManger;

namespace {

// Every road that brings coins, from the menu.
struct Road {
  const char* name;
  const char* script;  // brings the coins
  int amount;
};

class CoinsArrivalTest : public test::GameFixture, public ::testing::WithParamInterface<Road> {
 protected:
  static void SetUpTestSuite() { stub = new test::GiftServerProcess({"--stub"}); }
  static void TearDownTestSuite() {
    delete stub;
    stub = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(stub->running());
    game::register_game(engine);
    GameFixture::SetUp();
    engine.settings().set("gift_codes.service_url", stub->url());
  }
  std::string counter() { return runner.find("CoinsManger/Counter/text")->get<Text>()->text; }
  bool line_shown() {
    const Node* n = runner.find("CoinsManger/Arrival");
    return n && n->active_in_tree();
  }
  static test::GiftServerProcess* stub;
};
test::GiftServerProcess* CoinsArrivalTest::stub = nullptr;

// The counter climbs to the new balance with the coins sound, and one short
// line under it says how many came, the same for every road; then it goes.
TEST_P(CoinsArrivalTest, TheCounterClimbsAndOneLineSaysHowMany) {
  const Road r = GetParam();
  run("scene Main\nwait 0.5\nexpect text CoinsManger/Counter/text 100\nexpect active CoinsManger/Arrival false");
  run(r.script);
  // A store or a server answers in its own time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!line_shown() && std::chrono::steady_clock::now() < until) {
    run("frames 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(line_shown());
  const int balance = 100 + r.amount;
  EXPECT_EQ(CoinsManger::instance->coins, balance) << "the balance itself is whole at once";
  EXPECT_EQ(last_cue(), "sounds/collect_coins");
  run("expect text CoinsManger/Arrival/Text +" + std::to_string(r.amount) + " قطعة نقدية");
  run("frames 3");
  const int climbing = std::stoi(counter());
  EXPECT_GT(climbing, 100);
  EXPECT_LT(climbing, balance);
  run("wait 1");
  EXPECT_EQ(counter(), std::to_string(balance));
  EXPECT_TRUE(line_shown());
  run("wait 2\nexpect active CoinsManger/Arrival false");
  EXPECT_EQ(counter(), std::to_string(balance));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CoinsArrivalTest,
    ::testing::Values(Road{"pack",
                           "tap CoinsManger/Counter/Buy\nframes 20\ntap CoinsManger/panel_buy_coins/Card/pack_250\n"
                           "frames 2\ntap StoreSheet/Card/Buy",
                           250},
                      Road{"gift_code", "tap Main/Menu/gift_code\nframes 2\ntype GOOD1", 50},
                      Road{"follow", "tap Manger_base/panel_price_follow\nwait 5.1", 50}),
    [](const auto& info) { return std::string(info.param.name); });

// Spending while the counter still climbs shows the balance at once: the
// climb never shows coins the player no longer has.
TEST_F(CoinsArrivalTest, ASpendDuringTheClimbShowsTheBalance) {
  run("scene Main\nwait 0.5\ntap Manger_base/panel_price_follow\nwait 5.1\nframes 2");
  ASSERT_TRUE(line_shown());
  ASSERT_TRUE(CoinsManger::instance->removeCoins(10));
  EXPECT_EQ(counter(), "140");
  run("wait 1");
  EXPECT_EQ(counter(), "140");
}

}  // namespace
