#pragma once
// Paints the engine's tree with Cairo, and all text with Pango. The same code
// serves the desktop window and headless screenshots.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/DisplayList.h"

namespace lumo {

class Engine;
class Node;
class Component;
struct Transform2D;
struct WorldRect;
class Image;
class RawImage;
class Text;
class InputField;
class ParticleEffect;
class TextLayouts;
class Sprites;
class GroupPictures;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Paints the whole tree into `cr`, a surface of width x height pixels showing the
  // engine's screen: every root through its camera, over the main camera's background.
  void draw(Engine& engine, cairo_t* cr, int width, int height);
  // Paints into `cr` only the parts of the screen that changed since the last
  // call, and returns them as rectangles of whole pixels (none when nothing
  // changed). The surface must still hold what the last call left there;
  // `full` repaints it all (a new surface, or one the window system lost).
  // The pixels come out exactly as draw() would paint them.
  const std::vector<PxRect>& draw_changes(Engine& engine, cairo_t* cr, int width, int height, bool full);
  // The same, for the display list build() just made at width x height.
  const std::vector<PxRect>& draw_built(cairo_t* cr, int width, int height, bool full);

  // What the last frame drawn left on its surface, as the renderer tells one
  // frame from another: with those pixels, enough for a renderer of another
  // run to go on from them (continue_from) and paint only what differs. An
  // item known by where something sits in memory (a picture) has print 0:
  // another run paints it again whatever it shows.
  struct Painted {
    struct Item {
      uint64_t print = 0;
      PxRect bounds;
    };
    int width = 0, height = 0;
    Color background;
    std::vector<Item> items;  // those that paint, in order
  };
  Painted painted() const;
  // The next draw_built() or draw_changes() goes on from a surface holding
  // what `last` describes, as if this renderer had painted it: an item
  // painting the same as one of them takes its bounds from there, unlaid out.
  void continue_from(const Painted& last);
  // Draws the screen at the engine's screen size and writes it as a PNG.
  // false, with a log line, when the file cannot be written.
  bool screenshot(Engine& engine, const std::string& png_file);
  // A cheap hash of what draw() would paint at the engine's screen size: it
  // changes exactly when the picture does.
  uint64_t fingerprint(Engine& engine);
  // Kept pictures of widgets drawn whole (Node::keep_as_picture); with false
  // each is painted afresh every time, which paints exactly the same pixels.
  void keep_pictures(bool keep);
  // What draw() paints, item by item, as it would paint it now: each label
  // at the size it is laid out at (a fitted one after its fitting).
  const DisplayList& build(Engine& engine, int width, int height);

 private:
  struct View;
  struct Place;

  static Place place_of(const View& view, const Node& node);
  static Place place_of(const View& view, const Transform2D& t, const WorldRect& local);
  // `ref` and `parent_t`: what the node's place is worked out from (see Node).
  void collect_node(const View& view, const Node& node, float parent_alpha, const PxRect& clip, const WorldRect& ref,
                    const Transform2D& parent_t);
  enum class Drawn : uint8_t { nothing, image, picture, label, field, burst, button };
  Drawn kind_of(const Component& c);
  // A node with a canvas of its own: drawn in its turn among the layers.
  bool is_layer(const Node& node);
  void add_image(const Image& image, const Place& at, bool pressed);
  void add_picture(const RawImage& picture, const Place& at);
  void add_label(const Text& text, const Place& at);
  void add_caret(const View& view, const InputField& field, const PxRect& clip);
  void add_particles(const View& view, const ParticleEffect& effect, const Place& at);
  // After a frame's painting: the kept layouts, shadows and pictures it did not use may go.
  void end_frame();
  // Closes the group opened at `begin`: onto whole pixels, its extent and key.
  void close_group(size_t begin);

  // What each item of list_ paints over, and a hash of how; clips have none.
  struct Mark {
    uint64_t print = 0;
    PxRect bounds;
    bool paints = false;
    bool in_memory = false;  // its print knows something by its address (a picture)
  };
  void mark_items();
  PxRect bounds_of(const DrawItem& item);
  // The rectangles where this frame's items differ from the last one's.
  void find_damage();
  void add_damage(PxRect r);

  // With `only`, items that touch none of its rectangles are skipped.
  void paint(cairo_t* cr, const std::vector<PxRect>* only = nullptr);
  // Items [from, to); with from > 0, the kept prefix picture stands for the rest.
  void paint_all(cairo_t* cr, const PxRect* only, size_t from = 0, size_t to = SIZE_MAX);
  // Items [from, to) over what is there.
  void paint_items(cairo_t* cr, const PxRect* only, size_t from, size_t to);
  void paint_group(cairo_t* cr, const GroupBegin& group, size_t begin);
  // Decides whether this frame can start from the kept prefix, making it anew when worth it.
  void keep_prefix(cairo_t* cr);
  // Lets the kept prefix go (a still screen); a later frame makes it anew.
  void drop_prefix();
  void paint_item(cairo_t* cr, const ShapeItem& item);
  void paint_item(cairo_t* cr, const PictureItem& item);
  void paint_item(cairo_t* cr, const LabelItem& item);
  void paint_item(cairo_t* cr, const CaretItem& item);
  void paint_item(cairo_t* cr, const ParticlesItem& item);
  void paint_item(cairo_t* cr, const ClipBegin& item);
  void paint_item(cairo_t* cr, const ClipEnd& item);
  void paint_item(cairo_t*, const GroupBegin&) {}  // painted by paint_group
  void paint_item(cairo_t*, const GroupEnd&) {}

  std::unique_ptr<TextLayouts> text_;
  std::unique_ptr<Sprites> sprites_;
  std::unique_ptr<GroupPictures> pictures_;
  int group_depth_ = 0;  // while collecting: inside a widget drawn whole
  DisplayList list_;  // rebuilt every frame; kept to reuse its storage
  double now_ = 0;    // the engine's clock while building, for the caret's blink
  uint64_t scenes_built_ = 0;  // the engine's scenes_loaded() when the display list was built
  uint64_t scenes_seen_ = 0;   // the same at the last frame painted
  bool trim_due_ = false;     // the last frame was a new scene's first

  // The last frame draw_changes() painted, and scratch space, kept between
  // frames so that a frame allocates nothing once the screen has been seen.
  std::vector<Mark> marks_, last_marks_;
  std::vector<std::pair<uint64_t, size_t>> last_sorted_;
  std::vector<bool> last_matched_;
  std::vector<PxRect> damage_;
  std::vector<PxRect> clip_stack_;
  int last_width_ = 0, last_height_ = 0;
  Color last_background_;
  bool have_last_ = false;
  // From continue_from(), for the next frame only: bounds by print.
  std::unordered_map<uint64_t, PxRect> known_bounds_;
  cairo_surface_t* prefix_ = nullptr;   // the opening items' pixels, over the background
  std::vector<uint64_t> prefix_prints_;  // which items they are
  Color prefix_background_;
  size_t prefix_used_ = 0;   // how many items the frame being painted takes from it
  size_t last_common_ = 0;   // how many opening items the last two frames shared
  int still_frames_ = 0;     // frames in a row in which nothing changed
};

}  // namespace lumo
