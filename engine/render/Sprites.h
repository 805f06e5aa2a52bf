#pragma once
// The sprite styles, drawn by code: flat and raised letter squares, circles,
// rounded panels with soft shadows, and the little shapes of a particle burst.
#include <cairo.h>

#include "engine/render/DisplayList.h"

namespace lumo::sprites {

// The colour with its red, green and blue scaled by `factor` (below 1 darkens).
Color shade(const Color& c, float factor);

// A closed rounded-rectangle path; the radius is clamped to half the shorter side.
void rounded_rect(cairo_t* cr, const PxRect& r, double radius);

// The whole Image: shadow, body in its sprite style, outline.
void paint(cairo_t* cr, const ShapeItem& shape);

// One particle at (x, y): a rounded square or, with `star`, a five-pointed star,
// `size` pixels across, turned by `spin` radians.
void paint_particle(cairo_t* cr, bool star, double x, double y, double size, double spin, const Color& color);

}  // namespace lumo::sprites
