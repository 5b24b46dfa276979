// Preview output: XPM images as PNG files, so they can be looked at.
#pragma once

#include "Xpm.h"

#include <cstdint>
#include <map>
#include <string>

namespace xpmgen {

struct Rgb {
  std::uint8_t r, g, b;
};

// Writes `image` enlarged `scale` times, each key painted with its colour
// from `palette` (keys missing from it are painted magenta). Throws
// std::runtime_error if the file cannot be written.
void writePng(const std::string& path, const XpmImage& image, int scale, const std::map<char, Rgb>& palette);

} // namespace xpmgen
