#include "engine/store/Store.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>

#include "engine/app/Log.h"

namespace lumo {

namespace {

// Journal choice: WAL with synchronous=FULL. Each commit appends to the
// write-ahead log and syncs it once, which is all a small write needs to be
// durable; the rollback journal (DELETE) syncs the journal and the database
// and then deletes the journal, several syncs for every coin the player earns.
// A killed process loses nothing either way, since committed pages are
// already in the log; FULL also covers a power cut right after the call
// returns. The price is two side files (-wal, -shm), which move aside
// together with a damaged store.
constexpr const char* kPragmas = "PRAGMA synchronous=FULL;";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
constexpr const char* kLedgerSchema =
    "CREATE TABLE IF NOT EXISTS ledger (transaction_id TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;";
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
// Another copy of the game holding the write lock gets this long to let go.
constexpr int kBusyTimeoutMs = 2000;

bool is_damage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Binds a string_view without copying; the statement is reset before the
// caller returns, so the view outlives the binding. An empty view may have no
// data pointer, which SQLite would take as NULL.
int bind_text(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

// Leaves a statement ready for its next use whatever path the caller takes.
struct ResetOnExit {
  sqlite3_stmt* stmt;
  ~ResetOnExit() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

std::string path_text(const std::filesystem::path& p) { return p.string(); }

}  // namespace

Store::Store(std::filesystem::path file) : file_(std::move(file)) {
  if (file_ == ":memory:") {
    open_in_memory(nullptr);
    return;
  }
  OpenResult result = open_at(path_text(file_));
  if (result == OpenResult::damaged) {
    close();
    if (!move_aside()) {
      log_error("store: " + path_text(file_) + " is damaged (" + problem_ +
                ") and could not be moved aside; keeping the game's data in memory only");
      open_in_memory(nullptr);
      return;
    }
    result = open_at(path_text(file_));
  }
  if (result == OpenResult::ok) {
    persistent_ = true;
    return;
  }
  close();
  log_error("store: cannot open " + path_text(file_) + " (" + problem_ +
            "); keeping the game's data in memory only, nothing will be saved");
  std::error_code ec;
  const bool exists = std::filesystem::is_regular_file(file_, ec);
  open_in_memory(exists ? &file_ : nullptr);
}

Store::~Store() { close(); }

Store::OpenResult Store::open_at(const std::string& where) {
  problem_.clear();
  const OpenResult result = try_open(where);
  if (result != OpenResult::ok && problem_.empty()) problem_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
  return result;
}

Store::OpenResult Store::try_open(const std::string& where) {
  int rc = sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return OpenResult::unusable;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  const bool in_memory = where == ":memory:";
  // SQLite quietly opens a file it may not write as read-only; for us that
  // is a store that loses every write, so treat it as one we cannot open.
  if (!in_memory && sqlite3_db_readonly(db_, "main") == 1) {
    problem_ = "the file is read-only";
    return OpenResult::unusable;
  }

  // The first statement reads the header: garbage shows up here as NOTADB.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL;", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  std::string mode;
  if (rc == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return is_damage(rc) ? OpenResult::damaged : OpenResult::unusable;
  if (!in_memory && mode != "wal")
    log_warning("store: " + where + " runs in journal mode '" + mode + "' (no write-ahead log here)");
  if (!exec(kPragmas)) return OpenResult::unusable;

  stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  std::string verdict;
  if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return is_damage(rc) ? OpenResult::damaged : OpenResult::unusable;
  if (verdict != "ok") {
    for (char& c : verdict)
      if (c == '\n') c = ' ';
    problem_ = "integrity check: " + verdict;
    return OpenResult::damaged;
  }

  rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kLedgerSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return is_damage(rc) ? OpenResult::damaged : OpenResult::unusable;
  // A database whose kv table has other columns is not one of ours.
  return prepare_statements() ? OpenResult::ok : OpenResult::damaged;
}

bool Store::prepare_statements() {
  const auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prepare("SELECT value FROM kv WHERE key = ?1;", &get_) &&
         prepare("INSERT INTO kv (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value;",
                 &put_) &&
         prepare("DELETE FROM kv;", &clear_) && prepare("SELECT key, value FROM kv ORDER BY key;", &list_);
}

void Store::close() {
  for (sqlite3_stmt** stmt : {&get_, &put_, &clear_, &list_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  depth_ = 0;
  doomed_ = false;
}

void Store::open_in_memory(const std::filesystem::path* copy_from) {
  persistent_ = false;
  if (open_at(":memory:") != OpenResult::ok) {
    // Only an allocation failure gets here; the store then refuses every call.
    log_error("store: cannot even open a store in memory");
    close();
    return;
  }
  if (!copy_from) return;
  // A store we may read but not write still shows the player's progress.
  sqlite3* source = nullptr;
  if (sqlite3_open_v2(path_text(*copy_from).c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    for (sqlite3_stmt** stmt : {&get_, &put_, &clear_, &list_}) {
      sqlite3_finalize(*stmt);
      *stmt = nullptr;
    }
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
    const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    if (copied) log_info("store: copied " + path_text(*copy_from) + " into memory");
    if (!copied || sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kLedgerSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !prepare_statements()) {
      close();
      open_at(":memory:");
    }
  }
  sqlite3_close_v2(source);
}

bool Store::move_aside() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string base = path_text(file_);
  fs::path target;
  for (int n = 1;; ++n) {
    target = base + ".damaged-" + std::to_string(n);
    if (!fs::exists(target, ec) && !fs::exists(path_text(target) + "-wal", ec)) break;
    if (n == 1000) return false;
  }
  fs::rename(file_, target, ec);
  if (ec) {
    log_error("store: cannot move damaged " + base + " to " + path_text(target) + ": " + ec.message());
    return false;
  }
  // A log left beside a fresh store would be replayed into it; it belongs to
  // the damaged file.
  for (const char* side : kSideFiles) {
    const fs::path from = base + side;
    if (fs::exists(from, ec)) {
      fs::rename(from, path_text(target) + side, ec);
      if (ec) fs::remove(from, ec);
    }
  }
  log_error("store: " + base + " is damaged (" + problem_ + "); moved it to " + path_text(target) + " and started an empty store");
  return true;
}

bool Store::exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    log_error(std::string("store: ") + sql + " failed: " + (message ? message : sqlite3_errstr(rc)));
    sqlite3_free(message);
    return false;
  }
  return true;
}

void Store::write(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) {
    log_error("store: " + std::string(what) + " '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
    if (depth_ > 0) doomed_ = true;
  }
}

int Store::get_int(std::string_view key, int def) const {
  if (!get_) return def;
  ResetOnExit reset{get_};
  bind_text(get_, 1, key);
  if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return def;
  const sqlite3_int64 value = sqlite3_column_int64(get_, 0);
  if (value < INT_MIN || value > INT_MAX) {
    log_warning("store: '" + std::string(key) + "' holds " + std::to_string(value) + ", too large for a number");
    return def;
  }
  return static_cast<int>(value);
}

std::string Store::get_text(std::string_view key, std::string_view def) const {
  if (!get_) return std::string(def);
  ResetOnExit reset{get_};
  bind_text(get_, 1, key);
  if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_TEXT) return std::string(def);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
}

void Store::set_int(std::string_view key, int value) {
  if (!put_) return;
  ResetOnExit reset{put_};
  bind_text(put_, 1, key);
  sqlite3_bind_int64(put_, 2, value);
  write(put_, "writing", key);
}

void Store::set_text(std::string_view key, std::string_view value) {
  if (!put_) return;
  ResetOnExit reset{put_};
  bind_text(put_, 1, key);
  bind_text(put_, 2, value);
  write(put_, "writing", key);
}

bool Store::has(std::string_view key) const {
  if (!get_) return false;
  ResetOnExit reset{get_};
  bind_text(get_, 1, key);
  return sqlite3_step(get_) == SQLITE_ROW;
}

void Store::delete_all() {
  if (!clear_) return;
  ResetOnExit reset{clear_};
  write(clear_, "deleting", "every key");
}

bool Store::transaction(const std::function<void()>& body) {
  if (!db_) return false;
  const bool outermost = depth_ == 0;
  if (outermost) {
    // IMMEDIATE takes the write lock now, so the commit cannot fail for want
    // of it after the body has run.
    if (!exec("BEGIN IMMEDIATE;")) {
      log_error("store: transaction not started; nothing of it was written");
      return false;
    }
    doomed_ = false;
  }
  ++depth_;
  try {
    body();
  } catch (const std::exception& e) {
    log_error(std::string("store: transaction failed: ") + e.what());
    doomed_ = true;
  } catch (...) {
    log_error("store: transaction failed with an unknown exception");
    doomed_ = true;
  }
  --depth_;
  if (!outermost) return !doomed_;

  const bool failed = doomed_;
  doomed_ = false;
  if (!failed && exec("COMMIT;")) return true;
  if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK;");
  log_error("store: transaction rolled back; none of its writes were kept");
  return false;
}

std::optional<bool> Store::ledger_has(std::string_view transaction_id) const {
  if (!db_) return std::nullopt;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT 1 FROM ledger WHERE transaction_id = ?1;", -1, &stmt, nullptr) != SQLITE_OK) {
    log_error(std::string("store: cannot read the ledger: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return std::nullopt;
  }
  bind_text(stmt, 1, transaction_id);
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    log_error(std::string("store: cannot read the ledger: ") + sqlite3_errstr(rc));
    return std::nullopt;
  }
  return rc == SQLITE_ROW;
}

void Store::ledger_add(std::string_view transaction_id) {
  if (!db_) return;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO ledger (transaction_id) VALUES (?1);", -1, &stmt, nullptr) != SQLITE_OK) {
    log_error(std::string("store: cannot write the ledger: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    if (depth_ > 0) doomed_ = true;
    return;
  }
  bind_text(stmt, 1, transaction_id);
  write(stmt, "writing the ledger line", transaction_id);
  sqlite3_finalize(stmt);
}

std::vector<Store::Entry> Store::entries() const {
  std::vector<Entry> out;
  if (!list_) return out;
  ResetOnExit reset{list_};
  while (sqlite3_step(list_) == SQLITE_ROW) {
    Entry entry;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(list_, 0));
    entry.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(list_, 0)));
    if (sqlite3_column_type(list_, 1) == SQLITE_INTEGER) {
      entry.is_int = true;
      entry.int_value = sqlite3_column_int64(list_, 1);
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list_, 1));
      entry.text_value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(list_, 1)));
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace lumo
