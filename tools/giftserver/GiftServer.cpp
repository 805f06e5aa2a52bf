#include "tools/giftserver/GiftServer.h"

#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>

namespace giftserver {

namespace {

std::string grant(const std::string& code, const std::string& coins) {
  return nlohmann::json{{"code", code}, {"coins", coins}}.dump();
}

std::string reason(const std::string& text) { return nlohmann::json{{"error", text}}.dump(); }

}  // namespace

std::optional<Codes> read_codes(const std::string& text, const std::string& source, std::string& why) {
  Codes codes;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string code, coins, extra;
    if (!(words >> code)) continue;
    const bool digits = (words >> coins) && !coins.empty() && coins.size() <= 9 &&
                        coins.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || (words >> extra)) {
      why = source + ":" + std::to_string(n) + ": expected a code and its coins (up to 9 digits)";
      return std::nullopt;
    }
    codes.coins[code] = coins;
  }
  return codes;
}

Service::Service(Codes codes, bool once, std::string used_file)
    : codes_(std::move(codes)), once_(once), used_file_(std::move(used_file)) {
  if (used_file_.empty()) return;
  std::ifstream in(used_file_);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) used_.insert(line);
}

Answer Service::check(const std::string& code) {
  const auto it = codes_.coins.find(code);
  if (code.empty()) return {400, reason("no code")};
  if (it == codes_.coins.end()) return {404, reason("unknown code")};
  if (once_) {
    if (used_.count(code)) return {410, reason("code already used")};
    // Written down before the grant goes out: a crash in between loses a
    // grant, never pays one twice.
    if (!used_file_.empty()) {
      std::ofstream out(used_file_, std::ios::app);
      out << code << "\n";
      out.flush();
      if (!out) return {500, reason("cannot note the code as used")};
    }
    used_.insert(code);
  }
  return {200, grant(code, it->second)};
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

Answer stub_answer(const std::string& code) {
  if (code == "OTHER") return {200, grant("ZZZZZ", "50")};
  if (code == "NJSON") return {200, "coins: 50", "text/plain"};
  if (code == "HTML0") return {200, "<!doctype html><html><body><h1>50 coins</h1></body></html>", "text/html"};
  if (code == "NOCOD") return {200, R"({"coins":"50"})"};
  if (code == "NOCNS") return {200, R"({"code":"NOCNS"})"};
  if (code == "NUMBR") return {200, R"({"code":"NUMBR","coins":50})"};
  if (code == "NEGTV") return {200, grant(code, "-50")};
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
