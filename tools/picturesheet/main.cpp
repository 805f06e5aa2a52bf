// picturesheet: every picture of the game beside the word it must show, a
// page per puzzle type, so that a reviewer sees at once whether a picture
// shows its word or a neighbour of it (a newspaper for a journalist).
//
//   picturesheet [--content DIR] [--out DIR]
//
// Reads the level sources in DIR/levels and the pictures levelc drew beside
// them, and writes DIR_OUT/pictures-<type>.png (default: ./picture-sheets).
// Exit 0 when the pages were written, 2 when they could not be.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A picture and what it must show: "12 · حصان".
struct Tile {
  fs::path png;
  std::string caption;
};

// All sizes are in pixels. Six columns make a page 6 * (230 + 14) + 14 = 1478 wide, and each row
// takes 150 + 44 + 14 = 208 of its height.
constexpr int kColumns = 6;
constexpr int kTileWidth = 230, kPictureHeight = 150, kCaptionHeight = 44, kGap = 14, kTitleHeight = 70;

struct Page {
  std::string title;
  std::vector<Tile> tiles;
};

// The set includes '\r' because keys_of reads in binary mode, so a source with CRLF line ends
// gives the same keys. A blank string comes back empty.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The level source's key lines, in order: ("answer", "باب"), ...
std::vector<std::pair<std::string, std::string>> keys_of(const fs::path& source) {
  std::vector<std::pair<std::string, std::string>> out;
  std::ifstream in(source, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    line = trim(line);
    // Only the first colon splits the line, so a value may hold more of them. Blank lines, '#'
    // comments and lines without a colon are skipped.
    const auto colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    out.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return out;
}

std::string without_cuts(std::string s) {
  std::erase(s, '/');
  return s;
}

// The tiles of one step, by its type: where levelc put each picture, and
// the word it stands for.
void add_step(int step, const fs::path& content, const fs::path& source, std::map<std::string, Page>& pages) {
  // The type is found in a pass of its own, since it decides how the keys below are read, wherever
  // its line stands in the source.
  const auto keys = keys_of(source);
  std::string type;
  for (const auto& [k, v] : keys)
    if (k == "type") type = v;
  const std::string n = std::to_string(step);
  // Scattered letters also falls through to the last folder, but its branch builds its path from
  // `content` and leaves `web` unused.
  const fs::path web = [&] {
    if (type == "crossword") return content / "type1" / ("web" + n);
    if (type == "four pictures") return content / "type4" / ("web" + n);
    if (type == "sorting") return content / "type7" / ("web" + n);
    return content / "type8" / ("web" + n);
  }();
  // The entry is made here even for a step without pictures; the last line of the function drops
  // it again if it is still empty.
  Page& page = pages[type];
  page.title = type;
  int question = 0, group = 0, item = 0, four = 0;
  std::string answer, words;
  for (const auto& [k, v] : keys) {
    if (type == "crossword") {
      // Pictures are numbered by question, not by picture: if the first answer has no picture and
      // the second has, the tile is img2.png. An answer must stand above its picture.
      if (k == "answer") ++question, answer = v;
      if (k == "picture") page.tiles.push_back({web / ("img" + std::to_string(question) + ".png"), n + " · " + answer});
    } else if (type == "four pictures") {
      // The caption takes the latest answer, so the answer must come before the pictures; the
      // pictures themselves count up through the whole source.
      if (k == "answer") answer = v;
      if (k == "picture") page.tiles.push_back({web / ("img" + std::to_string(++four) + ".png"), n + " · " + answer});
    } else if (type == "sorting") {
      // A new group restarts the picture count, so the first picture of the second group is
      // g2/img1.png. The group's name is the caption.
      if (k == "group") ++group, item = 0, answer = v;
      if (k == "picture")
        page.tiles.push_back({web / ("g" + std::to_string(group)) / ("img" + std::to_string(++item) + ".png"), n + " · " + answer});
    } else if (type == "ordering") {
      // Items have no word here, so the caption shows the place in the order of the source.
      if (k == "picture") ++item, page.tiles.push_back({web / ("img" + std::to_string(item) + ".png"), n + " · " + std::to_string(item)});
    } else if (type == "scattered letters") {
      if (k == "word") words += (words.empty() ? "" : "، ") + without_cuts(v);
    }
  }
  // One picture stands for the whole step, so its tile waits until the loop has joined all the
  // words.
  if (type == "scattered letters") page.tiles.push_back({content / "type2" / ("img" + n + ".png"), n + " · " + words});
  // `page` refers into the map and dangles after this erase, so nothing may use it below.
  if (page.tiles.empty()) pages.erase(type);
}

// Lets unique_ptr release surfaces, so the early `continue` in draw_page leaks none.
struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// Draws a page; false, with a message on `err`, when a picture is missing
// or the page cannot be written.
bool draw_page(const Page& page, const fs::path& png, std::ostream& err) {
  // Rounds up: 13 tiles give (13 + 5) / 6 = 3 rows.
  const int rows = int((page.tiles.size() + kColumns - 1) / kColumns);
  const int width = kColumns * (kTileWidth + kGap) + kGap;
  const int height = kTitleHeight + rows * (kPictureHeight + kCaptionHeight + kGap) + kGap;
  Surface surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)};
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Noto Naskh Arabic Bold");
  // Draws one line centred in a box `w` wide whose top left is (x, y). Pango measures in units of
  // 1/PANGO_SCALE pixel, hence the factors; text too long for the box ends in an ellipsis.
  auto text = [&](const std::string& s, double x, double y, double w, int pixels) {
    pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, int(w * PANGO_SCALE));
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_text(layout, s.c_str(), -1);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.16);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
  };
  text(page.title + " (" + std::to_string(page.tiles.size()) + ")", 0, 16, width, 30);

  bool ok = true;
  for (size_t k = 0; k < page.tiles.size(); ++k) {
    const Tile& t = page.tiles[k];
    // Right to left, as the game reads: the first tile at the top right.
    const int column = kColumns - 1 - int(k % kColumns), row = int(k / kColumns);
    // Tile 7, for example, falls in column 4 of row 1, at x = 14 + 4 * 244 = 990 and y = 70 + 208
    // = 278.
    const double x = kGap + column * (kTileWidth + kGap), y = kTitleHeight + row * (kPictureHeight + kCaptionHeight + kGap);
    Surface picture{cairo_image_surface_create_from_png(t.png.string().c_str())};
    // Cairo reports a failed load through the surface's status, not a null pointer. The cell stays
    // blank, the rest of the page is still drawn and written, and the result is false.
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
      err << "picturesheet: " << t.png.string() << ": cannot read the picture (run levelc first)\n";
      ok = false;
      continue;
    }
    const double pw = cairo_image_surface_get_width(picture.get()), ph = cairo_image_surface_get_height(picture.get());
    // Fits the picture in its cell with its proportions kept; the 1.0 stops small ones being
    // enlarged. A 460 x 200 picture gets min(0.5, 0.75, 1) = 0.5 and is drawn 230 x 100, centred
    // by the translate below.
    const double scale = std::min({kTileWidth / pw, kPictureHeight / ph, 1.0});
    cairo_save(cr);
    cairo_translate(cr, x + (kTileWidth - pw * scale) / 2, y + (kPictureHeight - ph * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_paint(cr);
    // Undoes the move and the scale, so that the caption is placed in page coordinates again.
    cairo_restore(cr);
    text(t.caption, x, y + kPictureHeight + 4, kTileWidth, 24);
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  if (cairo_surface_write_to_png(surface.get(), png.string().c_str()) != CAIRO_STATUS_SUCCESS) {
    err << "picturesheet: cannot write " << png.string() << "\n";
    return false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = LUMO_CONTENT_DIR;
  fs::path out = "picture-sheets";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A flag given last, without a value, ends in the unknown argument error below.
    if ((a == "--content" || a == "--out") && i + 1 < argc) {
      (a == "--content" ? content : out) = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << "usage: picturesheet [--content DIR] [--out DIR]\n";
      return 0;
    } else {
      std::cerr << "picturesheet: unknown argument '" << a << "'\n";
      return 2;
    }
  }
  std::map<std::string, Page> pages;
  // Steps run from 001.txt up to the first number with no file, so sources after a gap are not
  // read.
  for (int step = 1;; ++step) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.txt", step);
    const fs::path source = content / "levels" / name;
    if (!fs::exists(source)) break;
    add_step(step, content, source, pages);
  }
  if (pages.empty()) {
    std::cerr << "picturesheet: no level sources with pictures in " << (content / "levels").string() << "\n";
    return 2;
  }
  std::error_code ec;
  // With `ec` a failure does not throw; it shows when draw_page cannot write its page.
  fs::create_directories(out, ec);
  bool ok = true;
  for (const auto& [type, page] : pages) {
    std::string file = "pictures-" + type + ".png";
    // "four pictures" becomes pictures-four-pictures.png.
    std::replace(file.begin(), file.end(), ' ', '-');
    const fs::path png = out / file;
    // draw_page stands before `&& ok` so that it still runs after an earlier page has failed.
    ok = draw_page(page, png, std::cerr) && ok;
    std::cout << png.string() << ": " << page.tiles.size() << " picture(s)\n";
  }
  return ok ? 0 : 2;
}
