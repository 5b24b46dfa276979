// A bold bitmap font with the ten decimal digits, for node numbers.
#pragma once

#include "Raster.h"

#include <string>

namespace xpmgen {

constexpr int kDigitWidth = 8;
constexpr int kDigitHeight = 12;
constexpr int kDigitSpacing = 1;

// Size of the rendered text; only '0'..'9' are allowed.
int textWidth(const std::string& digits);
inline int textHeight() { return kDigitHeight; }

// Draws `digits` with its top left corner at (x, y). Throws
// std::invalid_argument on a character the font does not have.
void drawText(Bitmap& target, int x, int y, const std::string& digits);

} // namespace xpmgen
