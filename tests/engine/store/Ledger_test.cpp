#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/store/Store.h"

using namespace lumo;
namespace fs = std::filesystem;

namespace {

// The ledger of paid purchases: kept across runs, untouched by the wipe, and
// written in the same transaction as the coins it stands for.
TEST(LedgerTest, OutlivesTheWipeAndCommitsWithTheCoins) {
  const fs::path dir = fs::temp_directory_path() / ("lumo-ledger-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "lumo.db";
  {
    Store s(file);
    EXPECT_TRUE(s.transaction([&] {
      s.ledger_add("t-1");
      s.set_int("coins", 350);
    }));
    // A payment that fails half-way keeps neither its coins nor its line.
    EXPECT_FALSE(s.transaction([&] {
      s.ledger_add("t-2");
      s.set_int("coins", 450);
      throw std::runtime_error("power cut");
    }));
    s.delete_all();
    EXPECT_TRUE(s.entries().empty());
  }
  Store s(file);
  EXPECT_EQ(s.ledger_has("t-1"), true);
  EXPECT_EQ(s.ledger_has("t-2"), false);
  EXPECT_EQ(s.ledger_has("T-1"), false);
  EXPECT_FALSE(s.has("coins"));
  fs::remove_all(dir);
}

}  // namespace
