/*
 * Turns a bitmap into a two-colour XPM image and prints XPM images as C arrays. xpmFromBitmap
 * fills the size, colour table and rows together. xpmArraySource validates first, so an
 * inconsistent image throws before any text is built.
 */
#include "Xpm.h"

#include <stdexcept>

namespace xpmgen {

void XpmImage::validate() const {
  if (static_cast<int>(rows.size()) != height)
    throw std::logic_error(name + ": row count differs from the height");
  std::string keys;
  for (const XpmColour& colour : colours) {
    if (keys.find(colour.key) != std::string::npos)
      throw std::logic_error(name + ": colour key used twice");
    keys += colour.key;
  }
  for (const std::string& row : rows) {
    if (static_cast<int>(row.size()) != width)
      throw std::logic_error(name + ": row length differs from the width");
    // Needs the complete key list from the loop above; with no colours, any non-empty row throws.
    if (row.find_first_not_of(keys) != std::string::npos)
      throw std::logic_error(name + ": pixel without a colour");
  }
}

XpmImage xpmFromBitmap(const std::string& name, const Bitmap& bitmap) {
  XpmImage image;
  image.name = name;
  image.width = bitmap.width();
  image.height = bitmap.height();
  // These keys must match the characters written into the rows below, or validate() throws.
  image.colours = {{' ', "Gray0"}, {'.', "None"}};
  for (int y = 0; y < bitmap.height(); ++y) {
    std::string row(static_cast<std::size_t>(bitmap.width()), '.');
    for (int x = 0; x < bitmap.width(); ++x)
      if (bitmap.get(x, y))
        row[static_cast<std::size_t>(x)] = ' ';
    image.rows.push_back(row);
  }
  return image;
}

std::string xpmArraySource(const XpmImage& image) {
  image.validate();
  std::string out = "const char* " + image.name + "[] = {\n";
  // A 16x8 image with two colours gives "16 8 2 1"; the final 1 is characters per pixel, fixed
  // because a key is one char.
  out += "\"" + std::to_string(image.width) + " " + std::to_string(image.height) + " " +
         std::to_string(image.colours.size()) + " 1\",\n";
  for (const XpmColour& colour : image.colours)
    out += std::string("\"") + colour.key + " c " + colour.value + "\",\n";
  // Only the last row drops its comma.
  for (std::size_t i = 0; i < image.rows.size(); ++i)
    out += "\"" + image.rows[i] + (i + 1 < image.rows.size() ? "\",\n" : "\"\n");
  out += "};\n";
  return out;
}

} // namespace xpmgen
