/*
 * Pays gift codes from a database, taking a use and noting the redemption in one transaction.
 * Connections come from a bounded pool through lease and go back when the Lease ends. With
 * PostgreSQL, redeem works on the caller's thread; with SQLite, callers queue jobs and sleep while
 * one writer thread pays whole batches, each job under its own savepoint. open comes first, since
 * it creates the tables and starts that thread.
 */
#include "tools/giftserver/DatabaseCodeBook.h"

#include <ctime>

namespace giftserver {

namespace {

// One schema for both engines. `uses` never passes `uses_allowed`: the
// database itself refuses a grant too many, whatever a server does.
const char* const schema[] = {
    "CREATE TABLE IF NOT EXISTS codes ("
    " code TEXT PRIMARY KEY,"
    " coins BIGINT NOT NULL CHECK (coins >= 0),"
    " uses_allowed INTEGER NOT NULL DEFAULT 1 CHECK (uses_allowed >= 1),"
    " uses INTEGER NOT NULL DEFAULT 0 CHECK (uses >= 0 AND uses <= uses_allowed),"
    " expires TEXT)",  // the last UTC day it pays, YYYY-MM-DD; NULL for no end
    "CREATE TABLE IF NOT EXISTS redemptions ("
    " code TEXT NOT NULL REFERENCES codes (code),"
    " request_id TEXT,"  // NULL for a game that sends none
    " coins BIGINT NOT NULL,"
    " time BIGINT NOT NULL,"  // Unix seconds
    " UNIQUE (code, request_id))",
};

// At four parameters a row, one statement carries at most 1000; engines limit that number.
constexpr size_t rows_per_insert = 250;

long number(const Param& p) { return p ? std::atol(p->c_str()) : 0; }

}  // namespace

// Holds one of the pool's places and its connection while it lives. A null `book` means it holds
// no place.
struct DatabaseCodeBook::Lease {
  DatabaseCodeBook* book = nullptr;
  std::unique_ptr<Database> db;
  Lease() = default;
  Lease(Lease&& o) noexcept : book(o.book), db(std::move(o.db)) {}
  Lease(const Lease&) = delete;
  ~Lease() {
    if (!book) return;
    std::lock_guard lock(book->mutex_);
    // A lost or never opened connection gives up its place instead, so a later lease can open a
    // new one.
    if (db && db->healthy())
      book->idle_.push_back(std::move(db));
    else
      --book->open_;
    book->freed_.notify_one();
  }
};

DatabaseCodeBook::Lease DatabaseCodeBook::lease(std::string& why) {
  Lease l;
  std::unique_lock lock(mutex_);
  // open_ counts idle and leased connections together. The wait has no time limit: with a single
  // place, a thread that leases again while holding one waits forever.
  freed_.wait(lock, [&] { return !idle_.empty() || open_ < most_; });
  if (!idle_.empty()) {
    l.book = this;
    l.db = std::move(idle_.back());
    idle_.pop_back();
    return l;
  }
  // The place is counted before the lock is let go, so other threads cannot pass most_ while this
  // one connects.
  ++open_;
  lock.unlock();
  l.book = this;  // gives the place back even when the connection fails
  l.db = Database::open(where_, why);
  return l;
}

std::unique_ptr<DatabaseCodeBook> DatabaseCodeBook::open(const std::string& where, int connections, std::string& why) {
  // SQLite writes one at a time anyway: one connection, no waiting on locks.
  const bool postgres = Database::is_postgres(where);
  // With no places at all, lease would never return.
  const int most = postgres ? std::max(1, connections) : 1;
  std::unique_ptr<DatabaseCodeBook> book(new DatabaseCodeBook(where, most));
  // Declared after `book`, so on an early return the connection goes back before the book is
  // destroyed.
  Lease l = book->lease(why);
  if (!l.db) return nullptr;
  for (const char* sql : schema) {
    // Two servers starting at once may race to create a table; the loser's
    // second try finds it there.
    if (!l.db->exec(sql) && !l.db->exec(sql)) {
      why = "cannot set up the codes' tables: " + l.db->error();
      return nullptr;
    }
  }
  // The thread keeps a plain pointer to the book, which holds because the destructor joins it.
  // That it is joinable is also what sends redeem to the queue.
  if (!postgres) book->writer_ = std::thread([b = book.get()] { b->write_batches(); });
  return book;
}

DatabaseCodeBook::~DatabaseCodeBook() {
  {
    std::lock_guard lock(jobs_mutex_);
    // Set under the lock, so the writer cannot miss it between its test and its sleep.
    stopping_ = true;
  }
  jobs_arrived_.notify_all();
  if (writer_.joinable()) writer_.join();
}

Redemption DatabaseCodeBook::redeem(const std::string& code, const std::string& request_id) {
  if (writer_.joinable()) {
    // The job lives on this stack and the queue holds only its address, so the caller must not
    // leave before `done` is set.
    Job job{code, request_id, {}, false};
    std::unique_lock lock(jobs_mutex_);
    jobs_.push_back(&job);
    jobs_arrived_.notify_one();
    jobs_done_.wait(lock, [&] { return job.done; });
    return job.result;
  }
  std::string why;
  Lease l = lease(why);
  if (!l.db) return {Redemption::Outcome::failed, ""};
  return redeem_on(*l.db, code, request_id, false);
}

void DatabaseCodeBook::write_batches() {
  std::string why;
  for (;;) {
    std::vector<Job*> batch;
    {
      std::unique_lock lock(jobs_mutex_);
      jobs_arrived_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Empty here means stopping; jobs still queued at that point are paid first.
      if (jobs_.empty()) return;
      // Jobs that arrive during a batch gather for the next, so under load one commit serves many
      // callers.
      batch.swap(jobs_);
    }
    Lease l = lease(why);
    Database* db = l.db.get();
    bool committed = db && db->exec(db->begin());
    if (committed) {
      for (Job* job : batch) job->result = redeem_on(*db, job->code, job->request_id, true);
      committed = bool(db->exec("COMMIT"));
      if (!committed) db->exec("ROLLBACK");
    }
    std::lock_guard lock(jobs_mutex_);
    for (Job* job : batch) {
      // Callers wake only after the commit, so none is told of a grant that was then undone. If it
      // fails, the whole batch fails.
      if (!committed) job->result = {Redemption::Outcome::failed, ""};
      job->done = true;
    }
    jobs_done_.notify_all();
  }
}

// Takes a use first and asks questions later: only when nothing was paid do the reads at the end
// find out why. `nested` means the caller already has a transaction open, so a savepoint stands in
// for one.
Redemption DatabaseCodeBook::redeem_on(Database& db, const std::string& code, const std::string& request_id,
                                       bool nested) {
  const Redemption failed{Redemption::Outcome::failed, ""};
  const std::string today = today_utc();
  const Param request = request_id.empty() ? Param() : Param(request_id);
  const char* const begin = nested ? "SAVEPOINT redeem" : db.begin();
  const char* const commit = nested ? "RELEASE redeem" : "COMMIT";
  // Undone to the savepoint, which then goes too; the batch goes on.
  const auto undo = [&] {
    db.exec(nested ? "ROLLBACK TO redeem" : "ROLLBACK");
    if (nested) db.exec("RELEASE redeem");
  };
  if (!db.exec(begin)) return failed;
  // Test and increment are one statement, so two requests cannot both take the last use. The dates
  // compare as text, and the last day itself still pays.
  const auto took = db.exec(
      "UPDATE codes SET uses = uses + 1 WHERE code = $1 AND uses < uses_allowed AND (expires IS NULL OR expires >= $2) "
      "RETURNING coins",
      {code, today});
  if (took && took->rows.size() == 1) {
    const Param coins = took->rows[0][0];
    // A NULL request id conflicts with nothing under UNIQUE, so a game that sends none is paid
    // again while uses remain.
    const auto noted = db.exec(
        "INSERT INTO redemptions (code, request_id, coins, time) VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING",
        {code, request, coins, std::to_string(std::time(nullptr))});
    if (noted && noted->affected == 1) {
      if (!db.exec(commit)) {
        undo();
        return failed;
      }
      return {Redemption::Outcome::paid, coins.value_or("0")};
    }
    // Not noted: this request id was paid before, and the use just taken
    // goes back with the rollback.
    if (!noted) {
      undo();
      return failed;
    }
  }
  undo();
  if (!took) return failed;
  // Asked before the counts, so a retry of the request that took the last use gets its coins
  // again, not `used`.
  if (request) {
    const auto before = db.exec("SELECT coins FROM redemptions WHERE code = $1 AND request_id = $2", {code, request});
    if (!before) return failed;
    if (!before->rows.empty()) return {Redemption::Outcome::repeated, before->rows[0][0].value_or("0")};
  }
  const auto known = db.exec("SELECT uses, uses_allowed FROM codes WHERE code = $1", {code});
  if (!known) return failed;
  if (known->rows.empty()) return {Redemption::Outcome::unknown, ""};
  const auto& row = known->rows[0];
  // The code exists but the update passed it over: 5 uses of 5 is `used`, 2 of 5 is `expired`. A
  // code that is both counts as `used`.
  return {number(row[0]) >= number(row[1]) ? Redemption::Outcome::used : Redemption::Outcome::expired, ""};
}

// All or nothing: one transaction spans every insert. Codes already present keep their values and
// are not counted in the result.
std::optional<long> DatabaseCodeBook::import(const std::vector<CodeLine>& codes, std::string& why) {
  Lease l = lease(why);
  if (!l.db) return std::nullopt;
  Database& db = *l.db;
  const auto fail = [&] {
    // Read before the rollback, which is itself a statement and may replace the error.
    why = "cannot import the codes: " + db.error();
    db.exec("ROLLBACK");
    return std::nullopt;
  };
  if (!db.exec(db.begin())) return fail();
  long added = 0;
  for (size_t start = 0; start < codes.size(); start += rows_per_insert) {
    std::string sql = "INSERT INTO codes (code, coins, uses_allowed, expires) VALUES ";
    std::vector<Param> params;
    for (size_t i = start; i < std::min(codes.size(), start + rows_per_insert); ++i) {
      const CodeLine& c = codes[i];
      const size_t n = params.size();
      sql += (i == start ? "(" : ", (");
      // Numbering goes on from the parameters already gathered: the second row has n = 4 and takes
      // $5 to $8.
      for (size_t k = 1; k <= 4; ++k) sql += "$" + std::to_string(n + k) + (k < 4 ? ", " : ")");
      params.insert(params.end(), {c.code, c.coins, std::to_string(c.uses),
                                   c.last_day.empty() ? Param() : Param(c.last_day)});
    }
    const auto done = db.exec(sql + " ON CONFLICT DO NOTHING", params);
    if (!done) return fail();
    added += done->affected;
  }
  if (!db.exec("COMMIT")) return fail();
  return added;
}

std::optional<Report> DatabaseCodeBook::report(std::string& why) {
  Lease l = lease(why);
  if (!l.db) return std::nullopt;
  // The last three counts do not overlap: a used-up code past its last day counts only as used.
  // SUM over no rows is NULL, hence COALESCE.
  const auto codes = l.db->exec(
      "SELECT COUNT(*),"
      " COALESCE(SUM(CASE WHEN uses >= uses_allowed THEN 1 ELSE 0 END), 0),"
      " COALESCE(SUM(CASE WHEN uses < uses_allowed AND (expires IS NULL OR expires >= $1) THEN 1 ELSE 0 END), 0),"
      " COALESCE(SUM(CASE WHEN uses < uses_allowed AND expires < $1 THEN 1 ELSE 0 END), 0)"
      " FROM codes",
      {today_utc()});
  // Skipped when the first query failed, so error() still tells of that one.
  const auto paid = codes ? l.db->exec("SELECT COUNT(*), COALESCE(SUM(coins), 0) FROM redemptions") : std::nullopt;
  if (!codes || !paid) {
    why = "cannot read the codes: " + l.db->error();
    return std::nullopt;
  }
  const auto& c = codes->rows.at(0);
  const auto& p = paid->rows.at(0);
  return Report{number(c[0]), number(c[1]), number(c[2]), number(c[3]), number(p[0]), std::atoll(p[1].value_or("0").c_str())};
}

}  // namespace giftserver
