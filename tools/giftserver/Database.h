#pragma once
// One connection to the codes' database, SQLite or PostgreSQL, behind the
// few calls the code book needs. Statements are written once for both: `$1`,
// `$2`... parameters (SQLite reads them as named parameters in the same
// order), RETURNING and ON CONFLICT DO NOTHING, which both engines know.
// Every outside value goes in as a parameter, never into the statement text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace giftserver {

using Param = std::optional<std::string>;  // nullopt is SQL NULL

struct Rows {
  std::vector<std::vector<Param>> rows;
  long affected = 0;  // rows an INSERT or UPDATE changed
};

class Database {
 public:
  virtual ~Database() = default;
  // One statement; nullopt when it failed (the reason in error()).
  virtual std::optional<Rows> exec(const std::string& sql, const std::vector<Param>& params = {}) = 0;
  // What opens a transaction that writes: SQLite takes its write lock at
  // once, so two writers never deadlock upgrading a read.
  virtual const char* begin() const = 0;
  virtual std::string error() const = 0;
  // False once the connection is lost; the pool then opens another.
  virtual bool healthy() const = 0;

  // `where` is a postgresql:// (or postgres://) address, else a SQLite file.
  static std::unique_ptr<Database> open(const std::string& where, std::string& why);
  static bool is_postgres(const std::string& where);
};

}  // namespace giftserver
