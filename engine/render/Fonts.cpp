#include "engine/render/Fonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include <fontconfig/fontconfig.h>

#include "engine/app/Log.h"

namespace lumo {

namespace {

struct RoleFamilies {
  FontRole role;
  const char* name;
  std::array<const char*, 4> families;  // best first; nullptr ends the list early
};

// Lemonada is round and friendly, which suits buttons, titles and letter squares;
// Naskh reads best in longer clues. The Kufi and Sans faces stand in on systems that
// lack the first choice. Colour emoji need no entry: fontconfig falls back to
// Noto Color Emoji by itself, and naming it here would make Pango take the
// digits from the emoji font too (it has keycap digits).
constexpr RoleFamilies kTable[] = {
    {FontRole::ui, "ui", {"Lemonada", "Noto Kufi Arabic", "Noto Sans Arabic", "DejaVu Sans"}},
    {FontRole::body, "body", {"Noto Naskh Arabic", "Noto Sans Arabic", "DejaVu Sans", nullptr}},
};

// Where the Debian font packages the game depends on put the faces above,
// plus Noto Color Emoji (the fallback for emoji: fontconfig reaches it for the
// characters the named families lack) and DejaVu Sans for symbols such as ★ ◎.
// Only the weights the labels ask for (regular and bold) are listed.
constexpr const char* kFaceFiles[] = {
    "/usr/share/fonts/opentype/lemonada/Lemonada-Regular.otf",
    "/usr/share/fonts/opentype/lemonada/Lemonada-Bold.otf",
    "/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoKufiArabic-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};

// The machine's rendering rules (antialiasing, hinting, synthetic bold and
// slant, and how colour emoji are scaled to the label's size) keep the text
// looking as every other program on the desktop draws it. Only those: the
// rest pick stand-ins for generic and foreign family names, which our own
// short list of faces does not need, and fontconfig runs every rule loaded
// on every new size of every label. A file that adds font folders or pulls
// in further files is left out in any case.
void load_machine_rules(FcConfig* config) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator("/etc/fonts/conf.d", ec))
    if (const std::string name = entry.path().filename().string();
        entry.path().extension() == ".conf" &&
        (name.rfind("10-", 0) == 0 || name.rfind("11-", 0) == 0 || name == "90-synthetic.conf"))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // fontconfig applies them in name order
  for (const fs::path& file : files) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("<dir") != std::string::npos || text.find("<include") != std::string::npos ||
        text.find("<cachedir") != std::string::npos)
      continue;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse))
      log_warning("fonts: the rules in " + file.string() + " could not be read; left out");
  }
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

std::set<std::string> installed_families(PangoFontMap* font_map) {
  std::set<std::string> names;
  PangoFontFamily** list = nullptr;
  int n = 0;
  pango_font_map_list_families(font_map, &list, &n);
  for (int i = 0; i < n; ++i) names.insert(lower(pango_font_family_get_name(list[i])));
  g_free(list);
  return names;
}

}  // namespace

const std::vector<std::string>& Fonts::face_files() {
  static const std::vector<std::string> files(std::begin(kFaceFiles), std::end(kFaceFiles));
  return files;
}

void Fonts::use_game_faces() {
  static std::once_flag once;
  std::call_once(once, [] {
    // An empty configuration reads no configuration files and no font
    // folders: it knows exactly the faces added to it.
    FcConfig* config = FcConfigCreate();
    load_machine_rules(config);
    int added = 0;
    for (const std::string& file : face_files()) {
      std::error_code ec;
      if (!std::filesystem::exists(file, ec)) {
        log_warning("fonts: " + file + " is missing; its face is left out (is its font package installed?)");
        continue;
      }
      if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
        ++added;
      else
        log_warning("fonts: " + file + " could not be read; its face is left out");
    }
    if (added == 0) {
      log_warning("fonts: none of the game's faces is installed; using the machine's fonts");
      FcConfigDestroy(config);
      return;
    }
    // Current before Pango's first font map starts fontconfig, which then
    // keeps this configuration instead of loading the machine's.
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration holds its own reference
  });
}

Fonts::Fonts(PangoFontMap* font_map) {
  const std::set<std::string> installed = installed_families(font_map);
  for (const RoleFamilies& entry : kTable) {
    const int i = slot(entry.role);
    std::string& chosen = families_[i];
    for (const char* family : entry.families) {
      if (!family || !installed.count(lower(family))) continue;
      if (!chosen.empty()) chosen += ',';
      chosen += family;
    }
    if (chosen.empty()) {
      log_warning(std::string("fonts: no family for the ") + entry.name + " role is installed; using sans-serif");
      chosen = "sans-serif";
    } else if (chosen.rfind(entry.families[0], 0) != 0) {
      log_warning(std::string("fonts: ") + entry.families[0] + " is not installed; the " + entry.name +
                  " role uses " + chosen);
    }
    base_[i] = pango_font_description_new();
    pango_font_description_set_family(base_[i], chosen.c_str());
  }
}

Fonts::~Fonts() {
  for (PangoFontDescription* d : base_)
    if (d) pango_font_description_free(d);
}

int Fonts::slot(FontRole role) {
  // A role added to Text.h before it gets a row here draws in the ui faces.
  const int i = int(role);
  return i >= 0 && i < kRoles ? i : int(FontRole::ui);
}

const std::string& Fonts::families(FontRole role) const { return families_[slot(role)]; }

PangoFontDescription* Fonts::describe(FontRole role, double pixels, bool bold, bool italic) const {
  PangoFontDescription* d = pango_font_description_copy(base_[slot(role)]);
  pango_font_description_set_absolute_size(d, std::max(1.0, pixels) * PANGO_SCALE);
  pango_font_description_set_weight(d, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

}  // namespace lumo
