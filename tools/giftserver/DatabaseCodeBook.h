#pragma once
// The codes in a database, SQLite or PostgreSQL, with one schema:
//
//   codes (code, coins, uses_allowed, uses, expires)
//   redemptions (code, request_id, coins, time)
//
// A check takes a use with one conditional update ("one more use, if any is
// left and the code is not past its last day"), which reports whether it
// took; the grant is written beside it in the same transaction, unique per
// code and request id. No code is read and then written, so two servers on
// one database pay each use once however their checks interleave.
//
// SQLite makes every commit wait for the disk, one at a time: there the
// checks that arrive together are made by one writer thread in one
// transaction, each in a savepoint of its own, so a burst costs one wait for
// the disk rather than one each. No answer goes out before its commit.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/giftserver/CodeBook.h"
#include "tools/giftserver/Database.h"
#include "tools/giftserver/GiftServer.h"

namespace giftserver {

struct Report {
  long codes = 0;          // codes in the database
  long used_up = 0;        // codes that have paid every use
  long left = 0;           // codes that can still pay
  long expired = 0;        // codes past their last day with uses left
  long uses_paid = 0;      // grants made
  long long coins_paid = 0;
};

class DatabaseCodeBook : public CodeBook {
 public:
  // `where` as Database::open takes it; at most `connections` at once (the
  // server's threads). Creates the schema if it is not there. nullptr with
  // the reason when the database cannot be used.
  static std::unique_ptr<DatabaseCodeBook> open(const std::string& where, int connections, std::string& why);
  ~DatabaseCodeBook() override;

  Redemption redeem(const std::string& code, const std::string& request_id) override;
  // Adds the codes not in the database yet, all in one transaction; codes
  // already there keep what they hold. How many were new, or nullopt.
  std::optional<long> import(const std::vector<CodeLine>& codes, std::string& why);
  std::optional<Report> report(std::string& why);

 private:
  DatabaseCodeBook(std::string where, int connections) : where_(std::move(where)), most_(connections) {}
  // A connection of the pool, back in it when `Lease` goes.
  struct Lease;
  Lease lease(std::string& why);
  // nested: inside a transaction already (the writer's), in a savepoint.
  Redemption redeem_on(Database& db, const std::string& code, const std::string& request_id, bool nested);
  void write_batches();  // the SQLite writer thread

  struct Job {
    std::string code, request_id;
    Redemption result;
    bool done = false;
  };
  std::mutex jobs_mutex_;
  std::condition_variable jobs_arrived_, jobs_done_;
  std::vector<Job*> jobs_;
  bool stopping_ = false;
  std::thread writer_;

  const std::string where_;
  const int most_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Database>> idle_;
  int open_ = 0;  // connections made and not lost, idle or lent
};

}  // namespace giftserver
