#pragma once
// The codes of a text file, kept in memory: the mode the game's own tests
// start. With `once`, each code pays as many times as its line allows (one
// by default) and the uses are appended to `used_file`, one "CODE [REQUEST]"
// a line, so a restart does not let them pay again; without it, codes pay
// every time (within their last day).
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/giftserver/CodeBook.h"
#include "tools/giftserver/GiftServer.h"

namespace giftserver {

class TextCodeBook : public CodeBook {
 public:
  TextCodeBook(const std::vector<CodeLine>& codes, bool once, std::string used_file = "");
  Redemption redeem(const std::string& code, const std::string& request_id) override;

 private:
  std::mutex mutex_;
  std::map<std::string, CodeLine> codes_;
  bool once_;
  std::string used_file_;
  std::map<std::string, int> uses_;                           // code -> uses taken
  std::set<std::pair<std::string, std::string>> requests_;  // (code, request id) paid
};

}  // namespace giftserver
