#pragma once
// Small helpers for tests of the game's services.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/script/ScriptRunner.h"
#include "support/TestEngine.h"

namespace lumo::test {

// Runs the script line that waits in real time until every HTTP request has
// its answer (and two frames more for what the answers start).
inline void run_until_answered(Engine& e) {
  std::ostringstream out, err;
  ScriptRunner runner(e, out, err);
  std::string error;
  ASSERT_TRUE(runner.run_line("wait-network 20", error)) << error;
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
