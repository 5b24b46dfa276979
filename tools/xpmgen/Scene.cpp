/*
 * Projects 3-D points to the plane and turns a scene into a picture with numbered nodes.
 * layoutScene fits the nodes to whole pixels, draws edges and dots, and then places the numbers
 * one by one. Three bitmaps steer the placement: ink grows into the picture, interior marks
 * enclosed pixels that make a place worse, and obstacles blocks places near ink or earlier
 * numbers. Since a placed number takes room from the rest, the remaining ones are searched again
 * after each placement. Model coordinates have y up until layoutScene flips them.
 */
#include "Scene.h"

#include "DigitFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace xpmgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double deg) { return deg * kPi / 180.0; }

Vec3 normalized3(Vec3 a) {
  const double len = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return len > 0.0 ? (1.0 / len) * a : Vec3{};
}

double dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  Vec2 centre() const { return {x + w / 2.0, y + h / 2.0}; }
  double distanceTo(Vec2 p) const {
    // At most one outer term is positive, and between the sides the 0.0 wins. For x = 10 and w =
    // 6, p.x = 20 gives 4 and p.x = 12 gives 0.
    const double dx = std::max({x - p.x, 0.0, p.x - (x + w)});
    const double dy = std::max({y - p.y, 0.0, p.y - (y + h)});
    return std::hypot(dx, dy);
  }
};

// A lower score is better.
struct Candidate {
  Box box;
  double score = 0.0;
};

struct Label {
  int node = 0;
  Vec2 at;
  std::string text;
  Vec2 preferred; // unit vector, screen coordinates
};

// Every place for the label that keeps clear of all ink, stays inside the
// image and sits close to its own dot, each with a badness score.
std::vector<Candidate> candidatesFor(const Label& label, const std::map<int, Vec2>& dots,
                                     const InkCounter& obstacles, const InkCounter& interior, int width,
                                     int height) {
  const int w = textWidth(label.text);
  const int h = textHeight();
  // Bounds the scan at 4 + 6 + 1 = 11 pixels, the extra one making up for the rounded-down dot
  // position. The exact distance test below decides.
  const int reach = static_cast<int>(std::ceil(kDotRadius + kMaxLabelGap)) + 1;
  const int px = static_cast<int>(std::floor(label.at.x));
  const int py = static_cast<int>(std::floor(label.at.y));

  std::vector<Candidate> result;
  for (int by = py - h - reach; by <= py + reach; ++by) {
    for (int bx = px - w - reach; bx <= px + reach; ++bx) {
      const Box box{bx, by, w, h};
      // Keeps a blank pixel along the image border.
      if (bx < 1 || by < 1 || bx + w > width - 1 || by + h > height - 1)
        continue;
      const double d = box.distanceTo(label.at);
      if (d > kDotRadius + kMaxLabelGap)
        continue;
      const int c = kLabelClearance;
      // The dot's own ink counts as an obstacle too, so a number also keeps clear of the dot it
      // belongs to.
      if (obstacles.count(bx - c, by - c, bx + w + c, by + h + c) != 0)
        continue;

      const double inside = static_cast<double>(interior.count(bx, by, bx + w, by + h)) / (w * h);
      const Vec2 dir = normalized(box.centre() - label.at);
      // Rounding can push the product of two unit vectors just past 1, where acos would return NaN
      // and upset the comparison of scores.
      const double turn = std::acos(std::clamp(dot(dir, label.preferred), -1.0, 1.0));
      // Lying wholly inside the shape costs 30, pointing the opposite way 4 pi, about 12.6, and
      // the widest gap 3, so direction counts for more than closeness.
      double score = 30.0 * inside + 4.0 * turn + 0.5 * (d - kDotRadius);
      // A number must be read as belonging to its own dot.
      for (const auto& [number, at] : dots)
        if (number != label.node && box.distanceTo(at) < d + 3.0)
          score += 20.0;
      result.push_back({box, score});
    }
  }
  return result;
}

} // namespace

// Yaw is applied first and pitch to its result; swapping them would give another view.
Vec2 Camera::project(Vec3 p) const {
  const double cy = std::cos(radians(yawDeg));
  const double sy = std::sin(radians(yawDeg));
  const double x = p.x * cy + p.z * sy;
  const double z = -p.x * sy + p.z * cy;
  const double cp = std::cos(radians(pitchDeg));
  const double sp = std::sin(radians(pitchDeg));
  const double y = p.y * cp + z * sp;
  const double depth = -p.y * sp + z * cp;
  // Points at depth 0 keep their size; with distance 6, depth 1.5 scales by 6 / 7.5 = 0.8. The
  // depth must stay above -distance.
  const double s = distance / (distance + depth);
  return {x * s, y * s};
}

Vec2 Oblique::project(Vec3 p) const {
  // At z = 0 the scale is 1 and the shift below is 0, which leaves the front face unchanged. The
  // product shrink * z must stay above -1.
  const double s = 1.0 / (1.0 + shrink * p.z);
  const Vec2 front = vanish + s * (Vec2{p.x, p.y} - vanish);
  const double d = depthScale * p.z * s;
  return front + Vec2{d * std::cos(radians(angleDeg)), d * std::sin(radians(angleDeg))};
}

Vec2 bowedMidpoint(Vec2 a, Vec2 b, Vec2 centre, double bow) {
  const Vec2 mid = 0.5 * (a + b);
  const Vec2 along = normalized(b - a);
  Vec2 normal{-along.y, along.x};
  // Flips the normal if it points towards the centre. For (0, 0) to (1, 0) with centre (0.5, 0.5)
  // and bow 0.07 the result is (0.5, -0.07).
  if (dot(normal, mid - centre) < 0.0)
    normal = -1.0 * normal;
  return mid + (bow * length(b - a)) * normal;
}

Vec3 bowedMidpoint(Vec3 a, Vec3 b, Vec3 centre, double bow) {
  const Vec3 mid = 0.5 * (a + b);
  const Vec3 edge = b - a;
  const double len = std::sqrt(dot3(edge, edge));
  const Vec3 along = normalized3(edge);
  const Vec3 away = mid - centre;
  // An edge in space has many perpendiculars; removing the part of away that runs along the edge
  // leaves the one pointing straight from the centre.
  const Vec3 outward = normalized3(away - dot3(away, along) * along);
  return mid + (bow * len) * outward;
}

Layout layoutScene(const Scene& scene, std::vector<std::string>* problems) {
  const int width = scene.width;
  const int height = scene.height;

  // Stretch the node positions over the image less its margins.
  double minX = std::numeric_limits<double>::max(), maxX = -minX;
  double minY = minX, maxY = -minX;
  for (const auto& [number, p] : scene.nodes) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const Margins& m = scene.margins;
  const double spanX = width - m.left - m.right;
  const double spanY = height - m.top - m.bottom;
  double scaleX = maxX > minX ? spanX / (maxX - minX) : 0.0;
  double scaleY = maxY > minY ? spanY / (maxY - minY) : 0.0;
  // A scale of 0 means the nodes have no extent in that direction, so the other scale stands in:
  // 107 and 80 give 80, and so do 0 and 80.
  if (scene.keepAspect)
    scaleX = scaleY = std::min(scaleX > 0.0 ? scaleX : scaleY, scaleY > 0.0 ? scaleY : scaleX);
  // Centred in the space the margins leave.
  const double offsetX = m.left + (spanX - scaleX * (maxX - minX)) / 2.0;
  const double offsetY = m.top + (spanY - scaleY * (maxY - minY)) / 2.0;
  std::map<int, Vec2> dots;
  // Whole coordinates are pixel corners, so discs of the same radius come out alike and the
  // 2-pixel pen sits evenly about them.
  for (const auto& [number, p] : scene.nodes)
    dots[number] = {std::round(offsetX + scaleX * (p.x - minX)), std::round(offsetY + scaleY * (maxY - p.y))};

  std::vector<Polyline> lines;
  for (const SceneEdge& e : scene.edges) {
    const Vec2 a = dots.at(e.a);
    const Vec2 b = dots.at(e.b);
    // Uses the rounded dot positions, so a curve runs through its midside dot as drawn. An edge
    // naming an unknown node throws std::out_of_range.
    lines.push_back(e.mid != 0 ? quadraticThrough(a, dots.at(e.mid), b) : flattenLine(a, b));
  }

  // The inside of the shape, so numbers can be kept out of it.
  Bitmap walls(width, height);
  // Hidden edges are solid here, since the flood fill would leak through the gaps of a dashed
  // outline.
  for (const Polyline& line : lines)
    walls.stroke(line, kEdgePen);
  const Bitmap outside = outsideOf(walls);
  Bitmap interior(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      interior.set(x, y, !outside.get(x, y) && !walls.get(x, y));
  const InkCounter interiorCount(interior);

  Bitmap ink(width, height);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (scene.edges[i].hidden)
      ink.strokeDashed(lines[i], kEdgePen, kDashOn, kDashOff);
    else
      ink.stroke(lines[i], kEdgePen);
  }
  for (const auto& [number, at] : dots)
    ink.fillDisc(at, kDotRadius);

  Layout layout;
  // Must be copied before the numbers are drawn into ink.
  layout.shape = ink;
  layout.dots = dots;
  layout.edgeLines = lines;

  Vec2 middle;
  for (const auto& [number, at] : dots)
    middle = middle + (1.0 / static_cast<double>(dots.size())) * at;

  std::vector<Label> pending;
  for (const auto& [number, at] : dots) {
    Label label{number, at, std::to_string(number), {}};
    const auto hint = scene.labelDirection.find(number);
    // The sine is negated because screen y grows downwards: 90 degrees becomes (0, -1), which is
    // up.
    if (hint != scene.labelDirection.end())
      label.preferred = {std::cos(radians(hint->second)), -std::sin(radians(hint->second))};
    else if (length(at - middle) > 0.5)
      label.preferred = normalized(at - middle);
    else
      label.preferred = {0.0, -1.0};
    pending.push_back(label);
  }

  // Obstacles are the ink plus the whole box of every placed number.
  Bitmap obstacles = ink;
  // Each pass removes exactly one number, placed or given up, so the loop ends.
  while (!pending.empty()) {
    const InkCounter obstacleCount(obstacles);
    // Place the most cramped number first, at its best place.
    std::size_t pick = 0;
    std::vector<Candidate> pickCandidates;
    for (std::size_t i = 0; i < pending.size(); ++i) {
      auto candidates = candidatesFor(pending[i], dots, obstacleCount, interiorCount, width, height);
      if (candidates.empty()) {
        if (problems == nullptr)
          throw LayoutError("no room for node number " + pending[i].text);
        problems->push_back("no room for node number " + pending[i].text);
        // Erasing shifts the indices, so the pass is abandoned and the emptied candidate list
        // makes the outer loop start afresh.
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        pickCandidates.clear();
        break;
      }
      // On a tie the lower node number goes first, as pending keeps the order of the map.
      if (i == 0 || candidates.size() < pickCandidates.size()) {
        pick = i;
        pickCandidates = std::move(candidates);
      }
    }
    if (pickCandidates.empty())
      continue;
    const auto best =
        std::min_element(pickCandidates.begin(), pickCandidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    const Box box = best->box;
    drawText(ink, box.x, box.y, pending[pick].text);
    // Blocks the whole box, not just the digits' pixels, so the clearance is measured from box to
    // box.
    obstacles.fillRect(box.x, box.y, box.w, box.h);
    layout.labels.push_back({pending[pick].node, pending[pick].text, box.x, box.y, box.w, box.h});
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  layout.picture = ink;
  return layout;
}

} // namespace xpmgen
