/*
 * Flattens curves into dense polylines, cuts these into dashes and paints them into a
 * one-byte-per-pixel bitmap by stamping a square pen. Strokes, discs and rectangles all end in
 * Bitmap::set, which drops pixels outside the image, so shapes may hang over its edge. Two helpers
 * read a finished bitmap: a flood fill from the border finds what lies outside closed outlines,
 * and a table of sums answers rectangle counts. That table is a snapshot and must be built again
 * once the bitmap changes.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace xpmgen {

double length(Vec2 a) { return std::hypot(a.x, a.y); }
double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A zero vector stays zero instead of causing a division by zero, so callers must be ready for a
// result without unit length.
Vec2 normalized(Vec2 a) {
  const double len = length(a);
  return len > 0.0 ? (1.0 / len) * a : Vec2{};
}

namespace {

// Samples a parametric curve so that consecutive samples are at most `step`
// apart, judged from a coarse pre-pass.
template <class Curve> Polyline sampleCurve(Curve curve, double step) {
  constexpr int coarse = 64;
  double estimate = 0.0;
  Vec2 previous = curve(0.0);
  for (int i = 1; i <= coarse; ++i) {
    const Vec2 p = curve(static_cast<double>(i) / coarse);
    estimate += length(p - previous);
    previous = p;
  }
  // At least one piece, so a curve of no length still yields its two end points. A length of 10.2
  // with step 0.5 gives 21 pieces and 22 points.
  const int pieces = std::max(1, static_cast<int>(std::ceil(estimate / step)));
  Polyline line;
  line.reserve(static_cast<std::size_t>(pieces) + 1);
  for (int i = 0; i <= pieces; ++i)
    line.push_back(curve(static_cast<double>(i) / pieces));
  return line;
}

} // namespace

Polyline flattenLine(Vec2 p0, Vec2 p1, double step) {
  return sampleCurve([&](double t) { return p0 + t * (p1 - p0); }, step);
}

Polyline flattenQuadratic(Vec2 p0, Vec2 control, Vec2 p1, double step) {
  return sampleCurve(
      [&](double t) {
        const double u = 1.0 - t;
        return (u * u) * p0 + (2.0 * u * t) * control + (t * t) * p1;
      },
      step);
}

Polyline quadraticThrough(Vec2 p0, Vec2 through, Vec2 p1, double step) {
  // B(1/2) = (p0 + 2c + p1) / 4 = through  =>  c = 2 through - (p0 + p1) / 2
  const Vec2 control = 2.0 * through - 0.5 * (p0 + p1);
  // The control point lies twice as far from the chord as the curve's middle: (0, 0) to (10, 0)
  // through (5, 2) gives control (5, 4).
  return flattenQuadratic(p0, control, p1, step);
}

double polylineLength(const Polyline& line) {
  double total = 0.0;
  for (std::size_t i = 1; i < line.size(); ++i)
    total += length(line[i] - line[i - 1]);
  return total;
}

std::vector<Polyline> dashes(const Polyline& line, double on, double off) {
  std::vector<Polyline> result;
  if (line.size() < 2 || on <= 0.0)
    return result;

  // Fit a whole number of periods so the line starts and ends with half a
  // dash; a short line still gets its two half dashes.
  const double total = polylineLength(line);
  const double period = on + off;
  // For total 40, on 5 and off 4, 40 / 9 rounds to 4 periods and the scale is 40 / 36, so dashes
  // become 5.56 and gaps 4.44 long.
  const double periods = std::max(1.0, std::round(total / period));
  const double scale = total / (periods * period);
  const double dashLen = on * scale;
  const double gapLen = off * scale;

  // Boundaries along the arc length at which the pen toggles.
  std::vector<double> toggles;
  double s = dashLen / 2.0;
  toggles.push_back(s);
  // The last toggle falls half a dash beyond the end. In the example above the pen goes down at
  // 37.22 and would lift at 42.78, past 40.
  while (s < total) {
    s += gapLen;
    toggles.push_back(s);
    s += dashLen;
    toggles.push_back(s);
  }

  bool penDown = true;
  std::size_t nextToggle = 0;
  Polyline current{line.front()};
  double travelled = 0.0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    Vec2 a = line[i - 1];
    const Vec2 b = line[i];
    double segStart = travelled;
    const double segLen = length(b - a);
    travelled += segLen;
    while (nextToggle < toggles.size() && toggles[nextToggle] <= travelled) {
      const double t = segLen > 0.0 ? (toggles[nextToggle] - segStart) / segLen : 0.0;
      const Vec2 cut = a + t * (b - a);
      if (penDown) {
        current.push_back(cut);
        result.push_back(current);
        current.clear();
      } else {
        current = {cut};
      }
      penDown = !penDown;
      a = cut;
      segStart = toggles[nextToggle];
      ++nextToggle;
    }
    if (penDown)
      current.push_back(b);
  }
  // The closing half dash has no toggle within the line to end it, so it is stored here.
  if (penDown && current.size() >= 2)
    result.push_back(current);
  return result;
}

Bitmap::Bitmap(int width, int height)
    : width_(width), height_(height),
      bits_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

void Bitmap::set(int x, int y, bool on) {
  if (inside(x, y))
    bits_[index(x, y)] = on ? 1 : 0;
}

void Bitmap::stamp(Vec2 p, int pen) {
  // The pen x pen block of pixels whose centres are nearest to p.
  const int x0 = static_cast<int>(std::floor(p.x - pen / 2.0 + 0.5));
  const int y0 = static_cast<int>(std::floor(p.y - pen / 2.0 + 0.5));
  fillRect(x0, y0, pen, pen);
}

void Bitmap::stroke(const Polyline& line, int pen) {
  constexpr double step = 0.25;
  if (line.size() == 1)
    stamp(line[0], pen);
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Vec2 a = line[i - 1];
    const Vec2 b = line[i];
    // Stamps lie at most a quarter pixel apart, so the pen block moves by no more than one pixel
    // per axis and leaves no gaps. Overlapping stamps do no harm.
    const int n = std::max(1, static_cast<int>(std::ceil(length(b - a) / step)));
    for (int k = 0; k <= n; ++k)
      stamp(a + (static_cast<double>(k) / n) * (b - a), pen);
  }
}

void Bitmap::strokeDashed(const Polyline& line, int pen, double on, double off) {
  // The pen's width lengthens the dashes: with pen 2, a gap of 4 on a horizontal line shows about
  // 2 blank pixels.
  for (const Polyline& dash : dashes(line, on, off))
    stroke(dash, pen);
}

void Bitmap::fillDisc(Vec2 centre, double radius) {
  const int x0 = static_cast<int>(std::floor(centre.x - radius));
  const int x1 = static_cast<int>(std::ceil(centre.x + radius));
  const int y0 = static_cast<int>(std::floor(centre.y - radius));
  const int y1 = static_cast<int>(std::ceil(centre.y + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (length(Vec2{x + 0.5, y + 0.5} - centre) <= radius)
        set(x, y);
}

void Bitmap::fillRect(int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      set(x, y);
}

Bitmap outsideOf(const Bitmap& walls) {
  const int w = walls.width();
  const int h = walls.height();
  Bitmap outside(w, h);
  std::vector<std::pair<int, int>> stack;
  // Marks a pixel when it is pushed, not when it is popped, so none enters the stack twice, not
  // even the corners that both border loops visit.
  auto push = [&](int x, int y) {
    if (walls.inside(x, y) && !walls.get(x, y) && !outside.get(x, y)) {
      outside.set(x, y);
      stack.emplace_back(x, y);
    }
  };
  for (int x = 0; x < w; ++x) {
    push(x, 0);
    push(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    push(0, y);
    push(w - 1, y);
  }
  while (!stack.empty()) {
    // A copy, since pop_back destroys the element and the pushes below may move the stack's
    // storage.
    const auto [x, y] = stack.back();
    stack.pop_back();
    push(x + 1, y);
    push(x - 1, y);
    push(x, y + 1);
    push(x, y - 1);
  }
  return outside;
}

// Entry (x, y) holds the ink in [0, x) x [0, y). The extra zero row and column spare the first
// pixels a special case.
InkCounter::InkCounter(const Bitmap& bitmap)
    : width_(bitmap.width()), height_(bitmap.height()),
      sums_(static_cast<std::size_t>(width_ + 1) * static_cast<std::size_t>(height_ + 1), 0) {
  const auto at = [this](int x, int y) -> int& {
    return sums_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_ + 1) +
                 static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      at(x + 1, y + 1) = (bitmap.get(x, y) ? 1 : 0) + at(x, y + 1) + at(x + 1, y) - at(x, y);
}

int InkCounter::count(int x0, int y0, int x1, int y1) const {
  x0 = std::clamp(x0, 0, width_);
  x1 = std::clamp(x1, 0, width_);
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, 0, height_);
  if (x1 <= x0 || y1 <= y0)
    return 0;
  const auto at = [this](int x, int y) {
    return sums_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_ + 1) +
                 static_cast<std::size_t>(x)];
  };
  // The strip above and the strip to the left both contain the corner block, which is thus
  // subtracted twice and added back once.
  return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
}

} // namespace xpmgen
