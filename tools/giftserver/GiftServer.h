#pragma once
// The reference gift-code service: answers POST /check with the form field
// "code" (and, from newer games, "request_id"). A known code gets 200 and
// {"code": ..., "coins": "..."}; an unknown one 404, a code that has paid all
// its uses (or is past its last day) 410. A repeated request id for a code it
// already paid gets the same grant again: the game resends a check whose
// answer it never saw.
//
// Codes are compared in their printed form: Latin letters upper case, spaces
// and dashes removed, on both sides.
//
// The stub mode serves a table of faulty answers instead, chosen by the code
// posted, for testing clients against everything a real service may do.
#include <optional>
#include <string>
#include <vector>

#include "tools/giftserver/CodeBook.h"

namespace giftserver {

// One line of a codes file: "CODE COINS [USES [LAST-DAY]]".
struct CodeLine {
  std::string code;
  std::string coins;  // decimal digits
  int uses = 1;
  std::string last_day;  // YYYY-MM-DD (UTC), empty for no end
};

// Reads "CODE COINS [USES [YYYY-MM-DD]]" lines ('#' starts a comment), codes
// in their printed form. nullopt, with the file and line in `why`, when a
// line is malformed or a code comes twice.
std::optional<std::vector<CodeLine>> read_codes(const std::string& text, const std::string& source, std::string& why);

// Latin letters upper-cased, spaces and dashes removed: what players type
// ("gift-5", "GIFT 5") compared as the code is printed ("GIFT5").
std::string printed_form(const std::string& typed);

// Today's date in UTC as YYYY-MM-DD, the form of a code's last day.
std::string today_utc();

// What the server answers one posted code with.
struct Answer {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  enum class Kind { plain, stall, trickle } kind = Kind::plain;
};

// The answer for a redemption's outcome.
Answer answer_for(const std::string& code, const Redemption& r);

// The stub's answer for a posted code.
Answer stub_answer(const std::string& code);
// The stub's table, for --help.
const char* stub_table();

}  // namespace giftserver
