#pragma once
// Small helpers for tests of the game's services.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "support/TestEngine.h"

namespace lumo::test {

// Runs frames until every HTTP request has its answer (real time passes for
// the peer), then two more for what the answers start.
inline void run_until_answered(Engine& e) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (e.http().pending() > 0 && std::chrono::steady_clock::now() < until) {
    run_frames(e, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(e.http().pending(), 0u);
  run_frames(e, 2);
}

// Runs SQL on the store file from a second connection, as another program
// (or a failing disk) would.
inline void exec_sql(const std::filesystem::path& store_file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store_file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Makes every write of `key` to the store file fail, as on a full disk (or
// lets them through again with refuse = false).
inline void refuse_writes_of(const std::filesystem::path& store_file, const std::string& key, bool refuse = true) {
  exec_sql(store_file, refuse ? "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                                "CREATE TRIGGER full BEFORE INSERT ON kv WHEN NEW.key = '" + key +
                                    "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                              : "DROP TRIGGER full;");
}

}  // namespace lumo::test
