#pragma once
// The codes in one SQLite file, for a service on one machine.
#include <sqlite3.h>

#include "tools/giftserver/Database.h"

namespace giftserver {

class SqliteDatabase : public Database {
 public:
  // nullptr with the reason when the file cannot be opened as a database.
  static std::unique_ptr<SqliteDatabase> open(const std::string& file, std::string& why);
  ~SqliteDatabase() override;
  std::optional<Rows> exec(const std::string& sql, const std::vector<Param>& params = {}) override;
  const char* begin() const override { return "BEGIN IMMEDIATE"; }
  std::string error() const override { return error_; }
  bool healthy() const override { return true; }

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  std::string error_;
};

}  // namespace giftserver
