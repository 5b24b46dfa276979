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
  int of(int label, const Part& part, zorK_SurfaceMesh& out) {
    auto known = index.find(label);
    if (known != index.end()) return known->second;
    auto node = at.find(label);
    if (node == at.end()) return -1;
    const Node& n = part.nodes[node->second];
    const int i = out.addNode(n.x, n.y, n.z);
    index.emplace(label, i);
    out.nodeLabels.push_back(label);
    return i;
  }
};

std::string missingNode(const Element& e, int label) {
  return "element " + std::to_string(e.label) + " refers to node " + std::to_string(label) + ", which does not exist";
}

// Takes the faces out of the record of faces that carry layers.
void removeFaces(std::vector<zorK_ModelDatabase::Face>& faces, const std::unordered_set<int>& gone) {
  faces.erase(std::remove_if(faces.begin(), faces.end(),
                             [&](const zorK_ModelDatabase::Face& f) { return gone.count(f.element) > 0; }),
              faces.end());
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

bool zorK_OffsetMesher::select(const Part& part, const std::vector<int>& labels, double sharpAngle, Selection& out,
                               std::string& why) {
  return select(part, zorK_OffsetFaces::ofElements(part, labels), sharpAngle, out, why);
}

bool zorK_OffsetMesher::select(const Part& part, const std::vector<Face>& faces, double sharpAngle, Selection& out,
                               std::string& why) {
  out = Selection();
  std::unordered_map<int, std::vector<int>> numbers;
  bool shells = false, solids = false;
  for (const Face& f : faces) {
    numbers[f.element].push_back(f.number);
    (f.number == 0 ? shells : solids) = true;
  }
  if (shells && solids) {
    why = "the faces to offset are shells and faces of solids at once";
    return false;
  }
  for (auto& entry : numbers) {
    std::vector<int>& n = entry.second;
    std::sort(n.begin(), n.end());
    n.erase(std::unique(n.begin(), n.end()), n.end());
  }
  zorK_SurfaceMesh& mesh = out.mesh;
  mesh.ofSolids = solids;
  NodeIndex nodes(part);
  size_t found = 0;
  for (const Element& e : part.elements) {
    auto wanted = numbers.find(e.label);
    if (wanted == numbers.end()) continue;
    ++found;
    const zorK_ElementShape::Shape* shape =
        solids && isSolid(e) ? zorK_ElementShape::firstOrderSolid(static_cast<int>(e.nodes.size())) : nullptr;
    if (solids && !shape) {
      why = "element " + std::to_string(e.label) + " is no solid to offset a face of";
      return false;
    }
    if (!solids && !isShell(e)) {
      why = "element " + std::to_string(e.label) + " is no shell to offset from";
      return false;
    }
    std::vector<int> corners;
    for (const int& label : e.nodes) {
      const int i = nodes.of(label, part, mesh);
      if (i < 0) {
        why = missingNode(e, label);
        return false;
      }
      corners.push_back(i);
    }
    if (shape) {
      double c[24];
      for (size_t k = 0; k < corners.size(); ++k) std::copy_n(&mesh.xyz[3 * static_cast<size_t>(corners[k])], 3, c + 3 * k);
      if (!(zorK_SurfaceOfSolids::volume(c, static_cast<int>(corners.size())) > 0)) {
        why = "element " + std::to_string(e.label) + " is inside out or has no volume";
        return false;
      }
    }
    for (int number : wanted->second) {
      if (shape) {
        if (number < 1 || number > shape->faces.count) {
          why = "element " + std::to_string(e.label) + " has no face " + std::to_string(number);
          return false;
        }
        const zorK_ElementShape::Face& face = shape->faces[number - 1];
        for (int k = 0; k < face.size; ++k) mesh.faceNodes.push_back(corners[static_cast<size_t>(face.corner[k])]);
      } else {
        mesh.faceNodes.insert(mesh.faceNodes.end(), corners.begin(), corners.end());
      }
      mesh.faceStart.push_back(static_cast<int>(mesh.faceNodes.size()));
      mesh.faceElements.push_back(e.label);
      mesh.faceNumbers.push_back(shape ? number : 0);
    }
  }
  if (mesh.faceCount() == 0) {
    why = "there are no shell or solid elements to offset";
    return false;
  }
  if (found < numbers.size()) {
    const std::unordered_set<int> there(mesh.faceElements.begin(), mesh.faceElements.end());
    for (const Face& f : faces)
      if (!there.count(f.element)) {
        why = "element " + std::to_string(f.element) + " is not in " + part.name;
        return false;
      }
  }
  return zorK_SurfaceNormals::compute(mesh, sharpAngle, out.normals, why);
}

std::vector<int> zorK_OffsetMesher::sharpEdgeLabels(const Selection& selection) {
  std::vector<std::pair<int, int>> pairs;
  const std::vector<int>& edges = selection.normals.sharpEdges;
  for (size_t i = 0; i + 1 < edges.size(); i += 2) {
    const int a = selection.mesh.nodeLabels[static_cast<size_t>(edges[i])];
    const int b = selection.mesh.nodeLabels[static_cast<size_t>(edges[i + 1])];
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


namespace {
bool hasSolid(const Part& p) {
  for (const Element& e : p.elements)
    if (zorK_OffsetMesher::isSolid(e)) return true;
  return false;
}
}  // namespace

zorK_ModelDatabase::Part* zorK_OffsetMesher::basePart(zorK_ModelDatabase::Model& model, const std::string& named) {
  for (Part& p : model.parts)
    if (!named.empty() && p.name == named && (!baseShells(p).empty() || hasSolid(p))) return &p;
  for (Part& p : model.parts)
    if (!baseShells(p).empty()) return &p;
  for (Part& p : model.parts)
    if (hasSolid(p)) return &p;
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
  std::vector<Face> faces;
  std::vector<std::string> lines;
  std::string why;
  if (!zorK_OffsetFaces::resolve(part, zorK_OffsetFaces::Choice(), faces, why) || !build(part, faces, r, solid, lines, why))
    return {"offset " + part.name + " refused: " + why};
  return lines;
}

std::vector<std::string> zorK_OffsetMesher::apply(Part& part, const std::vector<int>& labels, const zorK_OffsetRequest& r,
                                                  bool solid) {
  std::vector<std::string> lines;
  std::string why;
  if (!build(part, zorK_OffsetFaces::ofElements(part, labels), r, solid, lines, why))
    return {"offset " + part.name + " refused: " + why};
  return lines;
}

bool zorK_OffsetMesher::build(Part& part, const std::vector<Face>& faces, const zorK_OffsetRequest& r, bool solid,
                              std::vector<std::string>& lines, std::string& why) {
  lines.clear();
  Selection base;
  zorK_LayerMesh made;
  if (!select(part, faces, zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE, base, why) ||
      !zorK_LayerBuilder::build(base.mesh, base.normals, r, solid, made, why))
    return false;

  const int firstNode = nextLabel(part.nodes);
  const int firstElement = nextLabel(part.elements);
  part.nodes.reserve(part.nodes.size() + static_cast<size_t>(made.newNodeCount()));
  for (int i = 0; i < made.newNodeCount(); ++i) {
    const double* x = &made.xyz[3 * static_cast<size_t>(i)];
    part.nodes.push_back({firstNode + i, x[0], x[1], x[2]});
  }
  auto nodeLabel = [&](int i) {
    return i < made.baseNodeCount ? base.mesh.nodeLabels[static_cast<size_t>(i)] : firstNode + i - made.baseNodeCount;
  };
  // The base faces' shell types (of a face of a solid, after its size), taken before the
  // elements may move in memory.
  std::vector<std::string> shellTypes;
  const std::vector<int>& baseLabels = base.mesh.faceElements;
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
  // The faces it built on, and those of the new layers towards them, carry layers now.
  for (int f = 0; f < base.mesh.faceCount(); ++f)
    part.layered.push_back({baseLabels[static_cast<size_t>(f)], base.mesh.faceNumbers[static_cast<size_t>(f)]});
  for (int e = 0; e < made.elementCount(); ++e) {
    const int layer = made.layer[static_cast<size_t>(e)];
    if (solid ? layer == 1 : layer < r.layers) part.layered.push_back({firstElement + e, solid ? zorK_LayerMesh::NEAR_FACE : 0});
  }

  if (!made.deletedFaces.empty()) {
    std::unordered_set<int> gone;
    for (int f : made.deletedFaces) gone.insert(baseLabels[static_cast<size_t>(f)]);
    part.elements.erase(std::remove_if(part.elements.begin(), part.elements.end(),
                                       [&](const Element& e) { return gone.count(e.label) > 0; }),
                        part.elements.end());
    removeLabels(part.elementSets, gone);
    removeLabels(part.surfaces, gone);
    removeFaces(part.layered, gone);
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
  return true;
}

std::vector<std::string> zorK_OffsetMesher::sharpEdges(const Part& part) {
  std::vector<Face> faces;
  std::string why;
  if (!zorK_OffsetFaces::resolve(part, zorK_OffsetFaces::Choice(), faces, why)) return {};
  Selection selection;
  if (!select(part, faces, zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE, selection, why)) return {};
  std::vector<std::string> edges;
  const std::vector<int> pairs = sharpEdgeLabels(selection);
  for (size_t i = 0; i < pairs.size(); i += 2) edges.push_back(std::to_string(pairs[i]) + "-" + std::to_string(pairs[i + 1]));
  return edges;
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
