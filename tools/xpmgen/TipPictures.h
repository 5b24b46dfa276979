// The twelve node-numbering pictures of the element tips.
#pragma once

#include "Raster.h"
#include "Scene.h"

#include <string>
#include <vector>

namespace xpmgen {

// How many pictures the table in TipPictures.cpp has (the compiler checks
// that it has as many rows).
constexpr int kTipPictureCount = 12;

// The element picture n, 1..kTipPictureCount, shows ("two-node line"), and
// what it draws; std::out_of_range for another n.
const char* tipElement(int n);
Scene tipScene(int n);

// Picture n, 1..kTipPictureCount. Layout problems throw, unless
// `problems` is given to collect them (for previews of unfinished work).
Bitmap tipPicture(int n, std::vector<std::string>* problems = nullptr);

} // namespace xpmgen
