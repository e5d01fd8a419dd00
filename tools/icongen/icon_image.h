#ifndef ICON_IMAGE_H
#define ICON_IMAGE_H

#include <cstdint>
#include <vector>

constexpr int icon_size = 128;

// The program icon, size pixels square (drawn on a grid of icon_size and
// scaled), row by row from the top, each pixel 0xRRGGBBAA (straight alpha):
// a dark monitor on a stand whose screen shows a text-mode desktop with a
// framed blue window.
std::vector<uint32_t> RenderSetupIcon(int size = icon_size);

#endif
