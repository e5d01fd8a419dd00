#ifndef ICON_SOURCE_H
#define ICON_SOURCE_H

#include <cstdint>
#include <string>
#include <vector>

// The text of src/setup/setup_icon.cpp: the icon's pixels (0xRRGGBBAA, row
// by row) as the table setup_icon_data.
std::string IconSource(const std::vector<uint32_t> &pixels);

#endif
