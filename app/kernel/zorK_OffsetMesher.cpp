#include "zorK_OffsetMesher.h"

#include "zorK_LayerBuilder.h"
#include "zorK_SurfaceNormals.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {
typedef zorK_SampleModel::Part Part;
typedef zorK_SampleModel::Element Element;
typedef zorK_SampleModel::Node Node;
typedef zorK_SampleModel::Region Region;

bool isShell(const Element& e) {
  return (e.nodes.size() == 3 || e.nodes.size() == 4) && !e.type.empty() && e.type[0] == 'S';
}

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

// The shells of part with these labels, in the part's order.
std::vector<const Element*> selectedShells(const Part& part, const std::vector<int>& labels) {
  const std::unordered_set<int> wanted(labels.begin(), labels.end());
  std::vector<const Element*> shells;
  for (const Element& e : part.elements)
    if (isShell(e) && wanted.count(e.label)) shells.push_back(&e);
  return shells;
}

std::string count(size_t n, const char* what) { return std::to_string(n) + " " + what; }

void removeLabels(std::vector<Region>& regions, const std::unordered_set<int>& gone) {
  for (Region& r : regions)
    r.labels.erase(std::remove_if(r.labels.begin(), r.labels.end(), [&](int l) { return gone.count(l) > 0; }),
                   r.labels.end());
}

// The part's shells as a selection: node indices in order of first use, the labels behind them.
struct Base {
  zorK_SurfaceMesh mesh;
  std::vector<int> nodeLabels;
  std::vector<const Element*> shells;
};

bool baseOf(const Part& part, const std::vector<int>& shells, Base& base, std::string& why) {
  std::unordered_map<int, size_t> at;
  for (size_t i = 0; i < part.nodes.size(); ++i) at.emplace(part.nodes[i].label, i);
  std::unordered_map<int, int> index;
  base.shells = selectedShells(part, shells);
  for (const Element* e : base.shells) {
    for (int label : e->nodes) {
      auto known = index.find(label);
      if (known != index.end()) {
        base.mesh.faceNodes.push_back(known->second);
        continue;
      }
      auto node = at.find(label);
      if (node == at.end()) {
        why = "shell " + std::to_string(e->label) + " refers to node " + std::to_string(label) + ", which does not exist";
        return false;
      }
      const Node& n = part.nodes[node->second];
      const int i = base.mesh.addNode(n.x, n.y, n.z);
      index.emplace(label, i);
      base.nodeLabels.push_back(label);
      base.mesh.faceNodes.push_back(i);
    }
    base.mesh.faceStart.push_back(static_cast<int>(base.mesh.faceNodes.size()));
  }
  return true;
}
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
  Base base;
  zorK_SurfaceNormals normals;
  zorK_LayerMesh made;
  std::string why;
  if (!baseOf(part, shells, base, why) ||
      !zorK_SurfaceNormals::compute(base.mesh, zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE, normals, why) ||
      !zorK_LayerBuilder::build(base.mesh, normals, r, solid, made, why)) {
    lines.push_back("offset " + part.name + " refused: " + why);
    return lines;
  }

  const int firstNode = nextLabel(part.nodes);
  const int firstElement = nextLabel(part.elements);
  part.nodes.reserve(part.nodes.size() + static_cast<size_t>(made.newNodeCount()));
  for (int i = 0; i < made.newNodeCount(); ++i) {
    const double* x = &made.xyz[3 * static_cast<size_t>(i)];
    part.nodes.push_back({firstNode + i, x[0], x[1], x[2]});
  }
  auto nodeLabel = [&](int i) { return i < made.baseNodeCount ? base.nodeLabels[static_cast<size_t>(i)] : firstNode + i - made.baseNodeCount; };
  // The base shells' types, copied before the elements may move in memory.
  std::vector<std::string> shellTypes;
  std::vector<int> baseLabels;
  for (const Element* e : base.shells) {
    shellTypes.push_back(e->type);
    baseLabels.push_back(e->label);
  }
  part.elements.reserve(part.elements.size() + static_cast<size_t>(made.elementCount()));
  for (int e = 0; e < made.elementCount(); ++e) {
    Element element{firstElement + e, "", {}};
    const unsigned char shape = made.shape[static_cast<size_t>(e)];
    element.type = shape == zorK_LayerMesh::HEXAHEDRON ? "Brick8"
                   : shape == zorK_LayerMesh::WEDGE    ? "Wedge6"
                                                       : shellTypes[static_cast<size_t>(made.baseFace[static_cast<size_t>(e)])];
    for (int c = made.elementStart[static_cast<size_t>(e)]; c < made.elementStart[static_cast<size_t>(e) + 1]; ++c)
      element.nodes.push_back(nodeLabel(made.elementNodes[static_cast<size_t>(c)]));
    part.elements.push_back(element);
  }
  lines.push_back("offset " + part.name + ": " + count(static_cast<size_t>(r.layers), solid ? "solid" : "shell") +
                  (r.layers == 1 ? " layer, " : " layers, ") + count(static_cast<size_t>(made.elementCount()), "elements") + ", " +
                  count(static_cast<size_t>(made.newNodeCount()), "nodes"));

  if (!made.deletedFaces.empty()) {
    std::unordered_set<int> gone;
    for (int f : made.deletedFaces) gone.insert(baseLabels[static_cast<size_t>(f)]);
    part.elements.erase(std::remove_if(part.elements.begin(), part.elements.end(),
                                       [&](const Element& e) { return gone.count(e.label) > 0; }),
                        part.elements.end());
    removeLabels(part.elementSets, gone);
    removeLabels(part.surfaces, gone);
    lines.push_back("delete " + count(gone.size(), "base shell elements"));
  }
  for (const zorK_LayerMesh::Set& set : made.sets) {
    Region region{set.name, {}, ""};
    for (int e : set.elements) region.labels.push_back(firstElement + e);
    part.elementSets.push_back(region);
    lines.push_back("create set " + set.name + " (" + count(region.labels.size(), "elements") + ")");
  }
  for (const zorK_LayerMesh::Surface& surface : made.surfaces) {
    Region region{surface.name, {}, ""};
    for (int e : surface.elements) region.labels.push_back(firstElement + e);
    part.surfaces.push_back(region);
    lines.push_back("create surface " + surface.name + " (" + count(region.labels.size(), "faces") + ")");
  }
  return lines;
}

std::vector<std::string> zorK_OffsetMesher::sharpEdges(const Part& part) { return sharpEdges(part, shellLabels(part)); }

std::vector<std::string> zorK_OffsetMesher::sharpEdges(const Part& part, const std::vector<int>& shells) {
  std::map<std::pair<int, int>, int> uses;
  for (const Element* e : selectedShells(part, shells))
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
