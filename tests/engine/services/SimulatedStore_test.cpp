/*
 * Takes a SimulatedStore through connecting, buying and restarting, with a listener that turns
 * each answer into a string so that a test can compare whole sequences. connect only registers the
 * listener; answers arrive in later ticks or engine frames, and on_ready hands over the product
 * list that purchases go through. Purchases not yet answered complete are kept in a JSON file,
 * which the next store built on the same path reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Log.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/services/SimulatedStore.h"
#include "support/TestEngine.h"

using namespace lumo;
namespace fs = std::filesystem;

namespace {

// Records every answer, and answers deliveries as told.
struct Recorder : PurchaseListener {
  // Null until on_ready has run, and borrowed from the store, so a test must tick before it buys.
  ProductList* products = nullptr;
  StoreExtras* extras = nullptr;
  std::vector<std::string> events;
  // What on_purchased returns; pending makes the store keep the purchase open.
  Processing answer = Processing::complete;
  void on_ready(ProductList& p, StoreExtras& e) override {
    products = &p;
    extras = &e;
    events.push_back("ready");
  }
  void on_connect_failed(const std::string& reason) override { events.push_back("failed " + reason); }
  Processing on_purchased(const Product& p) override {
    events.push_back("bought " + p.id + " " + p.transaction_id);
    return answer;
  }
  void on_purchase_failed(const Product& p, const std::string& reason) override {
    // Records the store's own id, such as sim.lumo_coin_100, where a bought event has the plain
    // id.
    events.push_back("refused " + p.store_id + " " + reason);
  }
};

PurchaseSetup packs() { return {"standard", {{"lumo_coin_100"}, {"lumo_coin_250"}, {"lumo_coin_1000"}}}; }

class SimulatedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder stays in the build tree after a run, so a purchases.json from last time would
    // otherwise be read as open purchases.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // One folder per test: ctest runs the tests of this file side by side.
  const fs::path dir = fs::path(LUMO_BINARY_DIR) / "test-data" /
                       (std::string("simulated-store-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  const fs::path file = dir / "purchases.json";
};

TEST_F(SimulatedStoreTest, ConnectsByTheRoadTheSettingsChoose) {
  const struct {
    const char* road;
    const char* event;  // "" for none
  } cases[] = {{"ready", "ready"}, {"fail", "failed store_unavailable"}, {"silent", ""}, {"sideways", "ready"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    EngineConfig config = test::test_config();
    config.setting_flags = {{"purchases.connect", c.road}};
    Engine e(config);
    // A cast to a reference throws if the engine's store is of another kind, so the test cannot go
    // on with a wrong one.
    auto& sim = dynamic_cast<SimulatedStore&>(e.purchases());
    auto r = std::make_shared<Recorder>();
    sim.connect(packs(), r);
    test::run_frames(e, 30);
    // The whole list is compared: a second answer fails the case too, and "silent" must still have
    // none after 30 frames.
    EXPECT_EQ(r->events, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    if (c.event == std::string("ready")) {
      ASSERT_NE(r->products->find("lumo_coin_250"), nullptr);
      EXPECT_EQ(r->products->find("lumo_coin_250")->store_id, "sim.lumo_coin_250");
      EXPECT_EQ(r->products->find("LUMO_COIN_250"), nullptr);
    }
  }
  EXPECT_TRUE(Log::get().contains("'purchases.connect' is \"sideways\", not a road the store knows"));
}

// The store forgets a purchase only once the game answered it complete; it
// remembers the rest across runs and hands them over at the next connect.
TEST_F(SimulatedStoreTest, UnfinishedPurchasesSurviveInTheFile) {
  Engine e(test::test_config());
  {
    SimulatedStore sim(e, file);
    sim.outcome = "complete";
    auto r = std::make_shared<Recorder>();
    r->answer = Processing::pending;
    sim.connect(packs(), r);
    // Brings on_ready, which sets the products pointer used next; the purchase itself is answered
    // in the following tick.
    sim.tick(1);
    r->products->purchase(*r->products->find("lumo_coin_100"));
    sim.tick(2);
    EXPECT_EQ(r->events.back(), "bought lumo_coin_100 sim-1");
    EXPECT_EQ(sim.unfinished(), std::vector<std::string>{"sim-1"});
  }
  SimulatedStore sim(e, file);
  // Already true before connect: the file is read when the store is built.
  EXPECT_EQ(sim.unfinished(), std::vector<std::string>{"sim-1"});
  auto r = std::make_shared<Recorder>();
  sim.connect(packs(), r);
  sim.tick(1);
  sim.tick(2);
  // This recorder answers complete, so the purchase is delivered once more under its old id and
  // then closed.
  EXPECT_EQ(r->events, (std::vector<std::string>{"ready", "bought lumo_coin_100 sim-1"}));
  EXPECT_TRUE(sim.unfinished().empty());
  // New transactions never reuse an old id.
  sim.outcome = "complete";
  // No purchase is open by now, yet the id is sim-2: numbering does not start again from the open
  // list.
  r->products->purchase(*r->products->find("lumo_coin_250"));
  sim.tick(3);
  EXPECT_EQ(r->events.back(), "bought lumo_coin_250 sim-2");
  // A third store reads the file afresh, which shows that the completed purchases are gone from
  // disk and not just from memory.
  EXPECT_TRUE(SimulatedStore(e, file).unfinished().empty());
}

TEST_F(SimulatedStoreTest, ADamagedFileIsReportedAndReplaced) {
  Engine e(test::test_config());
  // Three kinds of damage: JSON cut short, a record whose transaction is a number where ids are
  // text like sim-1, and valid JSON that is a list instead of an object.
  for (const char* text : {"{", R"({"next_transaction": 3, "open": [{"transaction": 5}]})", R"([1, 2])"}) {
    SCOPED_TRACE(text);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // store reads it.
    std::ofstream(file) << text;
    Log::get().clear();
    SimulatedStore sim(e, file);
    EXPECT_TRUE(sim.unfinished().empty());
    EXPECT_TRUE(Log::get().contains("is not a store record"));
  }
}

}  // namespace
