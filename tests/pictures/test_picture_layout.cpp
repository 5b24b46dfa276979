// Checks on the layouts xpmgen draws: the properties a reader of the
// pictures relies on, measured on the finished layout.
#include "DigitFont.h"
#include "Raster.h"
#include "Scene.h"
#include "TipPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace xpmgen;

// Measures to the nearest point of each segment and keeps the smallest result. A line of fewer
// than two points has no segment and gives the largest double, so the "less than" checks on the
// result fail instead of passing.
double distanceToPolyline(Vec2 p, const Polyline& line) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Vec2 a = line[i - 1];
    const Vec2 ab = line[i] - a;
    const double len2 = dot(ab, ab);
    // Clamping keeps the foot of the perpendicular on the segment. From (0,0) to (10,0) with p =
    // (13,4), t is 130 / 100, cut to 1, and the distance is 5. A segment of zero length takes t =
    // 0, which avoids dividing by zero.
    const double t = len2 > 0.0 ? std::clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, length(p - (a + t * ab)));
  }
  return best;
}

// Each axis adds only what lies outside the box, so a point inside is at distance 0. For a box
// with x = 10 and w = 8, p.x = 21 gives dx = 3.
double distanceToBox(Vec2 p, const PlacedLabel& l) {
  const double dx = std::max({l.x - p.x, 0.0, p.x - (l.x + l.w)});
  const double dy = std::max({l.y - p.y, 0.0, p.y - (l.y + l.h)});
  return std::hypot(dx, dy);
}

// Largest distance of the polyline from the straight line between its ends.
double bowOf(const Polyline& line) {
  const Vec2 a = line.front();
  // With a chord of unit length, the cross product below is the perpendicular distance itself and
  // needs no division.
  const Vec2 chord = normalized(line.back() - a);
  double most = 0.0;
  for (const Vec2 p : line)
    most = std::max(most, std::abs(chord.x * (p.y - a.y) - chord.y * (p.x - a.x)));
  return most;
}

// Node count of the element each picture shows.
const int kNodeCount[kTipPictureCount] = {2, 3, 3, 6, 4, 8, 4, 10, 6, 15, 8, 20};

class TipLayout : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override {
    scene = tipScene(GetParam());
    layout = layoutScene(scene); // throws if a number finds no room
  }
  // Kept beside the layout because edgeLines carries no node numbers: the edge test pairs both
  // lists by index.
  Scene scene;
  Layout layout;
};

// Range leaves out its end value, hence the + 1 to reach the last picture.
INSTANTIATE_TEST_SUITE_P(AllPictures, TipLayout, ::testing::Range(1, kTipPictureCount + 1));

TEST_P(TipLayout, EveryNodeIsDrawnAndNumberedOnce) {
  const int nodes = kNodeCount[GetParam() - 1];
  // Stops here on a wrong count, so begin() and rbegin() are not read from an empty container.
  // Count, first key and last key together leave no gap: six distinct whole numbers from 1 to 6
  // must be 1 to 6.
  ASSERT_EQ(static_cast<int>(layout.dots.size()), nodes);
  EXPECT_EQ(layout.dots.begin()->first, 1);
  EXPECT_EQ(layout.dots.rbegin()->first, nodes);
  ASSERT_EQ(static_cast<int>(layout.labels.size()), nodes);
  std::vector<int> numbered;
  for (const PlacedLabel& label : layout.labels) {
    EXPECT_EQ(label.text, std::to_string(label.node));
    // The clearance tests work with label.w, so it has to be the width the font really needs.
    EXPECT_EQ(label.w, textWidth(label.text));
    numbered.push_back(label.node);
  }
  // adjacent_find compares neighbours only, so equal numbers must first be brought together.
  std::sort(numbered.begin(), numbered.end());
  EXPECT_EQ(std::adjacent_find(numbered.begin(), numbered.end()), numbered.end()) << "a node numbered twice";
}

TEST_P(TipLayout, NumbersKeepClearOfTheDrawingAndTheBorder) {
  const int c = kLabelClearance;
  const Bitmap& shape = layout.shape;
  for (const PlacedLabel& label : layout.labels) {
    SCOPED_TRACE("number " + label.text);
    EXPECT_GE(label.x, 1);
    EXPECT_GE(label.y, 1);
    // x + w is the first column past the number. In a picture 175 wide it may be at most 174,
    // which leaves column 174 blank.
    EXPECT_LE(label.x + label.w, shape.width() - 1);
    EXPECT_LE(label.y + label.h, shape.height() - 1);
    int touching = 0;
    // Scans the number's box grown by c on each side. This relies on shape holding no numbers: a
    // number drawn into it would be counted as touching itself.
    for (int y = label.y - c; y < label.y + label.h + c; ++y)
      for (int x = label.x - c; x < label.x + label.w + c; ++x)
        touching += shape.get(x, y) ? 1 : 0;
    EXPECT_EQ(touching, 0) << "edge or dot pixels within " << c << " px of the number";
  }
}

TEST_P(TipLayout, NumbersKeepClearOfEachOther) {
  const int c = kLabelClearance;
  for (const PlacedLabel& a : layout.labels) {
    for (const PlacedLabel& b : layout.labels) {
      // Skips a number paired with itself and the second visit to each pair.
      if (a.node >= b.node)
        continue;
      // A gap of c along one axis is enough. If c were 2, a number at x = 10 with width 8 would
      // need its right neighbour at x = 20 or beyond, or a vertical gap.
      const bool apart =
          a.x + a.w + c <= b.x || b.x + b.w + c <= a.x || a.y + a.h + c <= b.y || b.y + b.h + c <= a.y;
      EXPECT_TRUE(apart) << "numbers " << a.text << " and " << b.text;
    }
  }
}

// Read as belonging to its dot: close to it, and closer to it than to any
// other dot.
TEST_P(TipLayout, NumberSitsBesideItsOwnDot) {
  for (const PlacedLabel& label : layout.labels) {
    SCOPED_TRACE("number " + label.text);
    // Measured from the centre of the dot, so the limit below adds the dot's radius to the
    // permitted gap.
    const double own = distanceToBox(layout.dots.at(label.node), label);
    EXPECT_LE(own, kDotRadius + kMaxLabelGap);
    for (const auto& [node, at] : layout.dots) {
      if (node != label.node) {
        // Strictly greater: a number equally far from two dots could be read as either's, so a tie
        // fails.
        EXPECT_GT(distanceToBox(at, label), own) << "nearer to dot " << node;
      }
    }
  }
}

TEST_P(TipLayout, EdgesRunFromCornerToCornerThroughTheirMidsideNode) {
  ASSERT_EQ(layout.edgeLines.size(), scene.edges.size());
  for (std::size_t i = 0; i < scene.edges.size(); ++i) {
    const SceneEdge& e = scene.edges[i];
    const Polyline& line = layout.edgeLines[i];
    SCOPED_TRACE("edge " + std::to_string(e.a) + "-" + std::to_string(e.b));
    EXPECT_LT(length(line.front() - layout.dots.at(e.a)), 1e-9);
    EXPECT_LT(length(line.back() - layout.dots.at(e.b)), 1e-9);
    // A mid of 0 marks an edge without a midside node; node numbers start at 1.
    if (e.mid != 0) {
      EXPECT_LT(distanceToPolyline(layout.dots.at(e.mid), line), 0.5);
    }
  }
}

// Linear elements have straight edges; quadratic ones gently bowed edges,
// most of them visibly so.
TEST_P(TipLayout, OnlyQuadraticElementsHaveCurvedEdges) {
  // Odd picture numbers show linear elements and even ones quadratic: picture 1 has 2 nodes,
  // picture 2 has 3.
  const bool quadratic = GetParam() % 2 == 0;
  int curved = 0;
  for (const Polyline& line : layout.edgeLines) {
    const double bow = bowOf(line);
    const double chord = length(line.back() - line.front());
    if (!quadratic) {
      EXPECT_LT(bow, 0.5);
    }
    // The limit grows with the edge: a chord of 100 pixels allows a bow below 30.
    EXPECT_LT(bow, 0.3 * chord) << "bow too strong";
    curved += bow >= 2.0 ? 1 : 0;
  }
  if (quadratic) {
    // Asks for a strict majority: of 9 edges at least 5 must bow by 2 pixels or more.
    EXPECT_GT(2 * curved, static_cast<int>(layout.edgeLines.size()));
  }
}

struct DashCase {
  double length;
  double on;
  double off;
};

// The dash pattern is stretched so that a dashed edge starts and ends with
// ink at its corner nodes, and keeps its on/off proportion.
TEST(Dashes, StartAndEndOnTheLineAndKeepTheirProportion) {
  // The first line is shorter than one dash, the second exactly one on/off period, and the others
  // are not whole numbers of periods.
  const DashCase cases[] = {
      {3.0, 5.0, 4.0}, {9.0, 5.0, 4.0}, {40.0, 5.0, 4.0}, {157.3, 5.0, 4.0}, {100.0, 2.0, 6.0}};
  for (const DashCase& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    // (0.6, 0.8) has length 1, so the slanted line is exactly c.length long: 40 gives an offset of
    // (24, 32).
    const Polyline line = flattenLine({10.0, 20.0}, {10.0 + c.length * 0.6, 20.0 + c.length * 0.8});
    const std::vector<Polyline> pieces = dashes(line, c.on, c.off);
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_LT(length(pieces.front().front() - line.front()), 1e-9);
    EXPECT_LT(length(pieces.back().back() - line.back()), 1e-9);
    double drawn = 0.0;
    for (const Polyline& piece : pieces)
      drawn += polylineLength(piece);
    // There is one piece more than there are gaps, so pieces of full length would draw too much: 5
    // + 4 + 5 gives 10/14, not 5/9. The ends must therefore be made up for by shorter pieces.
    EXPECT_NEAR(drawn / c.length, c.on / (c.on + c.off), 1e-6);
    // Gaps all alike, however the pattern was stretched.
    const double gap = length(pieces[1].front() - pieces[0].back());
    EXPECT_GT(gap, 0.0);
    for (std::size_t i = 2; i < pieces.size(); ++i)
      EXPECT_NEAR(length(pieces[i].front() - pieces[i - 1].back()), gap, 1e-6) << "gap " << i;
  }
}

} // namespace
