#include "icon_image.h"

#include <algorithm>
#include <cmath>

namespace
{

struct color_t
{
    float r, g, b;
};

enum shape_kind_t
{
    ROUNDED_RECT, // x0..x1, y0..y1 with corner radius
    RING,         // the outline of x0..x1, y0..y1, radius wide
    TRAPEZOID,    // y0..y1; half width x0 at the top, x1 at the bottom, about x = 64
    DISC,         // centre (x0, y0), radius
    SHEEN,        // the part of the screen above the line x + 1.6 y = x1
};

// One layer of the picture, painted over the ones before it. The colour
// runs from top to bottom between y0 and y1.
struct layer_t
{
    shape_kind_t kind;
    float x0, y0, x1, y1, radius;
    color_t top, bottom;
    float alpha;
    bool on_screen; // clipped to the screen's text area
};

constexpr color_t Rgb(int r, int g, int b)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}

// The screen's text area, which clips the layers drawn on it.
constexpr float screen_x0 = 15, screen_y0 = 17, screen_x1 = 113, screen_y1 = 87;
constexpr float screen_radius = 3.5f;

constexpr color_t navy = Rgb(6, 22, 70), window_blue = Rgb(20, 56, 172);
constexpr color_t frame_cyan = Rgb(76, 160, 223), text_grey = Rgb(212, 216, 226);
constexpr color_t title_grey = Rgb(170, 174, 184), ink = Rgb(28, 32, 48);

constexpr layer_t Box(float x0, float y0, float x1, float y1, color_t c, float radius = 0.4f)
{
    return {ROUNDED_RECT, x0, y0, x1, y1, radius, c, c, 1.0f, true};
}

constexpr layer_t Ring(float x0, float y0, float x1, float y1, float width, color_t c)
{
    return {RING, x0, y0, x1, y1, width, c, c, 1.0f, true};
}

const layer_t layers[] = {
    // the stand: neck and foot
    {TRAPEZOID, 11, 94, 16, 111, 0, Rgb(58, 61, 70), Rgb(34, 36, 42), 1.0f, false},
    {ROUNDED_RECT, 28, 108, 100, 121, 6.5f, Rgb(96, 100, 112), Rgb(42, 44, 52), 1.0f, false},
    {ROUNDED_RECT, 29.2f, 109.4f, 98.8f, 119.8f, 5.5f, Rgb(70, 73, 84), Rgb(38, 40, 47), 1.0f,
     false},
    // the case: a lighter rim around the body, the glass, the power light
    {ROUNDED_RECT, 3, 5, 125, 97, 13, Rgb(122, 126, 140), Rgb(44, 46, 54), 1.0f, false},
    {ROUNDED_RECT, 4.4f, 6.4f, 123.6f, 95.6f, 11.6f, Rgb(66, 69, 80), Rgb(30, 32, 38), 1.0f, false},
    {ROUNDED_RECT, 12, 14, 116, 90, 6, Rgb(6, 8, 14), Rgb(6, 8, 14), 1.0f, false},
    {DISC, 108, 92.9f, 0, 0, 1.4f, Rgb(110, 235, 140), Rgb(110, 235, 140), 1.0f, false},

    // the desktop and its title bar
    Box(screen_x0, screen_y0, screen_x1, screen_y1, navy, 0),
    Box(screen_x0, screen_y0, screen_x1, 25, title_grey, 0),
    Box(19, 19.6f, 36, 22.4f, ink),
    Box(38.5f, 19.6f, 56, 22.4f, ink),

    // a window with its shadow, a double frame and a title in the frame
    {ROUNDED_RECT, 30, 36, 104, 82, 0, Rgb(0, 0, 0), Rgb(0, 0, 0), 0.55f, true},
    Box(26, 32, 100, 78, window_blue, 0),
    Ring(28, 34, 98, 76, 1.5f, frame_cyan),
    Ring(31, 37, 95, 73, 1.5f, frame_cyan),
    Box(46, 33, 80, 39, window_blue, 0),
    Box(49, 34.6f, 77, 37.4f, Rgb(250, 250, 250)),

    // its text: lines, a selected line, key hints and the cursor
    Box(36, 42, 70, 44.8f, text_grey),
    Box(34, 47.4f, 92, 52.6f, frame_cyan, 0),
    Box(36, 48.6f, 66, 51.4f, ink),
    Box(36, 55.6f, 78, 58.4f, text_grey),
    Box(80.5f, 55, 83.5f, 59, Rgb(250, 250, 250), 0),
    Box(36, 61.6f, 60, 64.4f, text_grey),
    Box(36, 67.4f, 43, 70.2f, Rgb(249, 227, 0)),
    Box(45, 67.4f, 62, 70.2f, text_grey),

    // a faint reflection on the upper left of the glass
    {SHEEN, 0, 0, 118, 0, 0, Rgb(255, 255, 255), Rgb(255, 255, 255), 0.07f, false},
};

// Signed distance from (x, y) to the rounded rectangle; negative inside.
float RoundedRectDistance(float x, float y, float x0, float y0, float x1, float y1, float r)
{
    float qx = std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
    float qy = std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));

    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

bool OnScreen(float x, float y)
{
    return RoundedRectDistance(x, y, screen_x0, screen_y0, screen_x1, screen_y1, screen_radius) <=
           0;
}

bool Covers(const layer_t &l, float x, float y)
{
    switch (l.kind)
    {
    case ROUNDED_RECT:
        return RoundedRectDistance(x, y, l.x0, l.y0, l.x1, l.y1, l.radius) <= 0;
    case RING:
        return RoundedRectDistance(x, y, l.x0, l.y0, l.x1, l.y1, 0) <= 0 &&
               RoundedRectDistance(x, y, l.x0 + l.radius, l.y0 + l.radius, l.x1 - l.radius,
                                   l.y1 - l.radius, 0) > 0;
    case TRAPEZOID:
    {
        float t = (y - l.y0) / (l.y1 - l.y0);
        return t >= 0 && t <= 1 && std::fabs(x - icon_size / 2.0f) <= l.x0 + t * (l.x1 - l.x0);
    }
    case DISC:
        return std::hypot(x - l.x0, y - l.y0) <= l.radius;
    case SHEEN:
        return OnScreen(x, y) && x + 1.6f * y <= l.x1;
    }
    return false;
}

struct rgba_t
{
    float r, g, b, a;
};

// The colour of the picture at one point (straight alpha).
rgba_t Sample(float x, float y)
{
    rgba_t out = {0, 0, 0, 0};

    for (const layer_t &l : layers)
    {
        if (!Covers(l, x, y) || (l.on_screen && !OnScreen(x, y)))
        {
            continue;
        }
        float t = l.y1 > l.y0 ? std::clamp((y - l.y0) / (l.y1 - l.y0), 0.0f, 1.0f) : 0;
        color_t c = {l.top.r + t * (l.bottom.r - l.top.r), l.top.g + t * (l.bottom.g - l.top.g),
                     l.top.b + t * (l.bottom.b - l.top.b)};
        float a = l.alpha + out.a * (1 - l.alpha);
        auto over = [&](float src, float dst)
        { return (src * l.alpha + dst * out.a * (1 - l.alpha)) / a; };
        out = {over(c.r, out.r), over(c.g, out.g), over(c.b, out.b), a};
    }
    return out;
}

uint8_t ToByte(float v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

} // namespace

std::vector<uint32_t> RenderSetupIcon(int size)
{
    // samples per pixel along each axis, for smooth edges: as many for a
    // small icon as its pixel covers of the full-size one
    const int grid = 8 * std::max(1, icon_size / size);
    const float scale = static_cast<float>(icon_size) / size;
    std::vector<uint32_t> pixels;

    for (int py = 0; py < size; ++py)
    {
        for (int px = 0; px < size; ++px)
        {
            // averaged with premultiplied alpha, so that clear samples add no colour
            rgba_t sum = {0, 0, 0, 0};
            for (int sy = 0; sy < grid; ++sy)
            {
                for (int sx = 0; sx < grid; ++sx)
                {
                    rgba_t s = Sample((px + (sx + 0.5f) / grid) * scale,
                                      (py + (sy + 0.5f) / grid) * scale);
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            }
            float a = sum.a / (grid * grid);
            float k = sum.a > 0 ? 1 / sum.a : 0;
            pixels.push_back(uint32_t(ToByte(sum.r * k)) << 24 | uint32_t(ToByte(sum.g * k)) << 16 |
                             uint32_t(ToByte(sum.b * k)) << 8 | ToByte(a));
        }
    }
    return pixels;
}
