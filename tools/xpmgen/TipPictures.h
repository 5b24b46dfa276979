// The twelve node-numbering pictures of the element tips.
#pragma once

#include "Raster.h"
#include "Scene.h"

#include <string>
#include <vector>

namespace xpmgen {

constexpr int kTipPictureCount = 12;

// What picture n, 1..kTipPictureCount, shows; std::out_of_range for
// another n.
Scene tipScene(int n);

// Picture n, 1..kTipPictureCount. Layout problems throw, unless
// `problems` is given to collect them (for previews of unfinished work).
Bitmap tipPicture(int n, std::vector<std::string>* problems = nullptr);

} // namespace xpmgen
