#include "zorK_OffsetMesher.h"

#include "values/gsl_RealEqual.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

const double zorK_OffsetMesher::ZERO_OFFSET = 1e-8;

namespace {
typedef zorK_SampleModel::Part Part;
typedef zorK_SampleModel::Element Element;
typedef zorK_SampleModel::Node Node;
typedef zorK_SampleModel::Region Region;

bool isShell(const Element& e) { return e.nodes.size() == 4 && !e.type.empty() && e.type[0] == 'S'; }

int nextLabel(const std::vector<Node>& nodes) {
  int top = 0;
  for (const Node& n : nodes) top = std::max(top, n.label);
  return top + 1;
}

int nextLabel(const std::vector<Element>& elements) {
  int top = 0;
  for (const Element& e : elements) top = std::max(top, e.label);
  return top + 1;
}

// A new copy of the base nodes (given as their places in part.nodes) moved by dz, labelled
// upward from label; the map from base to new labels.
std::map<int, int> copyPlane(Part& part, const std::vector<size_t>& baseNodes, double dz, int& label) {
  std::map<int, int> plane;
  std::vector<Node> added;
  added.reserve(baseNodes.size());
  for (size_t at : baseNodes) {
    const Node& n = part.nodes[at];
    added.push_back({label, n.x, n.y, n.z + dz});
    plane[n.label] = label++;
  }
  part.nodes.insert(part.nodes.end(), added.begin(), added.end());
  return plane;
}

// The shells of part with these labels, in the part's order.
std::vector<Element> selectedShells(const Part& part, const std::vector<int>& labels) {
  const std::unordered_set<int> wanted(labels.begin(), labels.end());
  std::vector<Element> shells;
  for (const Element& e : part.elements)
    if (isShell(e) && wanted.count(e.label)) shells.push_back(e);
  return shells;
}

std::string count(size_t n, const char* what) { return std::to_string(n) + " " + what; }

void removeLabels(std::vector<Region>& regions, const std::set<int>& gone) {
  for (Region& r : regions)
    r.labels.erase(std::remove_if(r.labels.begin(), r.labels.end(), [&](int l) { return gone.count(l) > 0; }),
                   r.labels.end());
}

struct Layers {
  std::vector<std::vector<int>> perLayer;  // element labels of layer k (both sides)
  std::vector<int> first, last;            // elements of the first and the last layer
};
}  // namespace

zorK_SampleModel::Part* zorK_OffsetMesher::basePart(zorK_SampleModel::Model& model) {
  for (Part& p : model.parts)
    if (!baseShells(p).empty()) return &p;
  return nullptr;
}

std::vector<const Element*> zorK_OffsetMesher::baseShells(const Part& part) {
  std::vector<const Element*> shells;
  for (const Element& e : part.elements)
    if (isShell(e)) shells.push_back(&e);
  return shells;
}

std::vector<int> zorK_OffsetMesher::shellLabels(const Part& part) {
  std::vector<int> labels;
  for (const Element* e : baseShells(part)) labels.push_back(e->label);
  return labels;
}

double zorK_OffsetMesher::reach(const zorK_OffsetRequest& r, bool solid) {
  double start = r.initialOffsetGiven ? std::fabs(r.initialOffset) : 0.0;
  double layers = solid ? 1.0 : static_cast<double>(std::max(0, r.layers - 1));
  return start + std::fabs(r.thickness) * layers;
}

std::vector<std::string> zorK_OffsetMesher::apply(Part& part, const zorK_OffsetRequest& r, bool solid) {
  return apply(part, shellLabels(part), r, solid);
}

std::vector<std::string> zorK_OffsetMesher::apply(Part& part, const std::vector<int>& shells,
                                                  const zorK_OffsetRequest& r, bool solid) {
  std::vector<std::string> lines;
  const std::vector<Element> base = selectedShells(part, shells);
  // Each base node once, in the order the shells name them, as its place in part.nodes.
  std::unordered_map<int, size_t> nodeAt;
  for (size_t i = 0; i < part.nodes.size(); ++i) nodeAt.emplace(part.nodes[i].label, i);
  std::vector<size_t> baseNodes;
  std::unordered_set<int> seen;
  for (const Element& e : base)
    for (int n : e.nodes) {
      auto found = nodeAt.find(n);
      if (found != nodeAt.end() && seen.insert(n).second) baseNodes.push_back(found->second);
    }

  std::vector<double> sides;
  if (r.direction == 1) sides = {-1.0};
  else if (r.direction == 2) sides = {1.0, -1.0};
  else sides = {1.0};

  size_t nodesBefore = part.nodes.size();
  Layers layers;
  layers.perLayer.resize(static_cast<size_t>(r.layers));
  int label = nextLabel(part.elements);
  int nodeLabel = nextLabel(part.nodes);
  double start = r.initialOffsetGiven ? r.initialOffset : 0.0;
  for (double side : sides) {
    // Solid: planes 0..L, plane 0 the base itself when nodes are shared. Shell: planes 1..L.
    std::map<int, int> below;
    for (size_t at : baseNodes) below[part.nodes[at].label] = part.nodes[at].label;
    if (solid && !(r.shareNodes && gsl_RealEqual(start, 0.0, ZERO_OFFSET)))
      below = copyPlane(part, baseNodes, side * start, nodeLabel);
    for (int k = 1; k <= r.layers; ++k) {
      double step = solid ? r.thickness / r.layers : r.thickness;
      double dz = solid ? start + step * k : start + step * (k - 1);
      std::map<int, int> plane = copyPlane(part, baseNodes, side * dz, nodeLabel);
      for (const Element& e : base) {
        Element made{label++, solid ? "C3D8R" : e.type, {}};
        if (solid)
          for (int n : e.nodes) made.nodes.push_back(below[n]);
        for (int n : e.nodes) made.nodes.push_back(plane[n]);
        part.elements.push_back(made);
        layers.perLayer[k - 1].push_back(made.label);
        if (k == 1) layers.first.push_back(made.label);
        if (k == r.layers) layers.last.push_back(made.label);
      }
      below = plane;
    }
  }
  size_t made = 0;
  for (const std::vector<int>& layer : layers.perLayer) made += layer.size();
  lines.push_back("offset " + part.name + ": " + count(static_cast<size_t>(r.layers), solid ? "solid" : "shell") +
                  (r.layers == 1 ? " layer, " : " layers, ") + count(made, "elements") + ", " +
                  count(part.nodes.size() - nodesBefore, "nodes"));

  if (r.deleteBase) {
    std::set<int> gone;
    for (const Element& e : base) gone.insert(e.label);
    part.elements.erase(std::remove_if(part.elements.begin(), part.elements.end(),
                                       [&](const Element& e) { return gone.count(e.label) > 0; }),
                        part.elements.end());
    removeLabels(part.elementSets, gone);
    removeLabels(part.surfaces, gone);
    lines.push_back("delete " + count(gone.size(), "base shell elements"));
  }
  if (r.oneSet) {
    std::vector<int> all;
    for (const std::vector<int>& layer : layers.perLayer) all.insert(all.end(), layer.begin(), layer.end());
    part.elementSets.push_back({r.name, all, ""});
    lines.push_back("create set " + r.name + " (" + count(all.size(), "elements") + ")");
  }
  if (r.layerSets) {
    for (size_t k = 0; k < layers.perLayer.size(); ++k) {
      std::string name = r.name + "-Layer-" + std::to_string(k + 1);
      part.elementSets.push_back({name, layers.perLayer[k], ""});
      lines.push_back("create set " + name + " (" + count(layers.perLayer[k].size(), "elements") + ")");
    }
  }
  if (r.surfaces && solid) {
    part.surfaces.push_back({r.name + "-TopSurf", layers.last, ""});
    lines.push_back("create surface " + r.name + "-TopSurf (" + count(layers.last.size(), "faces") + ")");
    part.surfaces.push_back({r.name + "-BottomSurf", layers.first, ""});
    lines.push_back("create surface " + r.name + "-BottomSurf (" + count(layers.first.size(), "faces") + ")");
  }
  return lines;
}

std::vector<std::string> zorK_OffsetMesher::sharpEdges(const Part& part) { return sharpEdges(part, shellLabels(part)); }

std::vector<std::string> zorK_OffsetMesher::sharpEdges(const Part& part, const std::vector<int>& shells) {
  std::map<std::pair<int, int>, int> uses;
  for (const Element& e : selectedShells(part, shells))
    for (size_t i = 0; i < e.nodes.size(); ++i) {
      int a = e.nodes[i], b = e.nodes[(i + 1) % e.nodes.size()];
      ++uses[{std::min(a, b), std::max(a, b)}];
    }
  std::vector<std::string> edges;
  for (const auto& u : uses)
    if (u.second > 1) edges.push_back(std::to_string(u.first.first) + "-" + std::to_string(u.first.second));
  return edges;
}

std::vector<std::string> zorK_OffsetMesher::setNames(const Part& part) {
  std::vector<std::string> names;
  for (const Region& r : part.nodeSets) names.push_back(r.name);
  for (const Region& r : part.elementSets) names.push_back(r.name);
  return names;
}

std::vector<std::string> zorK_OffsetMesher::surfaceNames(const Part& part) {
  std::vector<std::string> names;
  for (const Region& r : part.surfaces) names.push_back(r.name);
  return names;
}
