#include "tools/giftserver/SqliteDatabase.h"

namespace giftserver {

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& file, std::string& why) {
  sqlite3* db = nullptr;
  // NOMUTEX turns off SQLite's own locking of the connection, so callers must not use one object
  // from two threads at once.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    why = "cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    // A failed open can still leave a handle to release; closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteDatabase> d(new SqliteDatabase(db));
  // Several servers (or an import) may share the file: wait for the lock
  // rather than fail, and keep every grant through a power cut.
  sqlite3_busy_timeout(db, 10000);
  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"})
    if (!d->exec(pragma)) {
      why = file + " is not a database the server can use: " + d->error();
      return nullptr;
    }
  return d;
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

std::optional<Rows> SqliteDatabase::exec(const std::string& sql, const std::vector<Param>& params) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
    error_ = sqlite3_errmsg(db_);
    return std::nullopt;
  }
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1, so params[0] binds to the first placeholder.
    const int at = int(i) + 1;
    const int rc = params[i] ? sqlite3_bind_text(st, at, params[i]->data(), int(params[i]->size()), SQLITE_TRANSIENT)
                             : sqlite3_bind_null(st, at);
    if (rc != SQLITE_OK) {
      error_ = sqlite3_errmsg(db_);
      sqlite3_finalize(st);
      return std::nullopt;
    }
  }
  Rows out;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::vector<Param>& row = out.rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      // A null pointer stands for SQL NULL. The text is fetched before its byte count, because the
      // conversion to text can change the size.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
      row.push_back(text ? Param(std::string(text, size_t(sqlite3_column_bytes(st, c)))) : std::nullopt);
    }
  }
  if (rc != SQLITE_DONE) {
    error_ = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return std::nullopt;
  }
  // SQLite keeps this count from the latest INSERT, UPDATE or DELETE, so it means nothing after a
  // SELECT.
  out.affected = sqlite3_changes(db_);
  sqlite3_finalize(st);
  return out;
}

}  // namespace giftserver
