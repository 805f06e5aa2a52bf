// icongen: draws the game's launcher icon at the desktop's usual sizes.
//
//   icongen OUT_DIR NAME SIZE...   writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png
//   [--content-dir DIR]            where the palette is read (default: the source tree's)
//
// The icon is the first tile of the menu's logo: the letter lam on a raised
// white letter square, over the menu's background blend (the palette's three
// colours, top to bottom), on a rounded card. It is drawn with the renderer's
// own sprites and type, so the icon and the game look like one thing, and
// every size is drawn at that size rather than scaled down from a large one.
// The build runs this; nothing drawn here is committed.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DisplayList.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprites.h"

namespace fs = std::filesystem;
using lumo::Color;
using lumo::PxRect;

namespace {

// The menu's blend and the logo's ink; the defaults are the shipped palette's,
// used only if the content's record lacks a colour.
struct Palette {
  Color top = Color::hex("#f6b042");
  Color middle = Color::hex("#ef7d57");
  Color bottom = Color::hex("#6a4c93");
  Color ink = Color::hex("#2b2d42");
};

bool read_palette(const fs::path& content, Palette& palette) {
  const fs::path file = content / "game_data" / "gamedata.json";
  std::ifstream in(file);
  const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
  if (!in || record.is_discarded() || !record.is_object()) {
    std::fprintf(stderr, "icongen: cannot read the palette from %s\n", file.c_str());
    return false;
  }
  auto take = [&](const char* key, Color& into) {
    if (record.contains(key) && record[key].is_string()) into = Color::hex(record[key].get<std::string>().c_str());
  };
  take("ColorA", palette.top);
  take("ColorB", palette.middle);
  take("ColorC", palette.bottom);
  take("text_qus_color", palette.ink);
  return true;
}

// A few soft light discs, as the menu's background has, where there is room
// for them to read as discs rather than smudges.
void paint_bubbles(cairo_t* cr, const PxRect& card) {
  struct Disc {
    double x, y, r, alpha;  // in parts of the card
  };
  const Disc discs[] = {{0.12, 0.18, 0.26, 0.16}, {0.92, 0.78, 0.22, 0.14}, {0.80, 0.10, 0.06, 0.22}};
  cairo_save(cr);
  lumo::Sprites::rounded_rect(cr, card, card.w * 0.22);
  cairo_clip(cr);
  for (const Disc& d : discs) {
    cairo_set_source_rgba(cr, 1, 1, 1, d.alpha);
    cairo_new_path(cr);
    cairo_arc(cr, card.x + d.x * card.w, card.y + d.y * card.h, d.r * card.w, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The letter centred on the tile's face by its ink, not its line box: a lone
// Arabic letter sits far from the middle of its line.
void paint_letter(cairo_t* cr, const lumo::Fonts& fonts, const PxRect& face, const Color& ink) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = fonts.describe(lumo::FontRole::ui, face.h * 0.62, true, false);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, "ل", -1);
  PangoRectangle ink_rect, logical;
  pango_layout_get_extents(layout, &ink_rect, &logical);
  const double w = double(ink_rect.width) / PANGO_SCALE, h = double(ink_rect.height) / PANGO_SCALE;
  const double x = face.x + (face.w - w) / 2 - double(ink_rect.x) / PANGO_SCALE;
  const double y = face.y + (face.h - h) / 2 - double(ink_rect.y) / PANGO_SCALE;
  cairo_move_to(cr, x, y);
  cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, ink.a);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void paint_icon(cairo_t* cr, int size, const Palette& palette, const lumo::Fonts& fonts) {
  lumo::Sprites sprites;
  const double s = size;
  // The card leaves a small margin, as launcher icons do, so it lines up with its neighbours.
  const double margin = std::max(1.0, std::round(s * 0.04));
  lumo::ShapeItem card;
  card.rect = {margin, margin, s - 2 * margin, s - 2 * margin};
  card.radius = card.rect.w * 0.22;
  card.color = palette.middle;
  card.blend = true;
  card.top = palette.top;
  card.bottom = palette.bottom;
  sprites.paint(cr, card);
  if (size >= 48) paint_bubbles(cr, card.rect);

  lumo::ShapeItem tile;
  const double side = std::round(s * 0.58);
  tile.rect = {std::round((s - side) / 2), std::round((s - side) / 2 - s * 0.02), side, side};
  tile.sprite = lumo::Sprite::d3_square;
  tile.color = Color::white();
  tile.shadow = size >= 32 ? s * 0.03 : 0;
  sprites.paint(cr, tile);
  paint_letter(cr, fonts, {tile.rect.x, tile.rect.y, side, side - lumo::Sprites::raised_edge(side)}, palette.ink);
}

bool write_icon(const fs::path& file, int size, const Palette& palette, const lumo::Fonts& fonts) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  paint_icon(cr, size, palette, fonts);
  cairo_destroy(cr);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) std::fprintf(stderr, "icongen: cannot write %s\n", file.c_str());
  return ok;
}

int usage() {
  std::fprintf(stderr, "usage: icongen [--content-dir DIR] OUT_DIR NAME SIZE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = LUMO_CONTENT_DIR;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--content-dir" && i + 1 < argc) content = argv[++i];
    else args.push_back(a);
  }
  if (args.size() < 3) return usage();
  std::vector<int> sizes;
  for (size_t i = 2; i < args.size(); ++i) {
    char* end = nullptr;
    const long n = std::strtol(args[i].c_str(), &end, 10);
    if (end == args[i].c_str() || *end != '\0' || n < 16 || n > 1024) {
      std::fprintf(stderr, "icongen: '%s' is not a size from 16 to 1024\n", args[i].c_str());
      return 2;
    }
    sizes.push_back(int(n));
  }
  Palette palette;
  if (!read_palette(content, palette)) return 1;
  lumo::Fonts fonts(pango_cairo_font_map_get_default());
  const fs::path out = args[0];
  const std::string name = args[1];
  for (int size : sizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    if (!write_icon(out / folder / "apps" / (name + ".png"), size, palette, fonts)) return 1;
  }
  return 0;
}
