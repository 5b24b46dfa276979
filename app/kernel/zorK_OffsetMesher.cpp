/*
 * Builds layers of new elements on chosen faces of a part. select copies the faces and their nodes
 * into a small mesh of its own, numbered by index, and has the normals and sharp edges worked out
 * on it; build passes that to zorK_LayerBuilder and writes the result into the part as nodes,
 * elements, sets and surfaces. A Selection keeps both labels and positions in the part, so it fits
 * only the part as it was when selected, which stillIn checks. What can be refused is refused
 * before the part is changed. The apply and sharpEdges methods run these same steps for callers
 * who want lines of text.
 */
#include "zorK_OffsetMesher.h"

#include "zorK_ElementShape.h"
#include "zorK_LabelIndex.h"
#include "zorK_LayerBuilder.h"
#include "zorK_SurfaceNormals.h"
#include "zorK_SurfaceOfSolids.h"
#include "zorK_UndoHistory.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace {
typedef zorK_ModelDatabase::Part Part;
typedef zorK_ModelDatabase::Element Element;
typedef zorK_ModelDatabase::Node Node;
typedef zorK_ModelDatabase::Region Region;

// One past the largest label rather than the count plus one, since labels may have gaps: nodes 1,
// 2 and 9 give 10. A part without nodes starts at 1.
int nextLabel(const std::vector<Node>& nodes) {
  int top = 0;
  for (const Node& n : nodes) top = std::max(top, n.label);
  return top + 1;
}


std::string count(size_t n, const char* what) { return std::to_string(n) + " " + what; }

// Takes the labels out of each region, with their face numbers.
void removeLabels(std::vector<Region>& regions, const std::unordered_set<int>& gone) {
  // Each list is closed up in place and keeps its order: with 7 gone, 4 7 9 becomes 4 9. A region
  // that loses its last label stays in the list, empty.
  for (Region& r : regions) {
    // Face numbers run parallel to the labels, so they must move in step with them; a region
    // without face numbers differs in length and has only its labels closed up.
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

namespace {
// What a type's name says of shells, asked once per type: 3 or 4, shells of that many nodes
// ("Tri3", "Quad4"); 7, shells of three or four ("Shell..."); 0, none.
int shellKind(zorK_ElementType type) {
  // Indexed by the type's number, with -1 for a type not asked yet, hence the signed char. Each
  // thread fills a table of its own, so no lock is needed, and an answer once kept is not looked
  // up again.
  thread_local std::vector<signed char> known;
  const size_t i = type.number();
  if (i >= known.size()) known.resize(i + 1, -1);
  if (known[i] < 0) {
    const std::string& name = type.name();
    // Past the two exact names only the first letter is looked at; isShell then narrows the answer
    // by the element's node count.
    known[i] = name == "Tri3" ? 3 : name == "Quad4" ? 4 : !name.empty() && name[0] == 'S' ? 7 : 0;
  }
  return known[i];
}
}  // namespace

// Type and node count must agree: a Tri3 with four nodes is no shell. Kind 0 is ruled out first,
// or an element of another type with no nodes would match it by its count of 0.
bool zorK_OffsetMesher::isShell(const Element& e) {
  const size_t n = e.nodes.size();
  const int kind = shellKind(e.type);
  return kind == 7 ? n == 3 || n == 4 : kind != 0 && n == static_cast<size_t>(kind);
}

// The two pointers are compared, not the contents: the type's shape must be the very entry the
// table gives for this many nodes. A type without a shape is ruled out first, so that two nulls
// cannot match.
bool zorK_OffsetMesher::isSolid(const Element& e) {
  const zorK_ElementShape::Shape* shape = e.type.shape();
  return shape && shape == zorK_ElementShape::firstOrderSolid(static_cast<int>(e.nodes.size()));
}

bool zorK_OffsetMesher::select(const Part& part, const std::vector<int>& labels, double sharpAngle, Selection& out,
                               std::string& why) {
  return select(part, zorK_OffsetFaces::ofElements(part, labels), sharpAngle, out, why);
}

// One pass over the part's elements looks each up among the wanted faces, so the mesh's faces come
// in the part's order of elements, whatever order the caller gave. When this returns false, out
// may be partly filled and only why is of use.
bool zorK_OffsetMesher::select(const Part& part, const std::vector<Face>& faces, double sharpAngle, Selection& out,
                               std::string& why) {
  out = Selection();
  out.sharpAngle = sharpAngle;
  // The mesh gathered from the part; its tables by label go before the normals are made, which
  // take their memory.
  const bool gathered = [&] {
    // The faces by element label and number, each once; the faces of one label a run.
    // Copied only when they are not in order already, each once (as the whole part gives them).
    std::vector<Face> ordered;
    // Finds the first neighbours that do not rise, so a repeated face counts as out of order too,
    // and the copy is then sorted and thinned. An empty list counts as in order.
    const bool inOrder = std::adjacent_find(faces.begin(), faces.end(),
                                            [](const Face& a, const Face& b) { return !(a < b); }) == faces.end();
    if (!inOrder) ordered = faces;
    // A reference, so the sort further down shows through it. The check for mixed kinds comes
    // first, as it needs no order and can refuse before the sort is paid for.
    const std::vector<Face>& wanted = inOrder ? faces : ordered;
    bool shells = false, solids = false;
    // Number 0 stands for a shell; any other number is a face of a solid.
    for (const Face& f : wanted) (f.number == 0 ? shells : solids) = true;
    if (shells && solids) {
      why = "the faces to offset are shells and faces of solids at once";
      return false;
    }
    if (!inOrder) {
      std::sort(ordered.begin(), ordered.end());
      ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    }
    // Gives for an element label the place in wanted where its faces begin: for 5:1, 5:3, 8:2,
    // label 5 gives 0 and label 8 gives 2. This rests on wanted being sorted by now.
    zorK_LabelIndex runOf([&](std::size_t i) { return wanted[i].element; }, wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) runOf.setFirst(wanted[i].element, static_cast<int>(i));
    std::size_t labels = 0;
    // Counts the different labels by where a new run starts, so 5 5 8 counts 2. It is held against
    // foundLabels at the end to notice elements the part lacks.
    for (std::size_t i = 0; i < wanted.size(); ++i) labels += i == 0 || wanted[i].element != wanted[i - 1].element;

    const zorK_ElementList& elements = part.elements;
    zorK_LabelIndex nodeAt([&](std::size_t i) { return part.nodes[i].label; }, part.nodes.size());
    for (std::size_t i = 0; i < part.nodes.size(); ++i) nodeAt.setFirst(part.nodes[i].label, static_cast<int>(i));
    // The mesh index of each node label, in order of first use.
    zorK_LabelIndex indexOf([&](std::size_t i) { return part.nodes[i].label; }, part.nodes.size());
    zorK_SurfaceMesh& mesh = out.mesh;
    mesh.ofSolids = solids;
    // An upper bound for the reserves: a shell brings at most 4 nodes, a solid up to 8, because
    // all its nodes are taken and not only those of the face. Three shells in a part of 1000 nodes
    // reserve for 12.
    const std::size_t nodesAtMost = std::min(part.nodes.size(), (solids ? 8 : 4) * wanted.size());
    mesh.xyz.reserve(3 * nodesAtMost);
    mesh.nodeLabels.reserve(nodesAtMost);
    out.nodeAt.reserve(nodesAtMost);
    mesh.faceNodes.reserve(4 * wanted.size());
    mesh.faceStart.reserve(wanted.size() + 1);
    mesh.faceElements.reserve(wanted.size());
    mesh.faceNumbers.reserve(wanted.size());
    out.faceElementAt.reserve(wanted.size());
    // Indexed by where a label's run starts in wanted, not by a count of labels, so it needs the
    // length of wanted.
    std::vector<char> found(labels > 0 ? wanted.size() : 0, 0);
    std::size_t foundLabels = 0;
    int corners[32];
    // What an element of a type and node count is to the offset, asked once per run of them.
    zorK_ElementType lastType;
    std::size_t lastCount = 0;
    bool lastKnown = false, lastFits = false;
    const zorK_ElementShape::Shape* lastShape = nullptr;
    for (std::size_t e = 0; e < elements.size(); ++e) {
      const int run = runOf.get(elements.label(e));
      if (run < 0) continue;
      const Element element = elements[e];
      // Counted once per label, so two elements under one label cannot hide that another label is
      // missing.
      if (!found[static_cast<std::size_t>(run)]) {
        found[static_cast<std::size_t>(run)] = 1;
        ++foundLabels;
      }
      // The node count is compared as well as the type, since a "Shell..." type may have three
      // nodes in one element and four in the next.
      if (!lastKnown || element.type != lastType || element.nodes.size() != lastCount) {
        lastKnown = true;
        lastType = element.type;
        lastCount = element.nodes.size();
        lastShape =
            solids && isSolid(element) ? zorK_ElementShape::firstOrderSolid(static_cast<int>(lastCount)) : nullptr;
        lastFits = solids ? lastShape != nullptr : isShell(element);
      }
      const zorK_ElementShape::Shape* shape = lastShape;
      if (solids && !lastFits) {
        why = "element " + std::to_string(element.label) + " is no solid to offset a face of";
        return false;
      }
      if (!solids && !lastFits) {
        why = "element " + std::to_string(element.label) + " is no shell to offset from";
        return false;
      }
      const std::size_t count = element.nodes.size();
      // All the element's nodes get an index, since the volume of a solid needs them all. The mesh
      // of a solid's faces can therefore hold nodes that lie on none of its faces.
      for (std::size_t k = 0; k < count; ++k) {
        const int label = element.nodes[k];
        int i = indexOf.get(label);
        if (i < 0) {
          const int at = nodeAt.get(label);
          if (at < 0) {
            why = missingNode(element, label);
            return false;
          }
          const Node& n = part.nodes[static_cast<std::size_t>(at)];
          // The index is the slot about to be filled. xyz, nodeLabels and out.nodeAt must grow
          // together, so that one index means the same node in all three; stillIn and build count
          // on it.
          i = static_cast<int>(mesh.nodeLabels.size());
          mesh.xyz.push_back(n.x);
          mesh.xyz.push_back(n.y);
          mesh.xyz.push_back(n.z);
          indexOf.set(label, i);
          mesh.nodeLabels.push_back(label);
          out.nodeAt.push_back(static_cast<std::size_t>(at));
        }
        corners[k] = i;
      }
      if (shape) {
        double c[24];
        for (std::size_t k = 0; k < count; ++k)
          std::copy_n(&mesh.xyz[3 * static_cast<size_t>(corners[k])], 3, c + 3 * k);
        // Written as not greater than zero so that a volume that is not a number is refused as
        // well. In a solid turned inside out the corners of the faces would turn inwards, and the
        // layers would grow into it.
        if (!(zorK_SurfaceOfSolids::volume(c, static_cast<int>(count)) > 0)) {
          why = "element " + std::to_string(element.label) + " is inside out or has no volume";
          return false;
        }
      }
      // Walks the run of this label, so one solid can give several faces: for 5:1 and 5:3 the
      // element is read once and two faces are added.
      for (std::size_t w = static_cast<std::size_t>(run); w < wanted.size() && wanted[w].element == element.label;
           ++w) {
        const int number = wanted[w].number;
        if (shape) {
          // Face numbers count from 1 and the table from 0, so the range must be checked before
          // number - 1 is used.
          if (number < 1 || number > shape->faces.count) {
            why = "element " + std::to_string(element.label) + " has no face " + std::to_string(number);
            return false;
          }
          const zorK_ElementShape::Face& face = shape->faces[number - 1];
          // The table names corners by their place within the element; corners turns these into
          // mesh indices.
          for (int k = 0; k < face.size; ++k) mesh.faceNodes.push_back(corners[face.corner[k]]);
        } else {
          for (std::size_t k = 0; k < count; ++k) mesh.faceNodes.push_back(corners[k]);
        }
        mesh.faceStart.push_back(static_cast<int>(mesh.faceNodes.size()));
        mesh.faceElements.push_back(element.label);
        mesh.faceNumbers.push_back(shape ? number : 0);
        // The element's position, beside its label, lets build and stillIn reach it without a
        // search. It holds only until elements are taken out of the part.
        out.faceElementAt.push_back(e);
      }
    }
    // An empty choice ends here, and so does one whose elements are all missing from the part. The
    // check below speaks up when only some are missing.
    if (mesh.faceCount() == 0) {
      why = "there are no shell or solid elements to offset";
      return false;
    }
    if (foundLabels < labels) {
      // Goes through the caller's list and not the sorted one, so the element named is the first
      // missing one in the caller's order.
      for (const Face& f : faces)
        if (!found[static_cast<std::size_t>(runOf.get(f.element))]) {
          why = "element " + std::to_string(f.element) + " is not in " + part.name;
          return false;
        }
    }
    return true;
  }();
  if (!gathered) return false;
  return zorK_SurfaceNormals::compute(out.mesh, sharpAngle, out.normals, why);
}

// Looks up each kept position directly and compares what lies there, so no table is needed. A node
// or element that has moved to another position fails the test even if its label and contents are
// the same. Elements outside the selection are not looked at.
bool zorK_OffsetMesher::Selection::stillIn(const Part& part) const {
  // The lengths are compared first because the loops below index the mesh by these lists.
  if (nodeAt.size() != mesh.nodeLabels.size() || faceElementAt.size() != static_cast<std::size_t>(mesh.faceCount()))
    return false;
  for (std::size_t i = 0; i < nodeAt.size(); ++i) {
    if (nodeAt[i] >= part.nodes.size()) return false;
    const Node& n = part.nodes[nodeAt[i]];
    const double* x = &mesh.xyz[3 * i];
    // Exact comparison is right here: the coordinates were copied, not computed, so a node left
    // alone matches and the smallest move shows.
    if (n.label != mesh.nodeLabels[i] || n.x != x[0] || n.y != x[1] || n.z != x[2]) return false;
  }
  for (std::size_t f = 0; f < faceElementAt.size(); ++f) {
    const std::size_t e = faceElementAt[f];
    if (e >= part.elements.size() || part.elements.label(e) != mesh.faceElements[f]) return false;
    // The face's corners are still the element's nodes there.
    const Element element = part.elements[e];
    const int size = mesh.faceSize(static_cast<int>(f));
    const int* v = mesh.face(static_cast<int>(f));
    const zorK_ElementShape::Shape* shape = mesh.ofSolids ? element.type.shape() : nullptr;
    const int number = mesh.faceNumbers[f];
    if (mesh.ofSolids) {
      // The element may have another type by now, so its kind and the range of the face number are
      // tested before the table of faces is read.
      if (!isSolid(element) || !shape || number < 1 || number > shape->faces.count ||
          shape->faces[number - 1].size != size)
        return false;
      for (int k = 0; k < size; ++k)
        if (element.nodes[static_cast<std::size_t>(shape->faces[number - 1].corner[k])] != mesh.nodeLabels[static_cast<std::size_t>(v[k])])
          return false;
    } else {
      if (!isShell(element) || element.nodes.size() != static_cast<std::size_t>(size)) return false;
      // Corners are compared in order, so a shell turned over is noticed: 1 2 3 4 changed to 1 4 3
      // 2 fails at the second corner.
      for (int k = 0; k < size; ++k)
        if (element.nodes[static_cast<std::size_t>(k)] != mesh.nodeLabels[static_cast<std::size_t>(v[k])]) return false;
    }
  }
  return true;
}

// Turns pairs of mesh indices into node labels, the smaller first, and sorts the pairs, so the
// result does not depend on the order in which the edges were found. Edges 9-4 and 7-2 come out as
// the flat list 2 7 4 9.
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
  for (const Element e : p.elements)
    if (zorK_OffsetMesher::isSolid(e)) return true;
  return false;
}
bool hasShell(const Part& p) {
  for (const Element e : p.elements)
    if (zorK_OffsetMesher::isShell(e)) return true;
  return false;
}
// A shell or a solid, whichever comes first.
bool hasShellOrSolid(const Part& p) {
  for (const Element e : p.elements)
    if (zorK_OffsetMesher::isShell(e) || zorK_OffsetMesher::isSolid(e)) return true;
  return false;
}
}  // namespace

// Three passes in order of preference: the named part if it has a shell or solid, then the first
// part with a shell, then the first with a solid. A name that matches nothing usable thus falls
// back to another part; null comes back only when no part has either.
zorK_ModelDatabase::Part* zorK_OffsetMesher::basePart(zorK_ModelDatabase::Model& model, const std::string& named) {
  for (Part& p : model.parts)
    if (!named.empty() && p.name == named && hasShellOrSolid(p)) return &p;
  for (Part& p : model.parts)
    if (hasShell(p)) return &p;
  for (Part& p : model.parts)
    if (hasSolid(p)) return &p;
  return nullptr;
}

// Gives positions in part.elements, not labels; they stop being valid once elements are taken out.
std::vector<std::size_t> zorK_OffsetMesher::baseShells(const Part& part) {
  std::vector<std::size_t> shells;
  for (std::size_t e = 0; e < part.elements.size(); ++e)
    if (isShell(part.elements[e])) shells.push_back(e);
  return shells;
}

std::vector<int> zorK_OffsetMesher::shellLabels(const Part& part) {
  std::vector<int> labels;
  for (std::size_t e : baseShells(part)) labels.push_back(part.elements.label(e));
  return labels;
}

// Signs are dropped, so this is a distance whichever way the offset goes. Solids count the
// thickness once, shells once for each layer after the first: with an initial offset of 1, a
// thickness of 2 and 3 layers, solids reach 1 + 2 = 3 and shells 1 + 2 * 2 = 5.
double zorK_OffsetMesher::reach(const zorK_OffsetRequest& r, bool solid) {
  double start = r.initialOffsetGiven ? std::fabs(r.initialOffset) : 0.0;
  double layers = solid ? 1.0 : static_cast<double>(std::max(0, r.layers - 1));
  return start + std::fabs(r.thickness) * layers;
}

// A default Choice means the whole part. A refusal comes back as a single line of text in place of
// the log, so the caller has no other sign of failure.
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

// Passes no history, so an offset made this way records no step for undoing.
bool zorK_OffsetMesher::build(Part& part, const std::vector<Face>& faces, const zorK_OffsetRequest& r, bool solid,
                              std::vector<std::string>& lines, std::string& why) {
  lines.clear();
  Selection base;
  return select(part, faces, zorK_SurfaceNormals::DEFAULT_SHARP_ANGLE, base, why) &&
         build(part, base, r, solid, lines, why, nullptr);
}

// Uses the labels and positions in base without checking them, so a caller holding a Selection
// from earlier must ask stillIn first. history may be null.
bool zorK_OffsetMesher::build(Part& part, const Selection& base, const zorK_OffsetRequest& r, bool solid,
                              std::vector<std::string>& lines, std::string& why, zorK_UndoHistory* history) {
  lines.clear();
  zorK_LayerMesh made;
  if (!zorK_LayerBuilder::build(base.mesh, base.normals, r, solid, made, why)) return false;

  const int firstNode = nextLabel(part.nodes);
  // Taken before the base shells are deleted, so their labels are not used again: if 1 to 10 are
  // the elements and are deleted, the new ones still start at 11. The clean-up by label further
  // down would otherwise strike new elements too.
  const int firstElement = part.elements.largestLabel() + 1;
  const std::vector<int>& baseLabels = base.mesh.faceElements;
  const int baseFaces = base.mesh.faceCount();
  // The base faces' shell types (of a face of a solid, after its size).
  std::vector<zorK_ElementType> shellTypes(static_cast<std::size_t>(baseFaces));
  {
    // The types must be read now, because faceElementAt gives positions that the removal below
    // shifts.
    const zorK_ElementType three("Shell3"), four("Shell4");
    for (int f = 0; f < baseFaces; ++f)
      shellTypes[static_cast<size_t>(f)] = base.mesh.ofSolids ? (base.mesh.faceSize(f) == 3 ? three : four)
                                                              : part.elements.type(base.faceElementAt[static_cast<size_t>(f)]);
  }
  // The base shells to delete: every element of their labels.
  std::unordered_set<int> gone;
  std::vector<std::size_t> goneAt;
  if (!made.deletedFaces.empty()) {
    // Deletion goes by label, so positions are then collected for every element that carries one
    // of these labels.
    for (int f : made.deletedFaces) gone.insert(baseLabels[static_cast<size_t>(f)]);
    for (std::size_t e = 0; e < part.elements.size(); ++e)
      if (gone.count(part.elements.label(e))) goneAt.push_back(e);
  }

  // What changes, for the step: the new nodes and elements after the last; the base shells
  // taken out, and so the sets, surfaces and the record of faces with layers changed where
  // they named them; else the new sets and surfaces and the faces with layers added.
  if (history) {
    // These calls come before the first change to the part, while the old contents are still there
    // to be recorded.
    history->addingNodes(part);
    if (!goneAt.empty()) {
      history->removingElements(part, goneAt);
      history->changingRegions(part, 1);
      history->changingRegions(part, 2);
      history->changingLayered(part);
    } else {
      history->addingRegions(part, 1);
      history->addingRegions(part, 2);
      history->addingLayered(part);
    }
  }

  part.nodes.reserve(part.nodes.size() + static_cast<size_t>(made.newNodeCount()));
  for (int i = 0; i < made.newNodeCount(); ++i) {
    const double* x = &made.xyz[3 * static_cast<size_t>(i)];
    part.nodes.push_back({firstNode + i, x[0], x[1], x[2]});
  }
  auto nodeLabel = [&](int i) {
    // The builder counts the base nodes first and the new ones after them. With 100 base nodes and
    // firstNode 501, index 99 is the last base node's own label, 100 is 501 and 103 is 504.
    return i < made.baseNodeCount ? base.mesh.nodeLabels[static_cast<size_t>(i)] : firstNode + i - made.baseNodeCount;
  };
  // Only the elements go; their nodes stay in the part, and new elements may refer to them.
  part.elements.remove(goneAt);
  // Told after the removal, when the end of the list is where the new elements will begin.
  if (history) history->addingElements(part);
  part.elements.reserve(part.elements.size() + static_cast<size_t>(made.elementCount()),
                        part.elements.nodeLabels().size() + made.elementNodes.size());
  {
    const zorK_ElementType brick("Brick8"), wedge("Wedge6");
    int nodes[8];
    for (int e = 0; e < made.elementCount(); ++e) {
      const unsigned char shape = made.shape[static_cast<size_t>(e)];
      const zorK_ElementType type = shape == zorK_LayerMesh::HEXAHEDRON ? brick
                                    : shape == zorK_LayerMesh::WEDGE    ? wedge
                                                                        : shellTypes[static_cast<size_t>(made.baseFace[static_cast<size_t>(e)])];
      const int from = made.elementStart[static_cast<size_t>(e)], to = made.elementStart[static_cast<size_t>(e) + 1];
      for (int c = from; c < to; ++c) nodes[c - from] = nodeLabel(made.elementNodes[static_cast<size_t>(c)]);
      // The label is firstElement plus the builder's index; the sets, surfaces and layer records
      // below use the same sum to name these elements.
      part.elements.add(firstElement + e, type, nodes, static_cast<std::size_t>(to - from));
    }
  }
  lines.push_back("offset " + part.name + ": " + count(static_cast<size_t>(r.layers), solid ? "solid" : "shell") +
                  (r.layers == 1 ? " layer, " : " layers, ") + count(static_cast<size_t>(made.elementCount()), "elements") + ", " +
                  count(static_cast<size_t>(made.newNodeCount()), "nodes"));
  // The faces it built on, and those of the new layers towards them, carry layers now.
  part.layered.reserve(part.layered.size() + static_cast<size_t>(baseFaces) + static_cast<size_t>(made.elementCount()));
  // Base faces are recorded even when their shells were deleted; removeFaces takes those out again
  // below.
  for (int f = 0; f < baseFaces; ++f)
    part.layered.push_back({baseLabels[static_cast<size_t>(f)], base.mesh.faceNumbers[static_cast<size_t>(f)]});
  for (int e = 0; e < made.elementCount(); ++e) {
    const int layer = made.layer[static_cast<size_t>(e)];
    // Of solids only the first layer has a face on the base. Of shells every layer but the last is
    // covered by the next: with 3 layers, 1 and 2 are recorded and the third stays open for a
    // further offset.
    if (solid ? layer == 1 : layer < r.layers) part.layered.push_back({firstElement + e, solid ? zorK_LayerMesh::NEAR_FACE : 0});
  }

  if (!gone.empty()) {
    // Done before the new sets and surfaces are added, so only the regions the part already had
    // are searched.
    removeLabels(part.elementSets, gone);
    removeLabels(part.surfaces, gone);
    removeFaces(part.layered, gone);
    lines.push_back("delete " + count(gone.size(), "base shell elements"));
  }
  for (const zorK_LayerMesh::Set& set : made.sets) {
    Region region{set.name, {}, ""};
    region.labels.reserve(set.elements.size());
    for (int e : set.elements) region.labels.push_back(firstElement + e);
    part.elementSets.push_back(std::move(region));
    lines.push_back("create set " + set.name + " (" + count(part.elementSets.back().labels.size(), "elements") + ")");
  }
  for (const zorK_LayerMesh::Surface& surface : made.surfaces) {
    // Each label needs its face number at the same place in the list, since removeLabels tells a
    // surface of faces by the equal lengths.
    Region region{surface.name, {}, "", surface.faces};
    region.labels.reserve(surface.elements.size());
    for (int e : surface.elements) region.labels.push_back(firstElement + e);
    part.surfaces.push_back(std::move(region));
    lines.push_back("create surface " + surface.name + " (" + count(part.surfaces.back().labels.size(), "faces") + ")");
  }
  return true;
}

// A refusal gives an empty list, just as a part without sharp edges does; the reason is dropped.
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

// Node sets come first, then element sets; a name used for both appears twice.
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
