/*
 * Turns links meant for phone apps into addresses a desktop can open, and refuses those that fail
 * its character checks. desktop_form_of looks first for the game's own store page and passes other
 * links to web_form_of, which tries the app prefixes, then the App Store scheme, then plain web
 * addresses. A refusal is logged and comes back as nullopt. desktop_handles_scheme stands apart:
 * it searches the desktop's handler lists for a scheme.
 */
#include "engine/app/Links.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/Settings.h"
#include "engine/text/PercentEncoding.h"

namespace lumo {

namespace {

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// An empty text fails, so valid_host can call front() on what passed, and a link with nothing
// after its prefix has no valid id.
bool only(std::string_view s, std::string_view extra) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [&](char c) { return alnum(c) || extra.find(c) != std::string_view::npos; });
}

// A host name, and nothing that would make it something else: no account
// ("user@"), no port, no path.
bool valid_host(std::string_view host) { return only(host, ".-") && host.front() != '.' && host.front() != '-'; }

// Package names, account names, page and group numbers, App Store paths.
bool valid_id(std::string_view id) { return only(id, "._-"); }

// What an address may carry as it is; every other byte of a path or query
// (Arabic letters, quotes, ...) is written as %XX.
std::string percent_encoded(std::string_view s) { return percent_encode(s, "-._~/?#[]!$&'()*+,;=:%@"); }

// The link as a log line can show it: control characters would split it.
std::string printable(std::string_view s) {
  std::string out;
  // Bytes are taken unsigned so that the shift gives a usable index; a line break, byte 10, comes
  // out as \x0a.
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

std::optional<std::string> refuse(std::string_view url, const std::string& why) {
  log_warning("not opening the link '" + printable(url) + "': " + why);
  return std::nullopt;
}

// "https://host[/path][?query]" with a plain host; the rest percent-encoded.
std::optional<std::string> web_link(std::string_view url) {
  const std::string_view scheme = starts_with(url, "https://") ? "https://" : "http://";
  std::string_view rest = url.substr(scheme.size());
  // The host runs to the first of / ? # or to the end. A port or an account stays inside that
  // piece, and its : or @ then fails valid_host.
  const size_t end = std::min(rest.find_first_of("/?#"), rest.size());
  if (!valid_host(rest.substr(0, end))) return refuse(url, "its host is not a plain host name");
  return std::string(scheme) + std::string(rest.substr(0, end)) + percent_encoded(rest.substr(end));
}

}  // namespace

// Bytes above 0x7f pass the first check because they are compared unsigned; web_link writes them
// as %XX, while valid_id refuses them in app links.
std::optional<std::string> web_form_of(const std::string& url, const Settings& settings) {
  // A space or a line break has no place in a link; one that carries them
  // was put together from something it should not have been.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
    return refuse(url, "it holds spaces or control characters");

  struct AppLink {
    std::string_view prefix;
    const char* host_key;
    const char* fallback_host;
    std::string_view web_path;  // what goes between the host and the id
  };
  static const AppLink kAppLinks[] = {
      {"market://details?id=", "links.play_store_web_host", "play.google.com", "/store/apps/details?id="},
      {"instagram://user?username=", "links.instagram_web_host", "www.instagram.com", "/"},
      {"fb://page/", "links.facebook_web_host", "www.facebook.com", "/"},
      {"fb://group/", "links.facebook_web_host", "www.facebook.com", "/groups/"},
  };
  for (const AppLink& link : kAppLinks) {
    if (!starts_with(url, link.prefix)) continue;
    const std::string host = settings.text(link.host_key, link.fallback_host);
    const std::string_view id = std::string_view(url).substr(link.prefix.size());
    if (!valid_host(host)) return refuse(url, std::string("the setting '") + link.host_key + "' is not a host name");
    if (!valid_id(id)) return refuse(url, "'" + printable(id) + "' is not an identifier");
    return "https://" + host + std::string(link.web_path) + std::string(id);
  }
  if (starts_with(url, "itms-apps://")) {
    const std::string_view rest = std::string_view(url).substr(12);
    const size_t slash = std::min(rest.find('/'), rest.size());
    if (!valid_host(rest.substr(0, slash))) return refuse(url, "its host is not a plain host name");
    const std::string_view path = rest.substr(slash);
    if (!path.empty() && !only(path, "/._-")) return refuse(url, "its path is not a store page");
    return "https://" + std::string(rest);
  }
  if (starts_with(url, "https://") || starts_with(url, "http://")) return web_link(url);
  return refuse(url, "it is of an unknown kind");
}

std::optional<std::string> desktop_form_of(const std::string& url, const Settings& settings, bool software_centre) {
  const std::string package = settings.text("market.android_package");
  const std::string ios_id = settings.text("market.ios_id");
  // An empty setting must not match, or a market link without an id would count as the game's own
  // page. An App Store link has to end in a slash and the id: with id12 and a link of 30
  // characters, the comparison starts at 25. The size test keeps that subtraction from wrapping.
  const bool own_page = (!package.empty() && url == "market://details?id=" + package) ||
                        (!ios_id.empty() && starts_with(url, "itms-apps://") && url.size() > ios_id.size() &&
                         url.compare(url.size() - ios_id.size() - 1, std::string::npos, "/" + ios_id) == 0);
  if (!own_page) return web_form_of(url, settings);
  const std::string component = settings.text("links.appstream_id");
  // An empty component id fails valid_id and falls back to the project page, which passes the same
  // checks as other links.
  if (software_centre && valid_id(component)) return "appstream:" + component;
  return web_form_of(settings.text("links.project_page"), settings);
}

bool desktop_handles_scheme(const std::string& scheme) {
  namespace fs = std::filesystem;
  const std::string wanted = "x-scheme-handler/" + scheme + "=";
  std::vector<fs::path> files;
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) files.push_back(fs::path(config) / "mimeapps.list");
  else if (home && *home) files.push_back(fs::path(home) / ".config/mimeapps.list");
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && *data_home) files.push_back(fs::path(data_home) / "applications/mimeinfo.cache");
  else if (home && *home) files.push_back(fs::path(home) / ".local/share/applications/mimeinfo.cache");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string_view list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  while (!list.empty()) {
    // With /a::/b the second round finds the colon at 0 and adds nothing; on the last piece the
    // min keeps remove_prefix within the list.
    const size_t colon = std::min(list.find(':'), list.size());
    if (colon > 0) files.push_back(fs::path(std::string(list.substr(0, colon))) / "applications/mimeinfo.cache");
    list.remove_prefix(std::min(colon + 1, list.size()));
  }
  for (const fs::path& f : files) {
    std::ifstream in(f);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(wanted, 0) == 0 && line.size() > wanted.size()) return true;
  }
  return false;
}

}  // namespace lumo
