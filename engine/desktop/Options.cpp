/*
 * Turns the command line into an Options value: one pass over argv in which each flag sets a
 * field, appends a setting or a preference, or fills `error`. The first error ends the pass, so a
 * caller has to look at `error` before using the other fields, which hold only what was read up to
 * then. Small helpers check texts, paths and numbers, so that a bad value is reported in terms of
 * its flag.
 */
#include "engine/desktop/Options.h"

#include <cerrno>
#include <climits>
#include <linux/limits.h>
#include <cstdlib>

#include "engine/app/Preferences.h"

namespace lumo {

namespace {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF. Settings are texts, and the
// files and notices they go into take nothing else.
bool valid_utf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned c = *p++;
    if (c < 0x80) continue;
    int more;
    unsigned cp;
    // The lead byte gives the count of bytes to follow and the top bits of the code point. 0xc0
    // and 0xc1 could only begin overlong forms of ASCII, and 0xf5 upwards lies past U+10FFFF, so
    // they fall through to the refusal.
    if (c >= 0xc2 && c <= 0xdf) more = 1, cp = c & 0x1f;
    else if (c >= 0xe0 && c <= 0xef) more = 2, cp = c & 0x0f;
    else if (c >= 0xf0 && c <= 0xf4) more = 3, cp = c & 0x07;
    else return false;
    // Tested before p[k] is read: a sequence cut off by the end of the text is refused, not read
    // past.
    if (end - p < more) return false;
    for (int k = 0; k < more; ++k) {
      if ((p[k] & 0xc0) != 0x80) return false;
      cp = cp << 6 | (p[k] & 0x3f);
    }
    p += more;
    // What the lead byte alone cannot rule out: e0 80 80 decodes to 0 (overlong), ed a0 80 to
    // 0xd800 (a surrogate), f4 90 80 80 to 0x110000 (too high).
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10ffff)) || (cp >= 0xd800 && cp <= 0xdfff))
      return false;
  }
  return true;
}

// A path the system can take: no longer than PATH_MAX, no part longer than
// NAME_MAX (the file calls would refuse it anyway, some by throwing).
bool path_fits(const std::string& path) {
  // PATH_MAX counts the terminating null, so a path of exactly that many bytes is already too
  // long.
  if (path.size() >= PATH_MAX) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash - start > NAME_MAX) return false;
    // After the last part this is size() + 1, which ends the loop; an empty part, as in "a//b",
    // has length 0 and passes.
    start = slash + 1;
  }
  return true;
}

// The whole text as a decimal number from lowest to highest: no sign where
// none is allowed, no trailing letters, nothing that overflows.
bool whole_number(const std::string& text, unsigned long long lowest, unsigned long long highest,
                  unsigned long long& out) {
  // 20 digits is the length of the largest 64-bit value, 18446744073709551615. Leading zeros count
  // towards the limit.
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // strtoull signals overflow through errno and never clears it, so an old ERANGE would refuse a
  // good number. 99999999999999999999 passes the length test and is caught this way.
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v < lowest || v > highest) return false;
  // Written on success only; after a refusal the caller's variable keeps its earlier value.
  out = v;
  return true;
}

}  // namespace

// Kept by hand beside parse_options: a flag added, renamed or given another range there needs its
// line changed here.
const char* options_help() {
  return "usage: lumo [options]\n"
         "  --headless             no window; with --script runs a script on a fixed 1/30 s clock\n"
         "  --script FILE          run a script (see README) and exit with its result\n"
         "  --screenshot FILE.png  write what is shown at the end (after the script, if any)\n"
         "  --data-dir DIR         where the player's data lives (default $XDG_DATA_HOME/lumo)\n"
         "  --fresh                start with an empty store\n"
         "  --content-dir DIR      the game's content folder (default: the one installed with\n"
         "                         the program, ../share/lumo from its folder, else the source tree's)\n"
         "  --settings FILE        a settings file over content/settings.toml\n"
         "  --set KEY=VALUE        one setting, e.g. --set app.platform=ios\n"
         "  --prefer NAME=VALUE    one of the player's choices, kept as the settings panel\n"
         "                         keeps it: sound, fullscreen, high_contrast, less_motion\n"
         "                         (on or off), text_size (normal, large or larger)\n"
         "  --platform NAME        android (default), ios or osx\n"
         "  --scene NAME           start in this scene\n"
         "  --size WxH             screen size in pixels (default 414x896)\n"
         "  --frames N             stop after N frames\n"
         "  --seed N               fixed seed for the random source\n"
         "  --reminders            list the pending reminders (with --data-dir) and stop\n"
         "  --version              print the version and exit\n"
         "  --help, -h             print this help and exit\n";
}

Options parse_options(int argc, char** argv) {
  Options o;
  // Moves the caller's index onto the value, so the loop does not take it for a flag. The next
  // argument is used whatever it looks like: "--script --fresh" names a file "--fresh".
  auto value = [&](int& i, const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= argc) {
      o.error = flag + " needs a value";
      return std::nullopt;
    }
    return std::string(argv[++i]);
  };
  // A flag whose value names a file or folder: an empty one would quietly
  // mean the current folder (or, for the data, the real home folder).
  auto path_value = [&](int& i, const std::string& flag) -> std::optional<std::string> {
    // When the value is missing, `v` is empty and the error already set; both tests below then
    // pass it through.
    std::optional<std::string> v = value(i, flag);
    if (v && v->empty()) {
      o.error = flag + " needs a path, not an empty text";
      return std::nullopt;
    }
    if (v && !path_fits(*v)) {
      o.error = flag + " needs a path of at most " + std::to_string(PATH_MAX - 1) + " bytes, each part at most " +
                std::to_string(NAME_MAX);
      return std::nullopt;
    }
    return v;
  };
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    const std::string a = argv[i];
    if (a == "--headless") o.headless = true;
    else if (a == "--fresh") o.fresh = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--reminders") o.reminders = true;
    else if (a == "--script") o.script = path_value(i, a);
    else if (a == "--screenshot") o.screenshot = path_value(i, a);
    else if (a == "--data-dir") o.data_dir = path_value(i, a);
    else if (a == "--content-dir") o.content_dir = path_value(i, a);
    else if (a == "--settings") o.settings_file = path_value(i, a);
    else if (a == "--scene") o.scene = value(i, a);
    else if (a == "--platform") {
      // Becomes an ordinary setting, the same pair that "--set app.platform=NAME" appends, in
      // command-line order.
      if (auto v = value(i, a)) o.settings.emplace_back("app.platform", *v);
    } else if (a == "--set") {
      if (auto v = value(i, a)) {
        const auto eq = v->find('=');
        // The first '=' splits the text, so "a=b=c" gives key "a" and value "b=c". An empty value
        // is accepted, an empty key is not.
        if (eq == std::string::npos || eq == 0)
          o.error = "--set needs KEY=VALUE, got '" + *v + "'";
        else if (!valid_utf8(*v))
          o.error = "--set needs KEY=VALUE in UTF-8 text; '" + v->substr(0, eq) + "' is given other bytes";
        else
          o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
      }
    } else if (a == "--prefer") {
      if (auto v = value(i, a)) {
        const auto eq = v->find('=');
        // Tried on preferences of no file: only whether it could be made.
        const std::string problem =
            eq == std::string::npos ? "needs NAME=VALUE" : Preferences().set_from_text(v->substr(0, eq), v->substr(eq + 1));
        // set_from_text answers with the reason for a refusal; empty text means the pair was
        // taken.
        if (!problem.empty())
          o.error = "--prefer " + *v + ": " + problem;
        else
          o.preferences.emplace_back(v->substr(0, eq), v->substr(eq + 1));
      }
    } else if (a == "--size") {
      if (auto v = value(i, a)) {
        const auto x = v->find('x');
        unsigned long long w = 0, h = 0;
        // The test for a missing 'x' has to come first, since npos + 1 wraps to 0. A second 'x',
        // as in "200x300x400", fails as a non-digit in the height.
        if (x == std::string::npos || !whole_number(v->substr(0, x), 100, 8000, w) ||
            !whole_number(v->substr(x + 1), 100, 8000, h))
          o.error = "--size needs WxH in pixels from 100 to 8000, e.g. 414x896, not '" + *v + "'";
        // Reached after a refusal too: "414x9" leaves width 414 and height 0, with the error set.
        o.width = int(w);
        o.height = int(h);
      }
    } else if (a == "--frames") {
      if (auto v = value(i, a)) {
        unsigned long long n = 0;
        // The upper bound is INT_MAX so that the cast to int below keeps the value.
        if (!whole_number(*v, 1, INT_MAX, n)) o.error = "--frames needs a count from 1 to " + std::to_string(INT_MAX) + ", not '" + *v + "'";
        o.frames = int(n);
      }
    } else if (a == "--seed") {
      // 0, the default, asks the system for a seed.
      if (auto v = value(i, a)) {
        unsigned long long n = 0;
        if (!whole_number(*v, 0, ULLONG_MAX, n))
          o.error = "--seed needs a whole number from 0 to " + std::to_string(ULLONG_MAX) + ", not '" + *v + "'";
        o.seed = n;
      }
    } else {
      // Bare words end up here, and so does "--size=414x896": a value has to be an argument of its
      // own.
      o.error = "unknown option '" + a + "'";
    }
  }
  return o;
}

}  // namespace lumo
