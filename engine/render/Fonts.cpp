#include "engine/render/Fonts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <set>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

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

// The colour emoji face's family, which no role names (see kTable).
constexpr const char* kEmojiFamily = "Noto Color Emoji";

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
std::vector<std::filesystem::path> machine_rule_files() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator("/etc/fonts/conf.d", ec))
    if (const std::string name = entry.path().filename().string();
        entry.path().extension() == ".conf" &&
        (name.rfind("10-", 0) == 0 || name.rfind("11-", 0) == 0 || name == "90-synthetic.conf"))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // fontconfig applies them in name order
  return files;
}

// Loads them, and gives the files it read.
std::vector<std::filesystem::path> load_machine_rules(FcConfig* config) {
  std::vector<std::filesystem::path> files = machine_rule_files();
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("<dir") != std::string::npos || text.find("<include") != std::string::npos ||
        text.find("<cachedir") != std::string::npos)
      continue;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse))
      log_warning("fonts: the rules in " + file.string() + " could not be read; left out");
  }
  return files;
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

// The families of the faces added to `config`, in lower case.
std::set<std::string> added_families(FcConfig* config) {
  std::set<std::string> names;
  const FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k)
      names.insert(lower(reinterpret_cast<const char*>(family)));
  }
  return names;
}

// A role's preferred families that are installed, best first.
std::vector<std::string> chosen_families(const RoleFamilies& entry, const std::set<std::string>& installed) {
  std::vector<std::string> chosen;
  for (const char* family : entry.families)
    if (family && installed.count(lower(family))) chosen.emplace_back(family);
  return chosen;
}

// Pango measures every face it draws with (its line height, an average
// letter and digit width) by laying a sample text out in that face's own
// family alone. When a label names its whole list of families, each of
// those measuring layouts is a font request of its own, and Pango starts a
// fontconfig match and a sort for each new request: twice the sorts, and
// twice the threads, for every size on the screen. So a label names only the
// role's first family, and this rule puts the rest behind it, exactly as the
// list did ("same" keeps their binding as strong as the first's): the
// measuring layout and the label then make one request. It acts only where
// the family comes first, which is how a label and Pango's measuring ask.
std::string role_rules(FcConfig* config) {
  const std::set<std::string> installed = added_families(config);
  std::string xml = "<fontconfig>";
  for (const RoleFamilies& entry : kTable) {
    const std::vector<std::string> chosen = chosen_families(entry, installed);
    if (chosen.size() < 2) continue;
    xml += "<match target=\"pattern\"><test qual=\"first\" name=\"family\"><string>" + chosen[0] +
           "</string></test><edit name=\"family\" mode=\"append\" binding=\"same\">";
    for (size_t i = 1; i < chosen.size(); ++i) xml += "<string>" + chosen[i] + "</string>";
    xml += "</edit></match>";
  }
  return xml + "</fontconfig>";
}

// The colour emoji face also holds the digits (the bases of its keycaps).
// Pango's measuring of a face lays "0123456789" out in it, and each of those
// digits is a PNG in this face, decoded only to be measured, at every size an
// emoji is drawn at. No label takes a digit from it (every role's faces have
// their own digits), so they are left out of the characters it offers.
std::string emoji_without_digits() {
  return std::string("<fontconfig><match target=\"scan\"><test name=\"family\"><string>") + kEmojiFamily +
         "</string></test><edit name=\"charset\" mode=\"assign\"><minus><name>charset</name><charset><range>"
         "<int>0x30</int><int>0x39</int></range></charset></minus></edit></match></fontconfig>";
}

bool load_rules(FcConfig* config, const std::string& xml, const char* what) {
  if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse)) return true;
  log_warning(std::string("fonts: the game's rules for ") + what + " could not be read; left out");
  return false;
}

// Set once use_game_faces() made the configuration current with the role rules in it.
std::atomic<bool> roles_by_rule{false};
// What drawn_from() gives: set once, by use_game_faces(), when it made the
// configuration of the game's own faces current.
std::vector<std::filesystem::path> drawn_files;

}  // namespace

const std::vector<std::string>& Fonts::face_files() {
  static const std::vector<std::string> files(std::begin(kFaceFiles), std::end(kFaceFiles));
  return files;
}

const std::vector<std::filesystem::path>& Fonts::drawn_from() {
  use_game_faces();  // done once, or being done on another thread: waited for
  return drawn_files;
}

void Fonts::use_game_faces() {
  static std::once_flag once;
  std::call_once(once, [] {
    // An empty configuration reads no configuration files and no font
    // folders: it knows exactly the faces added to it.
    FcConfig* config = FcConfigCreate();
    std::vector<std::filesystem::path> rules = load_machine_rules(config);
    load_rules(config, emoji_without_digits(), "the emoji face");  // before the faces: it acts as they are read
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
    const bool by_rule = load_rules(config, role_rules(config), "the label families");
    // Current before Pango's first font map starts fontconfig, which then
    // keeps this configuration instead of loading the machine's.
    FcConfigSetCurrent(config);
    roles_by_rule = by_rule;
    drawn_files = std::move(rules);
    drawn_files.insert(drawn_files.end(), std::begin(kFaceFiles), std::end(kFaceFiles));
    FcConfigDestroy(config);  // the current configuration holds its own reference
  });
}

Fonts::Fonts(PangoFontMap* font_map) {
  const std::set<std::string> installed = installed_families(font_map);
  for (const RoleFamilies& entry : kTable) {
    const int i = slot(entry.role);
    const std::vector<std::string> chosen = chosen_families(entry, installed);
    std::string& list = families_[i];
    for (const std::string& family : chosen) list += (list.empty() ? "" : ",") + family;
    if (chosen.empty()) {
      log_warning(std::string("fonts: no family for the ") + entry.name + " role is installed; using sans-serif");
      list = "sans-serif";
    } else if (chosen[0] != entry.families[0]) {
      log_warning(std::string("fonts: ") + entry.families[0] + " is not installed; the " + entry.name +
                  " role uses " + list);
    }
    base_[i] = pango_font_description_new();
    // With the game's own faces, fontconfig's rule for the role brings the
    // rest of the list in behind the first (see role_rules).
    const bool by_rule = roles_by_rule && !chosen.empty();
    pango_font_description_set_family(base_[i], by_rule ? chosen[0].c_str() : list.c_str());
  }
}

Fonts::~Fonts() {
  for (PangoFontDescription* d : base_)
    if (d) pango_font_description_free(d);
}

void Fonts::open_faces(PangoContext* context, const std::atomic<bool>& stop) const {
  // Arabic, a digit and a symbol only DejaVu Sans has: every face a label of
  // the role usually reaches. Font files, HarfBuzz faces and shaping plans
  // serve every size; the size is one the game's labels use. Most of the
  // game's labels are bold ui ones, so those come first.
  constexpr double kPixels = 20;
  constexpr const char* kSample = "بيت 1 ★";
  const auto shape = [&](FontRole role, bool bold) {
    PangoFontDescription* d = describe(role, kPixels, bold, false);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, d);
    pango_layout_set_text(layout, kSample, -1);
    pango_layout_get_line_count(layout);  // itemized and shaped
    g_object_unref(layout);
    pango_font_description_free(d);
  };
  // The emoji face's file opened, without a glyph of it.
  const auto open_emoji = [&] {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, kEmojiFamily);
    pango_font_description_set_absolute_size(d, kPixels * PANGO_SCALE);
    if (PangoFont* font = pango_context_load_font(context, d)) {
      pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
      g_object_unref(font);
    }
    pango_font_description_free(d);
  };
  const std::function<void()> steps[] = {
      [&] { shape(FontRole::ui, true); }, open_emoji, [&] { shape(FontRole::ui, false); },
      [&] { shape(FontRole::body, false); }, [&] { shape(FontRole::body, true); }};
  for (const auto& step : steps) {
    if (stop) return;
    step();
  }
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
