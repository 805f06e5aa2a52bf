/*
 * Turns the text the server meets into checked values, and results into HTTP answers, keeping no
 * state between calls. Codes files go through read_codes, which puts each code through
 * printed_form just as the /check handler does with a posted code, so the two can be compared byte
 * for byte. Days are fixed-width text, so comparing strings puts them in date order. A Redemption
 * becomes a status and a JSON body in answer_for; in stub mode the posted code picks its answer in
 * stub_answer without a code book.
 */
#include "tools/giftserver/GiftServer.h"

#include <nlohmann/json.hpp>
#include <ctime>
#include <set>
#include <sstream>

namespace giftserver {

namespace {

std::string grant(const std::string& code, const std::string& coins) {
  return nlohmann::json{{"code", code}, {"coins", coins}}.dump();
}

std::string reason(const std::string& text) { return nlohmann::json{{"error", text}}.dump(); }

// A limit of nine digits keeps std::stoi in range, as 999999999 fits a 32-bit int. An empty string
// fails.
bool digits(const std::string& s, size_t most) {
  return !s.empty() && s.size() <= most && s.find_first_not_of("0123456789") == std::string::npos;
}

// The shape is checked before std::stoi runs, so the conversions cannot throw. Zero padding
// matters to the text comparison: "2030-01-09" sorts before "2030-01-10".
bool is_day(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  const int month = std::stoi(s.substr(5, 2)), day = std::stoi(s.substr(8, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

std::string today_utc() {
  const std::time_t now = std::time(nullptr);
  // gmtime_r fills this local value, so threads answering at once do not share the static buffer
  // of gmtime.
  std::tm tm{};
  gmtime_r(&now, &tm);
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &tm);
  return day;
}

std::string printed_form(const std::string& typed) {
  std::string out;
  out.reserve(typed.size());
  for (const char c : typed) {
    if (c == ' ' || c == '-') continue;
    // Bytes outside a to z are copied as they are, those of UTF-8 letters included. Input made of
    // spaces and dashes alone gives an empty string, which callers check for.
    out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }
  return out;
}

std::optional<std::vector<CodeLine>> read_codes(const std::string& text, const std::string& source, std::string& why) {
  std::vector<CodeLine> codes;
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  // Blank and comment lines are counted too, so the number in `why` matches the file.
  for (int n = 1; std::getline(in, line); ++n) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    CodeLine c;
    std::string uses, extra;
    if (!(words >> c.code)) continue;
    c.code = printed_form(c.code);
    const bool coins_ok = (words >> c.coins) && digits(c.coins, 9);
    // Once a read fails the stream stays failed, so a line without uses also skips the last day,
    // and both keep their defaults. digits runs before std::stoi, which therefore cannot throw.
    const bool uses_ok = !(words >> uses) || (digits(uses, 9) && std::stoi(uses) >= 1);
    const bool day_ok = !(words >> c.last_day) || is_day(c.last_day);
    // The code can be empty here: "-- 50" loses its dashes in printed_form. The last test refuses
    // a fifth word.
    if (c.code.empty() || !coins_ok || !uses_ok || !day_ok || (words >> extra)) {
      why = source + ":" + std::to_string(n) +
            ": expected a code, its coins (up to 9 digits), and optionally its uses (1 or more) and last day "
            "(YYYY-MM-DD)";
      return std::nullopt;
    }
    if (!uses.empty()) c.uses = std::stoi(uses);
    // Codes are compared after printed_form, so "gift-5" and "GIFT5" in one file clash.
    if (!seen.insert(c.code).second) {
      why = source + ":" + std::to_string(n) + ": the code on this line came before";
      return std::nullopt;
    }
    codes.push_back(std::move(c));
  }
  return codes;
}

Answer answer_for(const std::string& code, const Redemption& r) {
  switch (r.outcome) {
    case Redemption::Outcome::paid:
    // A repeated grant looks exactly like the first, so a client that resends needs no special
    // case.
    case Redemption::Outcome::repeated: return {200, grant(code, r.coins)};
    case Redemption::Outcome::unknown: return {404, reason("unknown code")};
    case Redemption::Outcome::used: return {410, reason("code already used")};
    case Redemption::Outcome::expired: return {410, reason("code expired")};
    case Redemption::Outcome::failed: break;
  }
  return {500, reason("the code cannot be checked now")};
}

const char* stub_table() {
  return "  OTHER  200, a different code          NJSON  200, not JSON\n"
         "  HTML0  200, an HTML page              NOCOD  200, no \"code\"\n"
         "  NOCNS  200, no \"coins\"                NUMBR  200, coins as a number\n"
         "  NEGTV  200, negative coins            HUGE0  200, coins beyond any balance\n"
         "  FRACT  200, fractional coins          EMPTY  200, an empty code\n"
         "  S0204  204                            S0302  302 without a location\n"
         "  S0404  404                            S0429  429\n"
         "  S0500  500                            STALL  never answers\n"
         "  TRCKL  trickles a byte at a time      BIGBD  a 1 MiB answer\n"
         "  anything else: 200, the code and 50 coins\n";
}

// Codes arrive in printed form, so the names tested here must be upper case without dashes.
// stub_table is separate text and has to be kept in step by hand.
Answer stub_answer(const std::string& code) {
  if (code == "OTHER") return {200, grant("ZZZZZ", "50")};
  if (code == "NJSON") return {200, "coins: 50", "text/plain"};
  if (code == "HTML0") return {200, "<!doctype html><html><body><h1>50 coins</h1></body></html>", "text/html"};
  if (code == "NOCOD") return {200, R"({"coins":"50"})"};
  if (code == "NOCNS") return {200, R"({"code":"NOCNS"})"};
  if (code == "NUMBR") return {200, R"({"code":"NUMBR","coins":50})"};
  if (code == "NEGTV") return {200, grant(code, "-50")};
  // Twenty digits, past the largest unsigned 64-bit value, 18446744073709551615.
  if (code == "HUGE0") return {200, grant(code, "99999999999999999999")};
  if (code == "FRACT") return {200, grant(code, "12.5")};
  if (code == "EMPTY") return {200, grant("", "50")};
  if (code == "S0204") return {204, ""};
  if (code == "S0302") return {302, ""};
  if (code == "S0404") return {404, reason("unknown code")};
  if (code == "S0429") return {429, reason("slow down")};
  if (code == "S0500") return {500, reason("broken")};
  if (code == "STALL") return {200, "", "application/json", Answer::Kind::stall};
  if (code == "TRCKL") return {200, grant(code, "50"), "application/json", Answer::Kind::trickle};
  if (code == "BIGBD") return {200, R"({"code":"BIGBD","coins":"50","pad":")" + std::string(1 << 20, 'x') + "\"}"};
  return {200, grant(code, "50")};
}

}  // namespace giftserver
