/*
 * Runs SQL on one libpq connection and turns each result into Rows. open hands out an object only
 * once the session is connected and configured; the object then owns the connection until its
 * destructor. exec sends values apart from the SQL text, and on failure returns nullopt and leaves
 * the message in error_.
 */
#include "tools/giftserver/PostgresDatabase.h"

#include <cstdlib>

namespace giftserver {

namespace {

std::string last_line(const char* message) {
  std::string s = message ? message : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

std::unique_ptr<PostgresDatabase> PostgresDatabase::open(const std::string& address, std::string& why) {
  PGconn* conn = PQconnectdb(address.c_str());
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    // The address is not repeated: it may hold a password.
    why = "cannot connect to PostgreSQL: " + (conn ? last_line(PQerrorMessage(conn)) : std::string("out of memory"));
    // libpq returns a connection object even when connecting failed, and it must still be freed;
    // PQfinish accepts null.
    PQfinish(conn);
    return nullptr;
  }
  std::unique_ptr<PostgresDatabase> d(new PostgresDatabase(conn));
  // The schema's "IF NOT EXISTS" notices are not news.
  if (!d->exec("SET client_min_messages = warning")) {
    why = "PostgreSQL refused the session's settings: " + d->error();
    return nullptr;
  }
  return d;
}

PostgresDatabase::~PostgresDatabase() { PQfinish(conn_); }

std::optional<Rows> PostgresDatabase::exec(const std::string& sql, const std::vector<Param>& params) {
  std::vector<const char*> values;
  // These pointers borrow from params, which outlives the call below. A null pointer is sent as
  // SQL NULL.
  for (const Param& p : params) values.push_back(p ? p->c_str() : nullptr);
  PGresult* res = PQexecParams(conn_, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
  const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    error_ = last_line(res ? PQresultErrorMessage(res) : PQerrorMessage(conn_));
    PQclear(res);
    return std::nullopt;
  }
  Rows out;
  for (int r = 0; r < PQntuples(res); ++r) {
    std::vector<Param>& row = out.rows.emplace_back();
    for (int c = 0; c < PQnfields(res); ++c)
      row.push_back(PQgetisnull(res, r, c) ? std::nullopt
                                           : Param(std::string(PQgetvalue(res, r, c), size_t(PQgetlength(res, r, c)))));
  }
  // PQcmdTuples gives an empty string for commands without a row count, such as BEGIN, and atol
  // makes that 0.
  out.affected = std::atol(PQcmdTuples(res));
  PQclear(res);
  return out;
}

}  // namespace giftserver
