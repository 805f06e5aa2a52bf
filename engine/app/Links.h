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

// What the desktop opens for a link: the game's own store page (where the
// rating prompt sends the player) becomes its page in the software centre,
// an "appstream:" link to the AppStream component, when the desktop has a
// software centre that takes those (`software_centre`), else the project's
// web page from the settings; every other link its web form.
std::optional<std::string> desktop_form_of(const std::string& url, const Settings& settings, bool software_centre);

// Whether an application on this desktop says it opens links of `scheme`
// (its launcher entry lists x-scheme-handler/SCHEME, as the desktop's
// application caches and the player's own choices record it).
bool desktop_handles_scheme(const std::string& scheme);

}  // namespace lumo
