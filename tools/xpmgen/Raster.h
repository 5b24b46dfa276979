// 1-bit raster and the drawing primitives the picture generator uses.
//
// Pixel (x, y) covers the unit square [x, x+1) x [y, y+1); its centre is
// (x + 0.5, y + 0.5). Coordinates are screen coordinates: y grows downwards.
// Nothing is anti-aliased: a pixel is either inked or not.
#pragma once

#include <cstdint>
#include <vector>

namespace xpmgen {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(double s, Vec2 a) { return {s * a.x, s * a.y}; }
double length(Vec2 a);
double dot(Vec2 a, Vec2 b);
Vec2 normalized(Vec2 a);

using Polyline = std::vector<Vec2>;

// Curves are flattened into polylines with pieces about `step` long.
Polyline flattenLine(Vec2 p0, Vec2 p1, double step = 0.5);
Polyline flattenQuadratic(Vec2 p0, Vec2 control, Vec2 p1, double step = 0.5);

// The quadratic Bezier curve from p0 to p1 that passes through `through`
// at its parameter midpoint.
Polyline quadraticThrough(Vec2 p0, Vec2 through, Vec2 p1, double step = 0.5);

double polylineLength(const Polyline& line);

// Splits a polyline into dashes: `on` units drawn, `off` units skipped,
// starting with half a dash so both ends of the line look alike.
std::vector<Polyline> dashes(const Polyline& line, double on, double off);

class Bitmap {
public:
  Bitmap() = default;
  Bitmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool get(int x, int y) const { return inside(x, y) && bits_[index(x, y)] != 0; }
  void set(int x, int y, bool on = true);

  // Drags a square pen of pen x pen pixels along the polyline. A square
  // pen keeps horizontal and vertical runs exactly `pen` pixels thick
  // wherever the line lies.
  void stroke(const Polyline& line, int pen);
  void strokeDashed(const Polyline& line, int pen, double on, double off);
  // Inks every pixel whose centre lies within `radius` of `centre`.
  void fillDisc(Vec2 centre, double radius);
  void fillRect(int x0, int y0, int w, int h);

private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  void stamp(Vec2 p, int pen);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bits_;
};

// Pixels reachable from the border of `walls` without crossing an inked
// pixel, 4-connected.
Bitmap outsideOf(const Bitmap& walls);

// Prefix sums of a bitmap, so the inked pixels of any rectangle can be
// counted in constant time.
class InkCounter {
public:
  explicit InkCounter(const Bitmap& bitmap);
  // Number of inked pixels in [x0, x1) x [y0, y1), clipped to the bitmap.
  int count(int x0, int y0, int x1, int y1) const;

private:
  int width_;
  int height_;
  std::vector<int> sums_;
};

} // namespace xpmgen
