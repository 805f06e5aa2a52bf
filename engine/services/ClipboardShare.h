#pragma once
// The desktop's share sheet: puts the text and the link on the clipboard and
// shows a short notice that it did. Headless (no SDL video) it only records
// what it was asked, which is also what tests read back.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/ShareSheet.h"

namespace lumo {

class Engine;
class Node;

class ClipboardShare : public ShareSheet {
 public:
  struct Request {
    std::string link, title, subject, text;
  };
  static constexpr const char* notice_text = "تم نسخ الرابط";
  static constexpr float notice_seconds = 2;

  explicit ClipboardShare(Engine& engine) : engine_(engine) {}
  void share(const std::string& link, const std::string& title, const std::string& subject,
             const std::string& text) override;

  const std::optional<Request>& last() const { return last_; }
  // What went (or, headless, would have gone) to the clipboard.
  const std::string& clipboard_text() const { return clipboard_; }
  int shares() const { return shares_; }

 private:
  void show_notice();
  Engine& engine_;
  std::optional<Request> last_;
  std::string clipboard_;
  int shares_ = 0;
  Ref<Node> notice_;
};

}  // namespace lumo
