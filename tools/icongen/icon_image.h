#ifndef ICON_IMAGE_H
#define ICON_IMAGE_H

#include <cstdint>
#include <vector>

constexpr int icon_size = 128;

// The program icon, icon_size pixels square, row by row from the top, each
// pixel 0xRRGGBBAA (straight alpha): a dark monitor on a stand whose screen
// shows a text-mode desktop with a framed blue window.
std::vector<uint32_t> RenderSetupIcon(void);

#endif
