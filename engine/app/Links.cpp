#include "engine/app/Links.h"

#include "engine/app/Log.h"
#include "engine/app/Settings.h"

namespace lumo {

namespace {

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::string after(const std::string& s, const std::string& prefix) { return s.substr(prefix.size()); }

}  // namespace

std::optional<std::string> web_form_of(const std::string& url, const Settings& settings) {
  const std::string store = settings.text("links.play_store_web_host", "play.google.com");
  const std::string instagram = settings.text("links.instagram_web_host", "www.instagram.com");
  const std::string facebook = settings.text("links.facebook_web_host", "www.facebook.com");
  if (starts_with(url, "market://details?id=")) return "https://" + store + "/store/apps/details?id=" + after(url, "market://details?id=");
  if (starts_with(url, "instagram://user?username=")) return "https://" + instagram + "/" + after(url, "instagram://user?username=");
  if (starts_with(url, "fb://page/")) return "https://" + facebook + "/" + after(url, "fb://page/");
  if (starts_with(url, "fb://group/")) return "https://" + facebook + "/groups/" + after(url, "fb://group/");
  if (starts_with(url, "itms-apps://")) return "https://" + after(url, "itms-apps://");
  if (starts_with(url, "https://") || starts_with(url, "http://")) return url;
  log_warning("not opening a link of an unknown kind: " + url);
  return std::nullopt;
}

}  // namespace lumo
