#include "zorK_OffsetMesher.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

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

// A new copy of the base nodes moved by dz; the map from base to new labels.
std::map<int, int> copyPlane(Part& part, const std::vector<int>& baseNodes, double dz) {
  std::map<int, int> plane;
  int label = nextLabel(part.nodes);
  std::vector<Node> added;
  for (int b : baseNodes) {
    for (const Node& n : part.nodes) {
      if (n.label != b) continue;
      added.push_back({label, n.x, n.y, n.z + dz});
      plane[b] = label++;
      break;
    }
  }
  part.nodes.insert(part.nodes.end(), added.begin(), added.end());
  return plane;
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

std::vector<std::string> zorK_OffsetMesher::apply(Part& part, const zorK_OffsetRequest& r, bool solid) {
  std::vector<std::string> lines;
  std::vector<Element> base;
  for (const Element* e : baseShells(part)) base.push_back(*e);
  std::vector<int> baseNodes;
  for (const Element& e : base)
    for (int n : e.nodes)
      if (std::find(baseNodes.begin(), baseNodes.end(), n) == baseNodes.end()) baseNodes.push_back(n);

  std::vector<double> sides;
  if (r.direction == 1) sides = {-1.0};
  else if (r.direction == 2) sides = {1.0, -1.0};
  else sides = {1.0};

  size_t nodesBefore = part.nodes.size();
  Layers layers;
  layers.perLayer.resize(static_cast<size_t>(r.layers));
  int label = nextLabel(part.elements);
  double start = r.initialOffsetGiven ? r.initialOffset : 0.0;
  for (double side : sides) {
    // Solid: planes 0..L, plane 0 the base itself when nodes are shared. Shell: planes 1..L.
    std::map<int, int> below;
    for (int b : baseNodes) below[b] = b;
    if (solid && !(r.shareNodes && start == 0.0)) below = copyPlane(part, baseNodes, side * start);
    for (int k = 1; k <= r.layers; ++k) {
      double step = solid ? r.thickness / r.layers : r.thickness;
      double dz = solid ? start + step * k : start + step * (k - 1);
      std::map<int, int> plane = copyPlane(part, baseNodes, side * dz);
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

std::vector<std::string> zorK_OffsetMesher::sharpEdges(const Part& part) {
  std::map<std::pair<int, int>, int> uses;
  for (const Element* e : baseShells(part))
    for (size_t i = 0; i < e->nodes.size(); ++i) {
      int a = e->nodes[i], b = e->nodes[(i + 1) % e->nodes.size()];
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
