#pragma once
// Where the gift codes live and how one is paid: the text file kept in
// memory (TextCodeBook, for the game's tests) or a database (DatabaseCodeBook,
// SQLite or PostgreSQL, for a studio's servers).
#include <string>

namespace giftserver {

struct Redemption {
  enum class Outcome {
    paid,      // this request took one of the code's uses
    repeated,  // this request id was paid before: the same grant again
    unknown,   // no such code
    used,      // every use taken
    expired,   // past its last day
    failed,    // the store could not be asked or written
  } outcome = Outcome::failed;
  std::string coins;  // decimal digits, for paid and repeated
};

class CodeBook {
 public:
  virtual ~CodeBook() = default;
  // `code` in its printed form; `request_id` empty for a game that sends none.
  // Safe to call from many threads at once.
  virtual Redemption redeem(const std::string& code, const std::string& request_id) = 0;
};

}  // namespace giftserver
