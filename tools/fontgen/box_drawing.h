#ifndef BOX_DRAWING_H
#define BOX_DRAWING_H

#include "glyph_bitmap.h"

// The code page 437 box-drawing characters, single and double lines.
constexpr int BOX_FIRST = 0xB3;
constexpr int BOX_LAST = 0xDA;

enum box_line_t
{
    BOX_NONE,
    BOX_SINGLE,
    BOX_DOUBLE
};

// The lines that leave a box-drawing character's centre for each edge.
struct box_arms_t
{
    box_line_t up, down, left, right;
};

// The arms of box-drawing character c (BOX_FIRST to BOX_LAST).
box_arms_t BoxArms(int c);

// Where a glyph's lines lie: columns of the vertical lines, rows of the
// horizontal ones (each double pair in increasing order).
struct box_geometry_t
{
    int single_x;
    int double_x[2];
    int single_y;
    int double_y[2];
};

// Draws the lines of a box-drawing glyph with the given arms into g, each
// arm from its edge to where it meets the others.
void DrawBoxGlyph(box_arms_t arms, const box_geometry_t &geometry, glyph_bitmap_t *g);

#endif
