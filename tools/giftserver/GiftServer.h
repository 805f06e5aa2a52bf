#pragma once
// The reference gift-code service: answers POST /check with the form field
// "code". A known code gets 200 and {"code": ..., "coins": "..."}; an unknown
// one 404, and with one use per code a code already used 410. Codes and their
// coins come from a small text file, one "CODE COINS" a line.
//
// The stub mode serves a table of faulty answers instead, chosen by the code
// posted, for testing clients against everything a real service may do.
#include <atomic>
#include <map>
#include <set>
#include <optional>
#include <string>

namespace giftserver {

struct Codes {
  std::map<std::string, std::string> coins;  // code -> coins as decimal digits
};

// Reads "CODE COINS" lines ('#' starts a comment). nullopt, with the file and
// line in `why`, when a line is malformed.
std::optional<Codes> read_codes(const std::string& text, const std::string& source, std::string& why);

// What the server answers one posted code with.
struct Answer {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  enum class Kind { plain, stall, trickle } kind = Kind::plain;
};

class Service {
 public:
  // once: each code pays once. used_file: where used codes are kept (one a
  // line), so a restart does not let them pay again; empty keeps them in memory.
  Service(Codes codes, bool once, std::string used_file = "");
  Answer check(const std::string& code);

 private:
  Codes codes_;
  bool once_;
  std::string used_file_;
  std::set<std::string> used_;
};

// The stub's answer for a posted code.
Answer stub_answer(const std::string& code);
// The stub's table, for --help.
const char* stub_table();

}  // namespace giftserver
