#include "tools/giftserver/TextCodeBook.h"

#include <fstream>
#include <sstream>

namespace giftserver {

TextCodeBook::TextCodeBook(const std::vector<CodeLine>& codes, bool once, std::string used_file)
    : once_(once), used_file_(std::move(used_file)) {
  for (const CodeLine& c : codes) codes_[c.code] = c;
  if (used_file_.empty()) return;
  std::ifstream in(used_file_);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string code, request;
    if (!(words >> code)) continue;
    words >> request;  // older files hold the code alone
    ++uses_[code];
    if (!request.empty()) requests_.insert({code, request});
  }
}

Redemption TextCodeBook::redeem(const std::string& code, const std::string& request_id) {
  std::lock_guard lock(mutex_);
  const auto it = codes_.find(code);
  if (it == codes_.end()) return {Redemption::Outcome::unknown, ""};
  const CodeLine& c = it->second;
  if (!request_id.empty() && requests_.count({code, request_id})) return {Redemption::Outcome::repeated, c.coins};
  if (!c.last_day.empty() && today_utc() > c.last_day) return {Redemption::Outcome::expired, ""};
  if (!once_) return {Redemption::Outcome::paid, c.coins};
  if (uses_[code] >= c.uses) return {Redemption::Outcome::used, ""};
  // Written down before the grant goes out: a crash in between loses a
  // grant, which the game's resend with the same request id then gets.
  if (!used_file_.empty()) {
    std::ofstream out(used_file_, std::ios::app);
    out << code << (request_id.empty() ? "" : " " + request_id) << "\n";
    out.flush();
    if (!out) return {Redemption::Outcome::failed, ""};
  }
  ++uses_[code];
  if (!request_id.empty()) requests_.insert({code, request_id});
  return {Redemption::Outcome::paid, c.coins};
}

}  // namespace giftserver
