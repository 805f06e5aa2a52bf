#pragma once
// The codes in PostgreSQL, through libpq, for several servers behind a load
// balancer: the database's row locks make one code pay once across them.
#include <libpq-fe.h>

#include "tools/giftserver/Database.h"

namespace giftserver {

class PostgresDatabase : public Database {
 public:
  // `address`: a postgresql:// connection string (a password is better kept
  // in PGPASSWORD or ~/.pgpass than in the address). nullptr with the reason
  // when no connection can be made.
  static std::unique_ptr<PostgresDatabase> open(const std::string& address, std::string& why);
  ~PostgresDatabase() override;
  std::optional<Rows> exec(const std::string& sql, const std::vector<Param>& params = {}) override;
  const char* begin() const override { return "BEGIN"; }
  std::string error() const override { return error_; }
  bool healthy() const override { return PQstatus(conn_) == CONNECTION_OK; }

 private:
  explicit PostgresDatabase(PGconn* conn) : conn_(conn) {}
  PGconn* conn_;
  std::string error_;
};

}  // namespace giftserver
