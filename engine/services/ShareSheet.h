#pragma once
// The phone's share sheet, as the game sees it: the game hands it a link, a
// title, a subject and a text and expects no answer. A phone build plugs its
// platform's sheet in behind this; the desktop copies to the clipboard.
#include <string>

namespace lumo {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void share(const std::string& link, const std::string& title, const std::string& subject,
                     const std::string& text) = 0;
};

}  // namespace lumo
