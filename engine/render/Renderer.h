#pragma once
// Paints the engine's tree with Cairo, and all text with Pango. The same code
// serves the desktop window and headless screenshots.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/DisplayList.h"

namespace lumo {

class Engine;
class Node;
class Image;
class RawImage;
class Text;
class InputField;
class ParticleEffect;
class TextLayouts;
class Sprites;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Paints the whole tree into `cr`, a surface of width x height pixels showing the
  // engine's screen: every root through its camera, over the main camera's background.
  void draw(Engine& engine, cairo_t* cr, int width, int height);
  // Draws the screen at the engine's screen size and writes it as a PNG.
  // false, with a log line, when the file cannot be written.
  bool screenshot(Engine& engine, const std::string& png_file);
  // A cheap hash of what draw() would paint at the engine's screen size; the
  // desktop loop presents a frame only when it changes.
  uint64_t fingerprint(Engine& engine);

 private:
  struct View;
  struct Place;

  // What draw() paints, item by item, into list_.
  const DisplayList& build(Engine& engine, int width, int height);

  static Place place_of(const View& view, const Node& node);
  void collect_node(const View& view, const Node& node, float parent_alpha, const PxRect& clip);
  void add_image(const Image& image, const Place& at, bool pressed);
  void add_picture(const RawImage& picture, const Place& at);
  void add_label(const Text& text, const Place& at);
  void add_caret(const View& view, const InputField& field, const PxRect& clip);
  void add_particles(const View& view, const ParticleEffect& effect, const Place& at);

  void paint(cairo_t* cr);
  void paint_item(cairo_t* cr, const ShapeItem& item);
  void paint_item(cairo_t* cr, const PictureItem& item);
  void paint_item(cairo_t* cr, const LabelItem& item);
  void paint_item(cairo_t* cr, const CaretItem& item);
  void paint_item(cairo_t* cr, const ParticlesItem& item);
  void paint_item(cairo_t* cr, const ClipBegin& item);
  void paint_item(cairo_t* cr, const ClipEnd& item);

  std::unique_ptr<TextLayouts> text_;
  std::unique_ptr<Sprites> sprites_;
  DisplayList list_;  // rebuilt every frame; kept to reuse its storage
  double now_ = 0;    // the engine's clock while building, for the caret's blink
};

}  // namespace lumo
