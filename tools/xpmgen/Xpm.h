// In-memory XPM images and their C source form.
#pragma once

#include "Raster.h"

#include <string>
#include <utility>
#include <vector>

namespace xpmgen {

struct XpmColour {
  char key;
  std::string value; // as written after "c", e.g. "Gray0", "#c51616", "None"
};

struct XpmImage {
  std::string name; // C identifier of the array
  int width = 0;
  int height = 0;
  std::vector<XpmColour> colours;
  std::vector<std::string> rows; // one character per pixel

  // Throws std::logic_error if the rows disagree with the size or use a
  // character that is not in the colour table.
  void validate() const;
};

// Two-colour image: inked pixels black (' '), the rest transparent ('.').
XpmImage xpmFromBitmap(const std::string& name, const Bitmap& bitmap);

// "const char* NAME[] = { ... };" with the header line, the colour lines and
// one string per row.
std::string xpmArraySource(const XpmImage& image);

} // namespace xpmgen
