// A node-numbering picture: element edges, node dots and node numbers,
// laid out automatically inside a fixed-size image.
#pragma once

#include "Raster.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace xpmgen {

struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }

// Looks at the model from the front (-z) and above: x to the right, y up,
// z away from the viewer. Yaw turns the model about y so that its right
// side comes into view, pitch tips its top towards the viewer, and the
// perspective divide uses a camera `distance` model units away.
struct Camera {
  double yawDeg = 0.0;
  double pitchDeg = 0.0;
  double distance = 6.0;

  Vec2 project(Vec3 p) const; // model 2-D: y up
};

// Cabinet-style view: the front (z = 0) face is drawn true, depth recedes
// up and to the right at `angleDeg`, shortened to `depthScale`. A little
// perspective shrinks the far parts towards `vanish` by `shrink` per unit
// of depth.
struct Oblique {
  double angleDeg = 35.0;
  double depthScale = 0.5;
  double shrink = 0.0;
  Vec2 vanish;

  Vec2 project(Vec3 p) const; // model 2-D: y up
};

// Position of the midside node of edge a-b: the edge midpoint pushed away
// from `centre` (perpendicular to the edge) by `bow` times the edge length.
Vec2 bowedMidpoint(Vec2 a, Vec2 b, Vec2 centre, double bow);
Vec3 bowedMidpoint(Vec3 a, Vec3 b, Vec3 centre, double bow);

struct SceneEdge {
  int a = 0;
  int b = 0;
  int mid = 0;         // midside node drawn on the edge, 0 for none
  bool hidden = false; // drawn dashed
};

struct Margins {
  int left = 20;
  int top = 20;
  int right = 20;
  int bottom = 20;
};

struct Scene {
  int width = 0;
  int height = 0;
  // The node positions are stretched to fill the image less these margins;
  // the margins leave room for the numbers outside the shape.
  Margins margins;
  // Scale both directions alike (solids, whose projection would look
  // wrong stretched) instead of filling the space in each direction.
  bool keepAspect = false;
  std::map<int, Vec2> nodes; // node number -> model position, y up
  std::vector<SceneEdge> edges;
  // Preferred direction (degrees, 0 = right, 90 = up) of a node's number
  // as seen from its dot. Without one, the number points away from the
  // middle of the shape.
  std::map<int, double> labelDirection;
};

struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PlacedLabel {
  int node = 0;
  std::string text;
  int x = 0; // top left corner of the text
  int y = 0;
  int w = 0;
  int h = 0;
};

struct Layout {
  Bitmap picture;                  // everything drawn
  Bitmap shape;                    // edges and dots only
  std::map<int, Vec2> dots;        // node number -> dot centre, pixels
  std::vector<Polyline> edgeLines; // in the order of Scene::edges
  std::vector<PlacedLabel> labels;
};

// Lays out and draws the scene. A number that finds no place where it keeps
// clear of every edge, dot and other number is a LayoutError; with
// `problems` given, it is left out and described there instead.
Layout layoutScene(const Scene& scene, std::vector<std::string>* problems = nullptr);

// Drawing constants shared by all pictures.
constexpr int kEdgePen = 2;
constexpr double kDotRadius = 4.0;
constexpr double kDashOn = 5.0;
constexpr double kDashOff = 4.0;
constexpr int kLabelClearance = 2;   // blank pixels around every number
constexpr double kMaxLabelGap = 6.0; // widest gap between dot and number

} // namespace xpmgen
