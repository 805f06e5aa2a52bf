#pragma once
// App links ("market://", "instagram://", "fb://", "itms-apps://") have no
// handler on a desktop; they open their web form instead.
#include <optional>
#include <string>

namespace lumo {

class Settings;

// The address to hand to the desktop's opener, or nothing for a link we
// will not open (an unknown scheme).
std::optional<std::string> web_form_of(const std::string& url, const Settings& settings);

}  // namespace lumo
