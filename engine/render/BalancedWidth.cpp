#include "engine/render/BalancedWidth.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace lumo {

namespace {

// Where the search looks, from what the full-width lines tell: no narrower
// than their total over the count, no wider than the widest of them.
struct Bounds {
  int lines = 0;
  int full = 0;
  int lo = 0;
  int hi = 0;
};

bool bounds_of(PangoLayout* layout, Bounds& b) {
  b.lines = pango_layout_get_line_count(layout);
  b.full = pango_layout_get_width(layout);
  if (b.lines < 2) return false;
  long total = 0;
  int widest = 0;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    PangoRectangle logical;
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(l->data), nullptr, &logical);
    total += logical.width;
    widest = std::max(widest, logical.width);
  }
  b.lo = std::max(b.full / b.lines, int(total / b.lines) - PANGO_SCALE);
  b.hi = std::min(std::max(widest + PANGO_SCALE, b.lo + 1), b.full);
  return true;
}

// The halving itself: `more_lines(w)` says whether width w wraps the text
// into more lines than the full width did. The answer is the narrowest
// width found that does not.
template <class MoreLines>
int halve(const Bounds& b, MoreLines&& more_lines) {
  int lo = b.lo, hi = b.hi;
  if (more_lines(hi)) hi = b.full;
  while (hi - lo > PANGO_SCALE) {
    const int mid = lo + (hi - lo) / 2;
    if (more_lines(mid))
      lo = mid;
    else
      hi = mid;
  }
  return hi;
}

// How the text wraps, as Pango wraps it: the width of every character
// (its share of its cluster) in logical order, and where a line may break.
struct Wrapping {
  std::vector<int> widths;
  std::vector<PangoLogAttr> attrs;
  int chars = 0;

  // Pango's lines at `width`: each takes the characters up to the last break
  // that fits, a space before the break not counted (it hangs past the
  // edge); a new paragraph starts a line. INT_MAX where a word is wider than
  // the width (Pango would cut it between letters).
  int lines_at(int width) const {
    int lines = 0;
    int start = 0;
    while (start < chars) {
      int end = start + 1;  // the paragraph's end, or the next mandatory break
      while (end < chars && !attrs[size_t(end)].is_mandatory_break) ++end;
      while (start < end) {
        long run = 0;
        int fit = -1;
        for (int i = start; i < end; ++i) {
          run += widths[size_t(i)];
          const int at = i + 1;
          if (at < end && !attrs[size_t(at)].is_line_break) continue;
          const long hangs = at < end && attrs[size_t(i)].is_white ? widths[size_t(i)] : 0;
          if (run - hangs > width) break;
          fit = at;
        }
        if (fit < 0) return INT_MAX;
        ++lines;
        start = fit;
      }
    }
    return std::max(lines, 1);
  }
};

// The text laid out without a width (a line per paragraph), read into a
// Wrapping. False where a break between words would add a hyphen, whose
// width is not in the text (breaks inside a word, which add one too, are
// taken only by a word wider than the line, and lines_at() gives up there).
bool measure(PangoLayout* layout, Wrapping& w) {
  pango_layout_set_width(layout, -1);
  const char* text = pango_layout_get_text(layout);
  int n_attrs = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &n_attrs);
  w.attrs.assign(attrs, attrs + n_attrs);  // the layout's own go with its next change
  w.chars = n_attrs - 1;
  w.widths.assign(size_t(std::max(w.chars, 0)), 0);
  for (int i = 0; i < w.chars; ++i)
    if (attrs[i].is_line_break && (attrs[i].break_inserts_hyphen || attrs[i].break_removes_preceding)) return false;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    for (GSList* r = static_cast<PangoLayoutLine*>(l->data)->runs; r; r = r->next) {
      auto* run = static_cast<PangoGlyphItem*>(r->data);
      const long first = g_utf8_pointer_to_offset(text, text + run->item->offset);
      if (first < 0 || first + run->item->num_chars > w.chars) return false;
      pango_glyph_item_get_logical_widths(run, text, w.widths.data() + first);
    }
  }
  return true;
}

}  // namespace

BalancedWidth::Found BalancedWidth::by_halving(PangoLayout* layout) {
  Found found;
  found.width = pango_layout_get_width(layout);
  Bounds b;
  if (!bounds_of(layout, b)) return found;
  found.halved = true;
  int tried = b.full;
  found.width = halve(b, [&](int width) {
    pango_layout_set_width(layout, width);
    tried = width;
    ++found.layouts;
    return pango_layout_get_line_count(layout) > b.lines;
  });
  if (tried != found.width) ++found.layouts;
  pango_layout_set_width(layout, found.width);
  return found;
}

BalancedWidth::Found BalancedWidth::apply(PangoLayout* layout) {
  Found found;
  found.width = pango_layout_get_width(layout);
  Bounds b;
  if (!bounds_of(layout, b)) return found;
  Wrapping wrapping;
  const bool measured = measure(layout, wrapping);
  found.layouts = 1;
  if (measured) {
    const int width = halve(b, [&](int w) { return wrapping.lines_at(w) > b.lines; });
    // One layout at the width found, as the search would have confirmed it.
    pango_layout_set_width(layout, width);
    ++found.layouts;
    if (pango_layout_get_line_count(layout) <= b.lines) {
      found.width = width;
      return found;
    }
  }
  // The characters did not tell (a hyphen, a shaping that changes at the
  // break): the search itself, from the full width again.
  pango_layout_set_width(layout, b.full);
  const int before = found.layouts + 1;
  found = by_halving(layout);
  found.layouts += before;
  return found;
}

}  // namespace lumo
