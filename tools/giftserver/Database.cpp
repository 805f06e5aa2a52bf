/*
 * Chooses the engine by the start of the address alone and hands both arguments on to that
 * engine's own open.
 */
#include "tools/giftserver/Database.h"

#include "tools/giftserver/PostgresDatabase.h"
#include "tools/giftserver/SqliteDatabase.h"

namespace giftserver {

bool Database::is_postgres(const std::string& where) {
  // Searching back from position 0 can match only at the start.
  return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Database> Database::open(const std::string& where, std::string& why) {
  if (is_postgres(where)) return PostgresDatabase::open(where, why);
  return SqliteDatabase::open(where, why);
}

}  // namespace giftserver
