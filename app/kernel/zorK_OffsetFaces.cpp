#include "zorK_OffsetFaces.h"

#include "zorK_ElementShape.h"
#include "zorK_OffsetMesher.h"
#include "zorK_SurfaceOfSolids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {
typedef zorK_ModelDatabase::Element Element;
typedef zorK_ModelDatabase::Node Node;
typedef zorK_ModelDatabase::Region Region;
typedef zorK_OffsetFaces::Face Face;
typedef zorK_OffsetFaces::Part Part;

std::uint64_t packed(const Face& f) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(f.element)) << 32) | static_cast<std::uint32_t>(f.number);
}

// A face by the places of its corners, sorted (the last -1 for a triangle).
typedef std::array<int, 4> Key;
// Sorts the first n (three or four) corners of a key, by insertion.
void sortKey(Key& k, size_t n) {
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i; j > 0 && k[j] < k[j - 1]; --j) std::swap(k[j], k[j - 1]);
}

struct KeyHash {
  size_t operator()(const Key& k) const {
    std::uint64_t h = 1469598103934665603ull;
    for (int v : k) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

// The place of each node: nodes within a billionth of the part's size of each other, along
// every axis, share the place of the first of them. Through a grid of cells of that size: two
// such nodes lie in the same cell or in neighbouring ones, and the first node in a cell stands
// for it.
struct Places {
  std::unordered_map<int, int> ofLabel;  // node label -> place

  explicit Places(const Part& part) {
    const size_t n = part.nodes.size();
    ofLabel.reserve(n);
    if (n == 0) return;
    double lo[3] = {part.nodes[0].x, part.nodes[0].y, part.nodes[0].z}, hi[3] = {lo[0], lo[1], lo[2]};
    for (const Node& p : part.nodes) {
      const double x[3] = {p.x, p.y, p.z};
      for (int j = 0; j < 3; ++j) lo[j] = std::min(lo[j], x[j]), hi[j] = std::max(hi[j], x[j]);
    }
    const double diagonal = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                      (hi[2] - lo[2]) * (hi[2] - lo[2]));
    const double cell = diagonal > 0 && std::isfinite(diagonal) ? 1e-9 * diagonal : 1.0;
    struct CellHash {
      size_t operator()(const std::array<std::int64_t, 3>& c) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int64_t v : c) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        return static_cast<size_t>(h);
      }
    };
    std::unordered_map<std::array<std::int64_t, 3>, size_t, CellHash> first;  // cell -> node index
    first.reserve(n);
    std::vector<int> place(n);
    for (size_t i = 0; i < n; ++i) {
      const Node& p = part.nodes[i];
      const double x[3] = {p.x, p.y, p.z};
      std::array<std::int64_t, 3> c;
      for (int j = 0; j < 3; ++j) c[static_cast<size_t>(j)] = static_cast<std::int64_t>(std::floor((x[j] - lo[j]) / cell));
      int found = -1;
      for (int dx = -1; dx <= 1 && found < 0; ++dx)
        for (int dy = -1; dy <= 1 && found < 0; ++dy)
          for (int dz = -1; dz <= 1 && found < 0; ++dz) {
            auto it = first.find({c[0] + dx, c[1] + dy, c[2] + dz});
            if (it == first.end()) continue;
            const Node& q = part.nodes[it->second];
            if (std::fabs(q.x - p.x) <= cell && std::fabs(q.y - p.y) <= cell && std::fabs(q.z - p.z) <= cell)
              found = place[it->second];
          }
      if (found < 0) {
        found = static_cast<int>(i);
        first.emplace(c, i);
      }
      place[i] = found;
      ofLabel.emplace(p.label, found);
    }
  }

  // False when a corner is no node of the part.
  bool key(const std::vector<int>& corners, Key& out) const {
    out = {-1, -1, -1, -1};
    if (corners.size() > 4) return false;
    for (size_t i = 0; i < corners.size(); ++i) {
      auto it = ofLabel.find(corners[i]);
      if (it == ofLabel.end()) return false;
      out[i] = it->second;
    }
    sortKey(out, corners.size());
    return true;
  }
};

bool solidFaceCorners(const Element& e, int number, std::vector<int>& corners) {
  const zorK_ElementShape::Shape* shape = zorK_ElementShape::firstOrderSolid(static_cast<int>(e.nodes.size()));
  if (!zorK_OffsetMesher::isSolid(e) || !shape || number < 1 || number > shape->faces.count) return false;
  const zorK_ElementShape::Face& f = shape->faces[number - 1];
  corners.resize(static_cast<size_t>(f.size));
  for (int i = 0; i < f.size; ++i) corners[static_cast<size_t>(i)] = e.nodes[static_cast<size_t>(f.corner[i])];
  return true;
}

int faceCount(const Element& e) {
  const zorK_ElementShape::Shape* shape = zorK_ElementShape::firstOrderSolid(static_cast<int>(e.nodes.size()));
  return zorK_OffsetMesher::isSolid(e) && shape ? shape->faces.count : 0;
}

// How often each face occurs among the faces of the part's solids and among its shells, by the
// places of its corners and by their labels. Two faces on the same places with other labels
// lie on each other without sharing nodes: bodies that meet there, not one surface.
struct FaceCounts {
  Places places;
  std::unordered_map<Key, int, KeyHash> solid, shell, solidLabels, shellLabels;

  explicit FaceCounts(const Part& part) : places(part) {
    std::vector<int> corners;
    for (const Element& e : part.elements) {
      if (zorK_OffsetMesher::isShell(e)) {
        add(e.nodes, shell, shellLabels);
        continue;
      }
      for (int k = 1; k <= faceCount(e); ++k)
        if (solidFaceCorners(e, k, corners)) add(corners, solid, solidLabels);
    }
  }
  void add(const std::vector<int>& corners, std::unordered_map<Key, int, KeyHash>& byPlace,
           std::unordered_map<Key, int, KeyHash>& byLabel) {
    Key key;
    if (places.key(corners, key)) ++byPlace[key];
    if (labelKey(corners, key)) ++byLabel[key];
  }
  static bool labelKey(const std::vector<int>& corners, Key& out) {
    out = {-1, -1, -1, -1};
    if (corners.size() > 4) return false;
    std::copy(corners.begin(), corners.end(), out.begin());
    sortKey(out, corners.size());
    return true;
  }
  static int find(const std::unordered_map<Key, int, KeyHash>& of, const Key& key) {
    auto it = of.find(key);
    return it == of.end() ? 0 : it->second;
  }
  // Whether a shell with these corners is free: on no face of a solid, on no other shell (a
  // shell with a corner the part does not have is; what offsets it says what is wrong).
  bool freeShell(const std::vector<int>& corners) const {
    Key key;
    if (!places.key(corners, key)) return true;
    return find(solid, key) == 0 && find(shell, key) == 1;
  }
  // Whether a face of a solid with these corners is an outer face: no other solid has it, and
  // no shell lies on it but on its own nodes (its skin). A face with a corner the part does
  // not have is.
  bool outer(const std::vector<int>& corners) const {
    Key place, labels;
    if (!places.key(corners, place)) return true;
    labelKey(corners, labels);
    return find(solid, place) == 1 && find(shell, place) == find(shellLabels, labels);
  }
};

// Whether a solid has no volume (a layer built of no thickness); one with a node the part
// does not have is not (what offsets it says what is wrong).
bool flat(const Element& e, const std::unordered_map<int, const Node*>& nodes) {
  double c[24];
  if (e.nodes.size() > 8) return false;
  for (size_t i = 0; i < e.nodes.size(); ++i) {
    auto it = nodes.find(e.nodes[i]);
    if (it == nodes.end()) return false;
    c[3 * i] = it->second->x, c[3 * i + 1] = it->second->y, c[3 * i + 2] = it->second->z;
  }
  return zorK_SurfaceOfSolids::volume(c, static_cast<int>(e.nodes.size())) == 0.0;
}

// The outer faces of the given solid, in its order of faces.
void outerFacesOf(const Element& e, const FaceCounts& counts, std::vector<Face>& out) {
  std::vector<int> corners;
  for (int k = 1; k <= faceCount(e); ++k)
    if (solidFaceCorners(e, k, corners) && counts.outer(corners)) out.push_back({e.label, k});
}

// Shells and faces of solids at once are refused.
bool oneKind(const std::vector<Face>& faces, const std::string& what, std::string& why) {
  bool shells = false, solids = false;
  for (const Face& f : faces) (f.number == 0 ? shells : solids) = true;
  if (shells && solids) {
    why = "The faces of " + what + " are shells and faces of solids at once: choose faces of one kind.";
    return false;
  }
  return true;
}

const Region* findRegion(const std::vector<Region>& regions, const std::string& name) {
  for (const Region& r : regions)
    if (r.name == name) return &r;
  return nullptr;
}

// The faces of the elements with these labels: the shells, and the outer faces of the solids.
std::vector<Face> facesOfElements(const Part& part, const std::unordered_set<int>& labels, const FaceCounts& counts) {
  std::vector<Face> out;
  for (const Element& e : part.elements) {
    if (!labels.count(e.label)) continue;
    if (zorK_OffsetMesher::isShell(e)) out.push_back({e.label, 0});
    else outerFacesOf(e, counts, out);
  }
  return out;
}

// The given faces in the part's order of elements, each checked: a shell (a number given to a
// shell, as a file's surface may, names the shell), or a face its solid has.
bool facesInPart(const Part& part, const std::vector<Face>& given, const std::string& what, std::vector<Face>& out,
                 std::string& why) {
  std::unordered_map<int, std::vector<int>> numbers;
  for (const Face& f : given) numbers[f.element].push_back(f.number);
  std::unordered_set<std::uint64_t> seen;
  size_t found = 0;
  for (const Element& e : part.elements) {
    auto it = numbers.find(e.label);
    if (it == numbers.end()) continue;
    ++found;
    const bool shell = zorK_OffsetMesher::isShell(e);
    const int faces = faceCount(e);
    for (int number : it->second) {
      if (!shell && (number < 1 || number > faces)) {
        why = what + " names " + (number > 0 ? "face " + std::to_string(number) + " of " : std::string()) + "element " +
              std::to_string(e.label) + ", which is " +
              (faces > 0 ? "a solid of " + std::to_string(faces) + " faces" : "no shell or solid to offset from") + ".";
        return false;
      }
      const Face face{e.label, shell ? 0 : number};
      if (seen.insert(packed(face)).second) out.push_back(face);
    }
  }
  if (found < numbers.size()) {
    std::unordered_set<int> there;
    for (const Element& e : part.elements) there.insert(e.label);
    for (const Face& f : given)
      if (!there.count(f.element)) {
        why = what + " names element " + std::to_string(f.element) + ", which " + part.name + " does not have.";
        return false;
      }
  }
  return true;
}
}  // namespace

bool zorK_OffsetFaces::cornersOf(const Part& part, const Face& face, std::vector<int>& corners) {
  for (const Element& e : part.elements) {
    if (e.label != face.element) continue;
    if (face.number == 0 && zorK_OffsetMesher::isShell(e)) {
      corners = e.nodes;
      return true;
    }
    return solidFaceCorners(e, face.number, corners);
  }
  return false;
}

zorK_OffsetFaces::Pickable zorK_OffsetFaces::cornersOf(const Part& part, const std::vector<Face>& faces) {
  std::unordered_map<int, const Element*> byLabel;
  byLabel.reserve(faces.size());
  for (const Face& f : faces) byLabel.emplace(f.element, nullptr);
  for (const Element& e : part.elements) {
    auto it = byLabel.find(e.label);
    if (it != byLabel.end() && !it->second) it->second = &e;
  }
  Pickable out;
  std::vector<int> corners;
  for (const Face& f : faces) {
    const Element* e = byLabel[f.element];
    if (!e) continue;
    if (f.number == 0) {
      if (!zorK_OffsetMesher::isShell(*e)) continue;
      corners = e->nodes;
    } else if (!solidFaceCorners(*e, f.number, corners)) {
      continue;
    }
    out.faces.push_back(f);
    out.corners.insert(out.corners.end(), corners.begin(), corners.end());
    out.cornerStart.push_back(static_cast<int>(out.corners.size()));
  }
  return out;
}

std::vector<Face> zorK_OffsetFaces::ofElements(const Part& part, const std::vector<int>& labels) {
  const std::unordered_set<int> wanted(labels.begin(), labels.end());
  std::vector<Face> shells;
  for (const Element& e : part.elements)
    if (wanted.count(e.label) && zorK_OffsetMesher::isShell(e)) shells.push_back({e.label, 0});
  if (!shells.empty()) return shells;
  return facesOfElements(part, wanted, FaceCounts(part));
}

bool zorK_OffsetFaces::resolve(const Part& part, const Choice& choice, std::vector<Face>& out, std::string& why) {
  out.clear();
  if (resolveInto(part, choice, out, why)) return true;
  out.clear();
  return false;
}

bool zorK_OffsetFaces::resolveInto(const Part& part, const Choice& choice, std::vector<Face>& out, std::string& why) {
  switch (choice.kind) {
    case WHOLE_PART: {
      const FaceCounts counts(part);
      std::unordered_set<std::uint64_t> layered;
      for (const Face& f : part.layered) layered.insert(packed(f));
      std::unordered_map<int, const Node*> nodes;
      nodes.reserve(part.nodes.size());
      for (const Node& n : part.nodes) nodes.emplace(n.label, &n);
      std::vector<Face> shells, solids;
      std::vector<int> corners;
      for (const Element& e : part.elements) {
        if (zorK_OffsetMesher::isShell(e)) {
          if (!layered.count(packed({e.label, 0})) && counts.freeShell(e.nodes)) shells.push_back({e.label, 0});
          continue;
        }
        if (faceCount(e) > 0 && flat(e, nodes)) continue;  // a layer of no thickness: no outside to offset
        for (int k = 1; k <= faceCount(e); ++k)
          if (solidFaceCorners(e, k, corners) && counts.outer(corners) && !layered.count(packed({e.label, k})))
            solids.push_back({e.label, k});
      }
      out = shells.empty() ? solids : shells;
      if (out.empty()) {
        why = "Nothing of " + part.name +
              " is left to offset from: each of its faces carries layers or lies on another. Choose the faces to offset "
              "in the offset panel.";
        return false;
      }
      return true;
    }
    case SET: {
      const Region* set = findRegion(part.elementSets, choice.name);
      if (!set) {
        why = part.name + " has no set " + choice.name + ".";
        return false;
      }
      out = facesOfElements(part, std::unordered_set<int>(set->labels.begin(), set->labels.end()), FaceCounts(part));
      if (out.empty()) {
        why = "The set " + choice.name + " of " + part.name + " holds no shell and no solid with an outer face to offset from.";
        return false;
      }
      return oneKind(out, "the set " + choice.name, why);
    }
    case SURFACE: {
      const Region* surface = findRegion(part.surfaces, choice.name);
      if (!surface) {
        why = part.name + " has no surface " + choice.name + ".";
        return false;
      }
      if (surface->faces.size() != surface->labels.size()) {
        out = facesOfElements(part, std::unordered_set<int>(surface->labels.begin(), surface->labels.end()), FaceCounts(part));
      } else {
        std::vector<Face> given;
        for (size_t i = 0; i < surface->labels.size(); ++i) given.push_back({surface->labels[i], surface->faces[i]});
        if (!facesInPart(part, given, "The surface " + choice.name, out, why)) return false;
      }
      if (out.empty()) {
        why = "The surface " + choice.name + " of " + part.name + " holds no face to offset from.";
        return false;
      }
      return oneKind(out, "the surface " + choice.name, why);
    }
    case PICKED:
      if (!facesInPart(part, choice.faces, "The faces picked", out, why)) return false;
      if (out.empty()) {
        why = "No faces of " + part.name + " are picked.";
        return false;
      }
      return oneKind(out, "the faces picked", why);
  }
  return false;
}

zorK_OffsetFaces::Pickable zorK_OffsetFaces::pickable(const Part& part) {
  Pickable out;
  const FaceCounts counts(part);
  std::vector<int> corners;
  auto add = [&](const Face& f, const std::vector<int>& c) {
    out.faces.push_back(f);
    out.corners.insert(out.corners.end(), c.begin(), c.end());
    out.cornerStart.push_back(static_cast<int>(out.corners.size()));
  };
  for (const Element& e : part.elements) {
    if (zorK_OffsetMesher::isShell(e)) {
      add({e.label, 0}, e.nodes);
      continue;
    }
    for (int k = 1; k <= faceCount(e); ++k)
      if (solidFaceCorners(e, k, corners) && counts.outer(corners)) add({e.label, k}, corners);
  }
  return out;
}

std::string zorK_OffsetFaces::facesText(const std::vector<Face>& faces) {
  const size_t MAX_RUNS = 20;
  std::string out;
  size_t runs = 0, i = 0;
  while (i < faces.size()) {
    size_t j = i + 1;
    while (j < faces.size() && faces[j].number == faces[i].number && faces[j].element == faces[j - 1].element + 1) ++j;
    if (runs == MAX_RUNS) {
      out += " and " + std::to_string(faces.size() - i) + " more";
      break;
    }
    std::string run = std::to_string(faces[i].element);
    if (j - i > 1) run += "-" + std::to_string(faces[j - 1].element);
    if (faces[i].number > 0) run += ":" + std::to_string(faces[i].number);
    out += (out.empty() ? "" : " ") + run;
    ++runs;
    i = j;
  }
  return out.empty() ? "(none)" : out;
}

bool zorK_OffsetFaces::readFace(const std::string& text, Face& face) {
  const size_t colon = text.find(':');
  auto number = [](const std::string& s, int& value) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    value = std::stoi(s);
    return true;
  };
  Face f{0, 0};
  if (!number(text.substr(0, colon), f.element)) return false;
  if (colon != std::string::npos && (!number(text.substr(colon + 1), f.number) || f.number == 0)) return false;
  face = f;
  return true;
}

std::string zorK_OffsetFaces::describe(const Choice& choice) {
  switch (choice.kind) {
    case WHOLE_PART: return "whole part";
    case SET: return "set " + choice.name;
    case SURFACE: return "surface " + choice.name;
    case PICKED: return "picked " + facesText(choice.faces);
  }
  return std::string();
}

std::vector<Face> zorK_OffsetFaces::combine(const std::vector<Face>& chosen, const std::vector<Face>& picked, Pick how) {
  std::vector<Face> out;
  std::unordered_set<std::uint64_t> seen;
  if (how == REPLACE) {
    for (const Face& f : picked)
      if (seen.insert(packed(f)).second) out.push_back(f);
    return out;
  }
  std::unordered_set<std::uint64_t> gone;
  if (how == REMOVE)
    for (const Face& f : picked) gone.insert(packed(f));
  for (const Face& f : chosen)
    if (!gone.count(packed(f)) && seen.insert(packed(f)).second) out.push_back(f);
  if (how == ADD)
    for (const Face& f : picked)
      if (seen.insert(packed(f)).second) out.push_back(f);
  return out;
}
