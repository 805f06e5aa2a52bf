#include "engine/store/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/text/PercentEncoding.h"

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
//
// The log is copied into the main file (checkpointed) when the game is
// idle, and by SQLite itself once the log grows past its threshold, not
// after every commit: a checkpoint syncs the main file too, three more syncs
// a coin. A kill loses nothing by this, since the log holds every commit
// and the next open replays it; a log that a bad disk tears is moved aside
// as before, with what was written since the last idle moment.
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

constexpr char kHeader[] = "SQLite format 3";  // and its NUL: the first 16 bytes of every database

enum class FileKind { none, ours, foreign };

// Whether the file at p is a SQLite database, or what is left of one: its
// header cut short, or wiped to zeros. Anything else in its place (another
// file, a folder, a FIFO, a link) is something SQLite cannot use. A link is
// never followed: what it points to is not the game's.
FileKind file_kind(const std::filesystem::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return FileKind::none;
  if (!S_ISREG(st.st_mode)) return FileKind::foreign;
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return FileKind::foreign;
  std::array<char, 100> head{};
  const ssize_t n = ::read(fd, head.data(), head.size());
  ::close(fd);
  const size_t got = n > 0 ? size_t(n) : 0;
  if (got == 0) return FileKind::none;
  if (std::memcmp(head.data(), kHeader, std::min(got, sizeof kHeader)) == 0) return FileKind::ours;
  if (std::all_of(head.begin(), head.begin() + got, [](char c) { return c == 0; })) return FileKind::ours;
  return FileKind::foreign;
}

bool is_there(const std::filesystem::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

bool is_plain_file(const std::filesystem::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A write-ahead log starts with one of two magic numbers (big-endian).
bool log_header_valid(const std::filesystem::path& wal) {
  std::ifstream in(wal, std::ios::binary);
  unsigned char head[32] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (in.gcount() != sizeof head) return false;
  const unsigned magic = unsigned(head[0]) << 24 | unsigned(head[1]) << 16 | unsigned(head[2]) << 8 | head[3];
  return magic == 0x377f0682u || magic == 0x377f0683u;
}

// The first free "<base><tag>N", N from 1.
std::filesystem::path free_name(const std::string& base, const std::string& tag) {
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path p = base + tag + std::to_string(n);
    if (!is_there(p) && !is_there(path_text(p) + "-wal")) return p;
  }
  return {};
}

// "file:" URI of a path, for opening with URI parameters.
std::string file_uri(const std::string& path) { return "file:" + percent_encode(path, "/.-_"); }

}  // namespace

Store::Store(std::filesystem::path file, Checks checks) : file_(std::move(file)) {
  if (file_ == ":memory:") {
    open_in_memory(nullptr);
    return;
  }
  std::error_code ec;
  if (!take_lock()) {
    if (lock_problem_.empty())
      log_error("store: another copy of the game is using " + path_text(file_) +
                "; this one shows the saved game but saves nothing");
    else
      log_error("store: " + lock_problem_ + "; " + path_text(file_) + " is shown but nothing is saved");
    open_in_memory(std::filesystem::is_regular_file(file_, ec) ? &file_ : nullptr);
    can_save_ = false;
    in_use_elsewhere_ = lock_problem_.empty();
    return;
  }
  // Whatever stands at the store's paths that SQLite cannot use would stop
  // every save for good: it is moved aside, every byte kept, and a new store
  // starts. Only what cannot be moved (a read-only folder) leaves the game
  // playing from memory.
  for (const char* side : kSideFiles) {
    const std::filesystem::path p = path_text(file_) + side;
    if (is_there(p) && !is_plain_file(p)) {
      problem_ = "its " + std::string(side + 1) + " file is not a file";
      if (!move_aside(p)) {
        play_from_memory();
        return;
      }
    }
  }
  if (file_kind(file_) == FileKind::foreign) {
    problem_ = "it is not a saved game";
    if (!move_aside(file_)) {
      play_from_memory();
      return;
    }
  }
  move_damaged_log_aside();
  if (checks == Checks::later && open_unchecked()) {
    persistent_ = true;
    checks_pending_ = true;
    return;
  }
  OpenResult result = open_at(path_text(file_));
  if (result == OpenResult::damaged) {
    close();
    if (!move_aside(file_)) {
      play_from_memory();
      return;
    }
    result = open_at(path_text(file_));
  }
  if (result == OpenResult::ok && test_write()) {
    persistent_ = true;
    // The test write (and what a killed run left in the log) is copied into
    // the store at the first idle moment, not before the first frame.
    in_log_ = true;
    return;
  }
  close();
  log_error("store: cannot " + std::string(result == OpenResult::ok ? "write to " : "open ") + path_text(file_) +
            " (" + problem_ + "); keeping the game's data in memory only, nothing will be saved");
  open_in_memory(std::filesystem::is_regular_file(file_, ec) ? &file_ : nullptr);
  can_save_ = false;
}

bool Store::take_lock() {
  // Two copies of the game on one data folder would each write their own
  // coins over the other's. The lock is taken on the folder itself, which
  // nobody can delete or swap for something else while the store lives in
  // it; the lock file beside the store is taken too, for copies of the game
  // that know only that one. A copy that holds no lock writes nothing.
  const std::filesystem::path parent = file_.parent_path().empty() ? "." : file_.parent_path();
  folder_fd_ = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // No folder to open: SQLite cannot open the store either, and says so.
  if (folder_fd_ < 0) return true;
  if (::flock(folder_fd_, LOCK_EX | LOCK_NB) != 0) {
    lock_problem_ = errno == EWOULDBLOCK ? "" : std::string("the data folder cannot be locked: ") + std::strerror(errno);
    ::close(folder_fd_);
    folder_fd_ = -1;
    return false;
  }
  const std::string lock = path_text(file_) + ".lock";
  lock_fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // Not there to take (a read-only folder, a folder in its place): the
  // folder's lock is the one that counts.
  if (lock_fd_ < 0) return true;
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) return true;
  const bool held_elsewhere = errno == EWOULDBLOCK;
  ::close(lock_fd_);
  lock_fd_ = -1;
  if (held_elsewhere) {
    ::close(folder_fd_);
    folder_fd_ = -1;
  }
  return !held_elsewhere;
}

// A log whose header is gone cannot be replayed; SQLite would quietly drop
// it. Keep it for whoever looks into what happened, and say so.
void Store::move_damaged_log_aside() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path wal = path_text(file_) + "-wal";
  if (!fs::is_regular_file(wal, ec) || fs::file_size(wal, ec) == 0 || log_header_valid(wal)) return;
  const fs::path target = free_name(path_text(wal), ".damaged-");
  if (target.empty()) return;
  fs::rename(wal, target, ec);
  if (ec) {
    log_error("store: the write-ahead log " + path_text(wal) + " is damaged and could not be moved aside: " +
              ec.message());
    return;
  }
  // Its index would point into the log that is gone.
  const fs::path shm = path_text(file_) + "-shm";
  if (fs::is_regular_file(shm, ec)) fs::remove(shm, ec);
  kept_aside_ = target;
  log_error("store: the write-ahead log of " + path_text(file_) + " is damaged; moved it to " + path_text(target) +
            " and read the saved game from the store itself");
}

bool Store::test_write() {
  // A store can open and read well and still refuse every write (its -shm
  // is not a file, the disk is full, another program holds the lock). Find
  // out now, not at the player's first coin.
  if (exec("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS write_test (x); DROP TABLE write_test; COMMIT;")) return true;
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
  problem_ = "a test write failed: " + std::string(db_ ? sqlite3_errmsg(db_) : "no database");
  return false;
}

bool Store::open_unchecked() {
  // Nothing there yet: the store is empty until the checks make it, and
  // reads give the defaults.
  if (file_kind(file_) == FileKind::none) return true;
  // A file that is no database at all shows up here already (it has no
  // header), and goes the way of the checks at open.
  if (open_at(path_text(file_), false) != OpenResult::ok) {
    close();
    return false;
  }
  // A file without the game's tables reads as empty until the checks make them.
  if (!prepare_statements()) finalize_statements();
  return true;
}

bool Store::finish_checks() {
  if (!checks_pending_) return !checks_failed_;
  checks_pending_ = false;
  problem_.clear();
  OpenResult result = db_ ? check_and_prepare() : open_at(path_text(file_));
  if (db_ && result != OpenResult::ok && problem_.empty()) problem_ = sqlite3_errmsg(db_);
  if (result == OpenResult::ok && test_write()) {
    // The test write is copied into the store at the next idle moment.
    in_log_ = true;
    return true;
  }
  // Closed without copying a log left by a killed run into it: every byte
  // stays as it was found, for the next open to move aside.
  if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  close();
  persistent_ = false;
  can_save_ = false;
  checks_failed_ = true;
  log_warning("store: " + path_text(file_) + " did not pass its checks (" + problem_ +
              "); it is left as it was, to be opened again");
  return false;
}

bool Store::ready_to_write() { return !checks_pending_ || finish_checks(); }

void Store::checkpoint() {
  if (!persistent_ || !db_ || !in_log_ || depth_ > 0) return;
  in_log_ = false;
  int in_log = 0, copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &in_log, &copied);
  if (rc != SQLITE_OK || in_log != copied)
    log_warning("store: " + path_text(file_) + ": the write-ahead log was not copied into the store (" +
                sqlite3_errmsg(db_) + ")");
}

void Store::fail_writes(bool on) {
  if (db_) exec(on ? "PRAGMA query_only = 1;" : "PRAGMA query_only = 0;");
}

Store::~Store() {
  // Unchecked, the file is only read: closing it writes nothing into it either.
  if (checks_pending_ && db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  close();
  if (lock_fd_ >= 0) ::close(lock_fd_);
  if (folder_fd_ >= 0) ::close(folder_fd_);
}

Store::OpenResult Store::open_at(const std::string& where, bool checked) {
  problem_.clear();
  OpenResult result = open_connection(where);
  if (result == OpenResult::ok && checked) result = check_and_prepare();
  if (result != OpenResult::ok && problem_.empty()) problem_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
  return result;
}

Store::OpenResult Store::open_connection(const std::string& where) {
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
  return exec(kPragmas) ? OpenResult::ok : OpenResult::unusable;
}

Store::OpenResult Store::check_and_prepare() {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &stmt, nullptr);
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
  finalize_statements();
  const auto prepare = [this](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prepare("SELECT value FROM kv WHERE key = ?1;", &get_) &&
         prepare("INSERT INTO kv (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value;",
                 &put_) &&
         prepare("DELETE FROM kv;", &clear_) && prepare("SELECT key, value FROM kv ORDER BY key;", &list_);
}

void Store::finalize_statements() {
  for (sqlite3_stmt** stmt : {&get_, &put_, &clear_, &list_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
}

void Store::close() {
  finalize_statements();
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
  // A read-only open of a store in write-ahead mode needs its -shm; where
  // that cannot be made (a read-only folder, a -shm that is no file), read
  // the file as it stands, which holds every commit up to the last
  // checkpoint (a closed store holds them all).
  const std::string path = path_text(*copy_from);
  if (copy_into_memory(path, SQLITE_OPEN_READONLY) ||
      copy_into_memory(file_uri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
    log_info("store: copied " + path + " into memory");
    return;
  }
  log_error("store: cannot read " + path + " either; the game starts without its saved progress");
  close();
  open_at(":memory:");
}

bool Store::copy_into_memory(const std::string& source_name, int flags) {
  sqlite3* source = nullptr;
  bool copied = false;
  if (sqlite3_open_v2(source_name.c_str(), &source, flags, nullptr) == SQLITE_OK) {
    finalize_statements();
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
  }
  sqlite3_close_v2(source);
  if (copied && sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(db_, kLedgerSchema, nullptr, nullptr, nullptr) == SQLITE_OK && prepare_statements())
    return true;
  // Start the memory store afresh for the next attempt.
  close();
  open_at(":memory:");
  return false;
}

bool Store::move_aside(const std::filesystem::path& what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string base = path_text(file_);
  const bool whole_store = what == file_;
  const fs::path target = free_name(path_text(what), ".damaged-");
  if (target.empty()) {
    log_error("store: no free name to move " + path_text(what) + " aside (" + problem_ + ")");
    return false;
  }
  // A rename moves a link, a FIFO or a folder as it is, without opening it.
  if (::rename(path_text(what).c_str(), path_text(target).c_str()) != 0) {
    log_error("store: cannot move " + path_text(what) + " (" + problem_ + ") to " + path_text(target) + ": " +
              std::strerror(errno));
    return false;
  }
  // A log left beside a fresh store would be replayed into it; it belongs to
  // the damaged file.
  if (whole_store)
    for (const char* side : kSideFiles) {
      const fs::path from = base + side;
      if (is_there(from)) {
        fs::rename(from, path_text(target) + side, ec);
        if (ec) fs::remove(from, ec);
      }
    }
  if (kept_aside_.empty() || whole_store) kept_aside_ = target;
  log_error("store: " + path_text(what) + " could not be used (" + problem_ + "); moved it to " + path_text(target) +
            (whole_store ? " and started an empty store" : ""));
  return true;
}

void Store::play_from_memory() {
  blocked_folder_ = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
  log_error("store: the folder " + path_text(blocked_folder_) +
            " does not let the game move what stands in its store's way; keeping the game's data in memory only");
  open_in_memory(nullptr);
  can_save_ = false;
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

bool Store::write(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) {
    log_error("store: " + std::string(what) + " '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
    if (depth_ > 0) doomed_ = true;
    return false;
  }
  in_log_ = true;
  return true;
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

bool Store::set_int(std::string_view key, int value) {
  if (!ready_to_write() || !put_) return false;
  ResetOnExit reset{put_};
  bind_text(put_, 1, key);
  sqlite3_bind_int64(put_, 2, value);
  return write(put_, "writing", key);
}

bool Store::set_text(std::string_view key, std::string_view value) {
  if (!ready_to_write() || !put_) return false;
  ResetOnExit reset{put_};
  bind_text(put_, 1, key);
  bind_text(put_, 2, value);
  return write(put_, "writing", key);
}

bool Store::has(std::string_view key) const {
  if (!get_) return false;
  ResetOnExit reset{get_};
  bind_text(get_, 1, key);
  return sqlite3_step(get_) == SQLITE_ROW;
}

bool Store::delete_all() {
  if (!ready_to_write() || !clear_) return false;
  ResetOnExit reset{clear_};
  return write(clear_, "deleting", "every key");
}

bool Store::transaction(const std::function<void()>& body) {
  if (!ready_to_write() || !db_) return false;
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

std::optional<bool> Store::ledger_has(std::string_view transaction_id) {
  // Asked before a payment, which writes: the checks come first.
  if (!ready_to_write() || !db_) return std::nullopt;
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
  if (!ready_to_write() || !db_) {
    if (depth_ > 0) doomed_ = true;
    return;
  }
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
