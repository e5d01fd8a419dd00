#include "box_drawing.h"

#include <algorithm>

namespace
{

constexpr box_line_t N = BOX_NONE;
constexpr box_line_t S = BOX_SINGLE;
constexpr box_line_t D = BOX_DOUBLE;

// Up, down, left, right, from 0xB3 on.
constexpr box_arms_t box_arms[BOX_LAST - BOX_FIRST + 1] = {
    {S, S, N, N}, // B3 │
    {S, S, S, N}, // B4 ┤
    {S, S, D, N}, // B5 ╡
    {D, D, S, N}, // B6 ╢
    {N, D, S, N}, // B7 ╖
    {N, S, D, N}, // B8 ╕
    {D, D, D, N}, // B9 ╣
    {D, D, N, N}, // BA ║
    {N, D, D, N}, // BB ╗
    {D, N, D, N}, // BC ╝
    {D, N, S, N}, // BD ╜
    {S, N, D, N}, // BE ╛
    {N, S, S, N}, // BF ┐
    {S, N, N, S}, // C0 └
    {S, N, S, S}, // C1 ┴
    {N, S, S, S}, // C2 ┬
    {S, S, N, S}, // C3 ├
    {N, N, S, S}, // C4 ─
    {S, S, S, S}, // C5 ┼
    {S, S, N, D}, // C6 ╞
    {D, D, N, S}, // C7 ╟
    {D, N, N, D}, // C8 ╚
    {N, D, N, D}, // C9 ╔
    {D, N, D, D}, // CA ╩
    {N, D, D, D}, // CB ╦
    {D, D, N, D}, // CC ╠
    {N, N, D, D}, // CD ═
    {D, D, D, D}, // CE ╬
    {S, N, D, D}, // CF ╧
    {D, N, S, S}, // D0 ╨
    {N, S, D, D}, // D1 ╤
    {N, D, S, S}, // D2 ╥
    {D, N, N, S}, // D3 ╙
    {S, N, N, D}, // D4 ╘
    {N, S, N, D}, // D5 ╒
    {N, D, N, S}, // D6 ╓
    {D, D, S, S}, // D7 ╫
    {S, S, D, D}, // D8 ╪
    {S, N, S, N}, // D9 ┘
    {N, S, N, S}, // DA ┌
};

// Positions of one direction's lines: the single one and the double pair.
struct line_positions_t
{
    int single;
    int lo, hi;
};

// One arm and its neighbours: the arm across the centre, and the two
// perpendicular arms on the low (left or upper) and high side.
struct arm_t
{
    box_line_t line, opposite, side_lo, side_hi;
    bool vertical;
    bool from_low_edge; // starts at the top or left edge
};

struct arm_frame_t
{
    line_positions_t across; // where the arm's own lines lie
    line_positions_t along;  // where the perpendicular lines cross it
    int edge;

    // The perpendicular double line met first, and the one met last.
    int Near(const arm_t &arm) const { return arm.from_low_edge ? along.lo : along.hi; }
    int Far(const arm_t &arm) const { return arm.from_low_edge ? along.hi : along.lo; }
};

// A single line goes on through the centre into a single opposite, stops
// at the first line of a double that crosses it and turns at the last one
// of a double that only leaves on one side.
int SingleStop(const arm_t &arm, const arm_frame_t &f)
{
    if (arm.opposite == BOX_SINGLE)
    {
        return f.along.single;
    }
    if (arm.side_lo == BOX_DOUBLE && arm.side_hi == BOX_DOUBLE)
    {
        return f.Near(arm);
    }
    if (arm.side_lo == BOX_DOUBLE || arm.side_hi == BOX_DOUBLE)
    {
        return f.Far(arm);
    }
    return f.along.single;
}

// One line of a double pair: it turns into a perpendicular arm on its own
// side, goes straight on into a double opposite, and otherwise runs on to
// the outer line of the perpendicular arm on the other side.
int DoubleStop(const arm_t &arm, const arm_frame_t &f, box_line_t own_side, box_line_t other_side)
{
    if (own_side == BOX_DOUBLE)
    {
        return f.Near(arm);
    }
    if (own_side == BOX_SINGLE || arm.opposite == BOX_DOUBLE || other_side != BOX_DOUBLE)
    {
        return f.along.single;
    }
    return f.Far(arm);
}

void DrawLine(glyph_bitmap_t *g, const arm_t &arm, int across, int from, int to)
{
    for (int t = std::min(from, to); t <= std::max(from, to); ++t)
    {
        if (arm.vertical)
        {
            g->Set(across, t);
        }
        else
        {
            g->Set(t, across);
        }
    }
}

void DrawArm(glyph_bitmap_t *g, const arm_t &arm, const box_geometry_t &geo)
{
    line_positions_t columns = {geo.single_x, geo.double_x[0], geo.double_x[1]};
    line_positions_t rows = {geo.single_y, geo.double_y[0], geo.double_y[1]};
    int length = arm.vertical ? g->h : g->w;
    arm_frame_t f = {arm.vertical ? columns : rows, arm.vertical ? rows : columns,
                     arm.from_low_edge ? 0 : length - 1};

    if (arm.line == BOX_SINGLE)
    {
        DrawLine(g, arm, f.across.single, f.edge, SingleStop(arm, f));
    }
    else if (arm.line == BOX_DOUBLE)
    {
        DrawLine(g, arm, f.across.lo, f.edge, DoubleStop(arm, f, arm.side_lo, arm.side_hi));
        DrawLine(g, arm, f.across.hi, f.edge, DoubleStop(arm, f, arm.side_hi, arm.side_lo));
    }
}

} // namespace

box_arms_t BoxArms(int c)
{
    return box_arms[c - BOX_FIRST];
}

void DrawBoxGlyph(box_arms_t a, const box_geometry_t &geometry, glyph_bitmap_t *g)
{
    const arm_t arms[] = {
        {a.up, a.down, a.left, a.right, true, true},
        {a.down, a.up, a.left, a.right, true, false},
        {a.left, a.right, a.up, a.down, false, true},
        {a.right, a.left, a.up, a.down, false, false},
    };
    for (const arm_t &arm : arms)
    {
        DrawArm(g, arm, geometry);
    }
}
