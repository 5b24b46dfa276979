#include "zorK_OffsetMesher.h"

#include "zorK_ElementShape.h"
#include "zorK_LayerBuilder.h"
#include "zorK_SurfaceNormals.h"
#include "zorK_SurfaceOfSolids.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {
typedef zorK_ModelDatabase::Part Part;
typedef zorK_ModelDatabase::Element Element;
typedef zorK_ModelDatabase::Node Node;
typedef zorK_ModelDatabase::Region Region;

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

std::string count(size_t n, const char* what) { return std::to_string(n) + " " + what; }

// Takes the labels out of each region, with their face numbers.
void removeLabels(std::vector<Region>& regions, const std::unordered_set<int>& gone) {
  for (Region& r : regions) {
    const bool faces = r.faces.size() == r.labels.size();
    size_t kept = 0;
    for (size_t i = 0; i < r.labels.size(); ++i) {
      if (gone.count(r.labels[i])) continue;
      r.labels[kept] = r.labels[i];
      if (faces) r.faces[kept] = r.faces[i];
      ++kept;
    }
    r.labels.resize(kept);
    if (faces) r.faces.resize(kept);
  }
}

// The node index of each label, in order of first use, through the part's nodes.
struct NodeIndex {
  std::unordered_map<int, size_t> at;
  std::unordered_map<int, int> index;
  explicit NodeIndex(const Part& part) {
    for (size_t i = 0; i < part.nodes.size(); ++i) at.emplace(part.nodes[i].label, i);
  }
  // -1 for a label that is no node of the part.
  int of(int label, const Part& part, zorK_OffsetMesher::Selection& out) {
    auto known = index.find(label);
    if (known != index.end()) return known->second;
    auto node = at.find(label);
    if (node == at.end()) return -1;
    const Node& n = part.nodes[node->second];
    const int i = out.mesh.addNode(n.x, n.y, n.z);
    index.emplace(label, i);
    out.nodeLabels.push_back(label);
    return i;
  }
};

std::string missingNode(const Element& e, int label) {
  return "element " + std::to_string(e.label) + " refers to node " + std::to_string(label) + ", which does not exist";
}
}  // namespace

bool zorK_OffsetMesher::isShell(const Element& e) {
  const size_t n = e.nodes.size();
  if (e.type == "Tri3") return n == 3;
  if (e.type == "Quad4") return n == 4;
  return (n == 3 || n == 4) && !e.type.empty() && e.type[0] == 'S';
}

bool zorK_OffsetMesher::isSolid(const Element& e) {
  const zorK_ElementShape::Shape* shape = zorK_ElementShape::ofName(e.type);
  return shape && shape == zorK_ElementShape::firstOrderSolid(static_cast<int>(e.nodes.size()));
}

std::vector<int> zorK_OffsetMesher::selectionLabels(const Part& part) {
  std::vector<int> labels = shellLabels(part);
  if (!labels.empty()) return labels;
  for (const Element& e : part.elements)
    if (isSolid(e)) labels.push_back(e.label);
  return labels;
}

bool zorK_OffsetMesher::select(const Part& part, const std::vector<int>& labels, double sharpAngle, Selection& out,
                               std::string& why) {
  out = Selection();
  const std::unordered_set<int> wanted(labels.begin(), labels.end());
  NodeIndex nodes(part);
  for (const Element& e : part.elements) {
    if (!isShell(e) || !wanted.count(e.label)) continue;
    for (int label : e.nodes) {
      const int i = nodes.of(label, part, out);
      if (i < 0) {
        why = missingNode(e, label);
        return false;
      }
      out.mesh.faceNodes.push_back(i);
    }
    out.mesh.faceStart.push_back(static_cast<int>(out.mesh.faceNodes.size()));
    out.faceElements.push_back(e.label);
  }
  if (out.faceElements.empty()) {
    std::vector<int> start{0}, corners, solids;
    for (const Element& e : part.elements) {
      if (!isSolid(e) || !wanted.count(e.label)) continue;
      for (int label : e.nodes) {
        const int i = nodes.of(label, part, out);
        if (i < 0) {
          why = missingNode(e, label);
          return false;
        }
        corners.push_back(i);
      }
      start.push_back(static_cast<int>(corners.size()));
      solids.push_back(e.label);
    }
    if (solids.empty()) {
      why = "there are no shell or solid elements to offset";
      return false;
    }
    zorK_SurfaceOfSolids outer;
    if (!zorK_SurfaceOfSolids::extract(out.mesh.xyz, start, corners, outer, why)) return false;
    out.mesh = outer.surface;
    for (int element : outer.faceElement) out.faceElements.push_back(solids[static_cast<size_t>(element)]);
  }
  return zorK_SurfaceNormals::compute(out.mesh, sharpAngle, out.normals, why);
}

std::vector<int> zorK_OffsetMesher::sharpEdgeLabels(const Selection& selection) {
  std::vector<std::pair<int, int>> pairs;
  const std::vector<int>& edges = selection.normals.sharpEdges;
  for (size_t i = 0; i + 1 < edges.size(); i += 2) {
    const int a = selection.nodeLabels[static_cast<size_t>(edges[i])];
    const int b = selection.nodeLabels[static_cast<size_t>(edges[i + 1])];
    pairs.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(pairs.begin(), pairs.end());
  std::vector<int> labels;
  labels.reserve(2 * pairs.size());
  for (const auto& p : pairs) {
    labels.push_back(p.first);
    labels.push_back(p.second);
  }
  return labels;
}


zorK_ModelDatabase::Part* zorK_OffsetMesher::basePart(zorK_ModelDatabase::Model& model) {
  for (Part& p : model.parts)
    if (!baseShells(p).empty()) return &p;
  for (Part& p : model.parts)
    for (const Element& e : p.elements)
      if (isSolid(e)) return &p;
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
  return apply(part, selectionLabels(part), r, solid);
}

std::vector<std::string> zorK_OffsetMesher::apply(Part& part, const std::vector<int>& shells,
                                                  const zorK_OffsetRequest& r, bool solid) {
  std::vector<std::string> lines;
  Selection base;
  zorK_LayerMesh made;
  std::string why;
  if (!select(part, shells, zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE, base, why) ||
      !zorK_LayerBuilder::build(base.mesh, base.normals, r, solid, made, why)) {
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
  // The base faces' shell types (of a face of a solid, after its size), taken before the
  // elements may move in memory.
  std::vector<std::string> shellTypes;
  const std::vector<int>& baseLabels = base.faceElements;
  {
    std::unordered_map<int, const Element*> byLabel;
    if (!base.mesh.ofSolids)
      for (const Element& e : part.elements) byLabel.emplace(e.label, &e);
    for (int f = 0; f < base.mesh.faceCount(); ++f)
      shellTypes.push_back(base.mesh.ofSolids ? (base.mesh.faceSize(f) == 3 ? "Shell3" : "Shell4")
                                              : byLabel.at(baseLabels[static_cast<size_t>(f)])->type);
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
    Region region{surface.name, {}, "", surface.faces};
    for (int e : surface.elements) region.labels.push_back(firstElement + e);
    part.surfaces.push_back(region);
    lines.push_back("create surface " + surface.name + " (" + count(region.labels.size(), "faces") + ")");
  }
  return lines;
}

std::vector<std::string> zorK_OffsetMesher::sharpEdges(const Part& part) {
  return sharpEdges(part, selectionLabels(part));
}

std::vector<std::string> zorK_OffsetMesher::sharpEdges(const Part& part, const std::vector<int>& labels,
                                                       double sharpAngle) {
  Selection selection;
  std::string why;
  std::vector<std::string> edges;
  if (!select(part, labels, sharpAngle, selection, why)) return edges;
  const std::vector<int> pairs = sharpEdgeLabels(selection);
  for (size_t i = 0; i < pairs.size(); i += 2)
    edges.push_back(std::to_string(pairs[i]) + "-" + std::to_string(pairs[i + 1]));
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
