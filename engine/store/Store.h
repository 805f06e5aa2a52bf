#pragma once
// The player's key-value store: integers and texts by key, kept in one SQLite
// file in the data folder. Coins and progress live here, so every write is on
// disk when the call returns, writes that belong together go through
// transaction(), and a store that cannot be read never stops the game: a
// damaged file is moved aside and an unopenable one is replaced by a store in
// memory, each with an error line in the log. Whatever stands at the
// store's paths that SQLite cannot use (another file, a folder, a FIFO, a
// link) is moved aside the same way, by a rename that keeps every byte.
//
// The game tells the player what went wrong: kept_aside() names a damaged
// file that was moved aside, can_save() is false when nothing written will
// last (read-only folder, another copy of the game using the file, a store
// that refused a test write when it opened). Each write also says whether it
// reached the disk, so a paid change can be undone when it did not.
//
// The checks that prove a store sound (SQLite's quick_check, its tables, a
// test write) cost the disk several syncs. The desktop game makes them after
// its first frame is on the screen (Checks::later): until then the store is
// only read, and nothing written before they pass is acknowledged, since the
// first write runs them. A store that fails them is closed untouched, and the
// game opens it again with the checks at open, which find it, move it aside
// and report it as they always have.
//
// One connection, used from the main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lumo {

class Store {
 public:
  enum class Checks { at_open, later };
  // ":memory:" gives a store that lives as long as the object (tests).
  explicit Store(std::filesystem::path file, Checks checks = Checks::at_open);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // An absent key, or one holding the other kind of value, gives def.
  int get_int(std::string_view key, int def) const;
  std::string get_text(std::string_view key, std::string_view def) const;
  // True when the write is on disk (or, inside transaction(), when it was
  // accepted into the transaction).
  bool set_int(std::string_view key, int value);
  bool set_text(std::string_view key, std::string_view value);
  bool has(std::string_view key) const;
  bool delete_all();

  // Every write made inside body commits together or not at all. A body
  // signals failure by throwing: the exception is caught here, logged, and
  // everything written since the outermost transaction() began is rolled back.
  // A failed write inside body rolls back the same way. Nested calls join the
  // outer transaction, and a failure inside them dooms the outer one.
  // Returns true when the writes were committed (or joined an outer
  // transaction that has not failed so far).
  bool transaction(const std::function<void()>& body);

  // The ledger of store purchases already paid, by the store's transaction
  // id. It lives in the same file as the keys, so a payment and its ledger
  // line commit in one transaction, but delete_all() (the step wipe) never
  // touches it: a purchase paid once is never paid again. nullopt when the
  // ledger cannot be read (then nobody can tell, and nothing may be paid).
  std::optional<bool> ledger_has(std::string_view transaction_id);
  void ledger_add(std::string_view transaction_id);

  struct Entry {
    std::string key;
    bool is_int = false;
    long long int_value = 0;
    std::string text_value;
  };
  // Sorted by key (byte order), for "dump store".
  std::vector<Entry> entries() const;

  // The file asked for, even when the store fell back to memory.
  const std::filesystem::path& file() const { return file_; }
  // False when the store lives in memory only (asked for, or a fallback).
  bool persistent() const { return persistent_; }
  // False when the game's data cannot be saved at all: the store fell back
  // to memory, or another copy of the game holds it. An in-memory store
  // asked for (":memory:") can save as long as it lives.
  bool can_save() const { return can_save_; }
  // Where a damaged store (or its write-ahead log) was moved when it was
  // opened; empty when nothing was.
  const std::filesystem::path& kept_aside() const { return kept_aside_; }
  // The folder that kept the game from moving aside what stood at the
  // store's paths (a read-only folder); empty otherwise.
  const std::filesystem::path& blocked_folder() const { return blocked_folder_; }
  // True when another copy of the game holds the store (so this one saves nothing).
  bool in_use_elsewhere() const { return in_use_elsewhere_; }

  // With Checks::later, the checks the constructor left: made now, unless
  // they were already (the first write makes them). False when the store did
  // not pass them: it has closed the file as it found it, reads give the
  // defaults and writes fail; a Store opened again on the file (checks at
  // open) moves it aside, or falls back to memory, and says so.
  bool finish_checks();
  bool checks_pending() const { return checks_pending_; }

  // Copies the write-ahead log's commits into the store file, when any
  // came since the last time: the game calls it when it is idle. A write
  // is on disk without it (in the log); this keeps the log short.
  void checkpoint();

  // From now on every write fails as it would on a full disk (SQLite's
  // query-only mode). For tests of what the game does when its writes fail.
  void fail_writes(bool on);

 private:
  enum class OpenResult { ok, damaged, unusable };

  // Opens the file at `where` and, when `checked`, checks it and makes its
  // tables; problem_ says why when it fails.
  OpenResult open_at(const std::string& where, bool checked = true);
  OpenResult open_connection(const std::string& where);
  OpenResult check_and_prepare();
  // The store as it stands, for reading until the checks run; false when it
  // cannot even be read that way (the checks at open then say why).
  bool open_unchecked();
  bool ready_to_write();
  bool prepare_statements();
  void finalize_statements();
  void close();
  void open_in_memory(const std::filesystem::path* copy_from);
  bool copy_into_memory(const std::string& source_name, int flags);
  bool move_aside(const std::filesystem::path& what);
  void play_from_memory();
  void move_damaged_log_aside();
  bool take_lock();
  bool test_write();
  // Runs a prepared write; outside a transaction it is its own commit.
  bool write(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
  bool exec(const char* sql);

  std::filesystem::path file_;
  bool persistent_ = false;
  bool can_save_ = true;
  bool in_use_elsewhere_ = false;
  std::filesystem::path kept_aside_;
  std::filesystem::path blocked_folder_;
  int lock_fd_ = -1;    // held while the store is open: one game per store file
  int folder_fd_ = -1;  // the data folder, held locked likewise
  std::string lock_problem_;  // why no lock could be taken, when nobody else holds it
  std::string problem_;  // why the last open_at() failed, for the log
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
  bool in_log_ = false;  // commits since the last checkpoint
  bool checks_pending_ = false;  // Checks::later, not made yet
  bool checks_failed_ = false;
  int depth_ = 0;        // transaction() calls currently running
  bool doomed_ = false;  // the running transaction will roll back
};

}  // namespace lumo
