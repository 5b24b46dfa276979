#include "zorK_OffsetFaces.h"

#include "zorK_ElementShape.h"
#include "zorK_LabelIndex.h"
#include "zorK_OffsetMesher.h"
#include "zorK_WholePartFaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {
typedef zorK_ModelDatabase::Element Element;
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

// A double as a number whose order is the double's, -0 as 0 (and NaN somewhere, but somewhere
// fixed): what the sort of places compares.
std::int64_t ordered(double x) {
  if (x == 0) x = 0;
  std::int64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits >= 0 ? bits : std::numeric_limits<std::int64_t>::min() - bits;
}

// Group numbers of keys: equal keys, one number. Keys are sorted corners, the smallest first
// (-1 for none: a face with a corner the part lacks, in a group of its own); they are put in
// buckets by their smallest corner (a counting sort), and each bucket is sorted.
std::vector<int> groupsOf(const std::vector<Key>& keys, size_t corners) {
  std::vector<int> start(corners + 2, 0);
  for (const Key& k : keys) ++start[static_cast<size_t>(k[0] + 1) + 1];
  for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  std::vector<int> order(keys.size());
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (size_t f = 0; f < keys.size(); ++f) order[static_cast<size_t>(fill[static_cast<size_t>(keys[f][0] + 1)]++)] = static_cast<int>(f);
  std::vector<int> group(keys.size(), -1);
  int next = 0;
  for (int f = start[0]; f < start[1]; ++f) group[static_cast<size_t>(order[static_cast<size_t>(f)])] = next++;
  for (size_t b = 1; b + 1 < start.size(); ++b) {
    int* first = order.data() + start[b];
    int* last = order.data() + start[b + 1];
    auto less = [&](int x, int y) { return keys[static_cast<size_t>(x)] < keys[static_cast<size_t>(y)]; };
    if (last - first > 16)
      std::sort(first, last, less);
    else
      for (int* i = first + 1; i < last; ++i)
        for (int* j = i; j > first && less(*j, *(j - 1)); --j) std::swap(*j, *(j - 1));
    for (int* i = first; i < last; ++i) {
      if (i == first || keys[static_cast<size_t>(*i)] != keys[static_cast<size_t>(*(i - 1))]) ++next;
      group[static_cast<size_t>(*i)] = next - 1;
    }
  }
  return group;
}

// The faces of a part, each shell and each face of each solid, and how many faces of either
// kind lie on the same corners: by the corners' labels, and by their places (two nodes at the
// same coordinates share a place). Two faces on the same places with other labels lie on each
// other without sharing nodes: bodies that meet there, not one surface. Linear in the part,
// but for the sorts of the few faces round one node.
class FaceTable {
public:
  explicit FaceTable(const Part& part)
      : nodeAt([&part](size_t i) { return part.nodes[i].label; }, part.nodes.size()) {
    const size_t n = part.nodes.size();
    for (size_t i = 0; i < n; ++i) nodeAt.setFirst(part.nodes[i].label, static_cast<int>(i));
    // The faces, by their corners' node indices; each element's kind looked up once per run of
    // one type.
    std::vector<Key> byLabel;
    first.resize(part.elements.size() + 1);
    shapes.resize(part.elements.size(), nullptr);
    shells.resize(part.elements.size(), 0);
    std::vector<int> corners;
    for (size_t e = 0; e < part.elements.size(); ++e) {
      first[e] = static_cast<int>(byLabel.size());
      const Element& element = part.elements[e];
      if (zorK_OffsetMesher::isShell(element)) {
        shells[e] = 1;
        byLabel.push_back(indexKey(element.nodes));
        solid.push_back(0);
        continue;
      }
      const zorK_ElementShape::Shape* shape = element.type.shape();
      if (!shape || shape != zorK_ElementShape::firstOrderSolid(static_cast<int>(element.nodes.size()))) continue;
      shapes[e] = shape;
      for (int k = 1; k <= shape->faces.count; ++k) {
        cornersOf(part, e, k, corners);
        byLabel.push_back(indexKey(corners));
        solid.push_back(1);
      }
    }
    first.back() = static_cast<int>(byLabel.size());
    // The places of the nodes: the first node at the same coordinates stands for them, found in
    // a table of places by their coordinates (open addressing).
    place.resize(n);
    {
      size_t size = 16;
      while (size < 2 * n) size *= 2;
      std::vector<int> table(size, -1);
      std::vector<std::array<std::int64_t, 3>> at(n);
      for (size_t i = 0; i < n; ++i) {
        at[i] = {ordered(part.nodes[i].x), ordered(part.nodes[i].y), ordered(part.nodes[i].z)};
        std::uint64_t h = static_cast<std::uint64_t>(at[i][0]) * 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 29) ^ static_cast<std::uint64_t>(at[i][1])) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 31) ^ static_cast<std::uint64_t>(at[i][2])) * 0x94D049BB133111EBull;
        size_t slot = static_cast<size_t>(h ^ (h >> 32)) & (size - 1);
        while (table[slot] >= 0 && at[static_cast<size_t>(table[slot])] != at[i]) slot = (slot + 1) & (size - 1);
        if (table[slot] < 0) table[slot] = static_cast<int>(i);
        place[i] = table[slot];
      }
    }
    labelGroup = groupsOf(byLabel, n);
    count(labelGroup, solidsByLabel, shellsByLabel);
    // Where every node has a place of its own, the faces by place are the faces by label.
    bool shared = false;
    for (size_t i = 0; i < n && !shared; ++i) shared = place[i] != static_cast<int>(i);
    if (!shared) {
      placeGroup = labelGroup;
      solidsByPlace = solidsByLabel;
      shellsByPlace = shellsByLabel;
      return;
    }
    std::vector<Key> byPlace(byLabel.size());
    for (size_t f = 0; f < byLabel.size(); ++f) {
      Key k = byLabel[f];
      if (k[0] >= 0)
        for (int& c : k)
          if (c >= 0) c = place[static_cast<size_t>(c)];
      sortKey(k, static_cast<size_t>(std::count_if(k.begin(), k.end(), [](int c) { return c >= 0; })));
      byPlace[f] = k;
    }
    placeGroup = groupsOf(byPlace, n);
    count(placeGroup, solidsByPlace, shellsByPlace);
  }

  // Whether face number of the solid at index e is an outer face: no other solid has it, and no
  // shell lies on it but one on its own nodes (its skin). A face with a corner the part lacks is.
  bool outer(size_t e, int number) const {
    const size_t f = static_cast<size_t>(first[e] + number - 1);
    const size_t p = static_cast<size_t>(placeGroup[f]), l = static_cast<size_t>(labelGroup[f]);
    return solidsByPlace[p] == 1 && shellsByPlace[p] == shellsByLabel[l];
  }
  // Whether the shell at index e is free: on no face of a solid, on no other shell.
  bool freeShell(size_t e) const {
    const size_t p = static_cast<size_t>(placeGroup[static_cast<size_t>(first[e])]);
    return solidsByPlace[p] == 0 && shellsByPlace[p] == 1;
  }
  // The first-order solid the element at index e is, or null; whether it is a shell.
  const zorK_ElementShape::Shape* solidAt(size_t e) const { return shapes[e]; }
  bool shellAt(size_t e) const { return shells[e] != 0; }
  int faceCount(size_t e) const { return shapes[e] ? shapes[e]->faces.count : 0; }
  // The corners of face number of the solid at index e, turning outwards.
  void cornersOf(const Part& part, size_t e, int number, std::vector<int>& corners) const {
    const zorK_ElementShape::Face& f = shapes[e]->faces[number - 1];
    const zorK_ElementList::Nodes nodes = part.elements.nodes(e);
    corners.resize(static_cast<size_t>(f.size));
    for (int i = 0; i < f.size; ++i) corners[static_cast<size_t>(i)] = nodes[static_cast<size_t>(f.corner[i])];
  }
  // Whether the solid at index e is a layer of no thickness: each corner of its far face on the
  // place of the corner of its near face below it (a wedge's or hexahedron's, as offsets build
  // them).
  bool flatAt(const Part& part, size_t e) const {
    const zorK_ElementList::Nodes nodes = part.elements.nodes(e);
    if (!shapes[e] || (nodes.size() != 6 && nodes.size() != 8)) return false;
    const size_t half = nodes.size() / 2;
    for (size_t i = 0; i < half; ++i) {
      const int a = node(nodes[i]), b = node(nodes[i + half]);
      if (a < 0 || b < 0 || place[static_cast<size_t>(a)] != place[static_cast<size_t>(b)]) return false;
    }
    return true;
  }
  // The index of the node of that label, or -1.
  int node(int label) const { return nodeAt.get(label); }

private:
  // The corners as node indices, sorted; all -1 when one is no node of the part.
  template <class Labels>
  Key indexKey(const Labels& labels) const {
    Key k = {-1, -1, -1, -1};
    if (labels.size() < 3 || labels.size() > 4) return k;
    for (size_t i = 0; i < labels.size(); ++i) {
      k[i] = node(labels[i]);
      if (k[i] < 0) return {-1, -1, -1, -1};
    }
    sortKey(k, labels.size());
    return k;
  }
  void count(const std::vector<int>& group, std::vector<int>& solids, std::vector<int>& shells) const {
    int groups = 0;
    for (int g : group) groups = std::max(groups, g + 1);
    solids.assign(static_cast<size_t>(groups), 0);
    shells.assign(static_cast<size_t>(groups), 0);
    for (size_t f = 0; f < group.size(); ++f) ++(solid[f] ? solids : shells)[static_cast<size_t>(group[f])];
  }

  zorK_LabelIndex nodeAt;          // node index by label
  std::vector<int> first;          // per element, its first face
  std::vector<const zorK_ElementShape::Shape*> shapes;  // per element, its shape when a solid
  std::vector<unsigned char> shells;  // per element, whether it is a shell
  std::vector<int> place;            // per node, the index of the first node at its place
  std::vector<unsigned char> solid;  // per face: of a solid, or a shell
  std::vector<int> labelGroup, placeGroup;
  std::vector<int> solidsByLabel, shellsByLabel, solidsByPlace, shellsByPlace;
};

// The outer faces of the solid at index e, in its order of faces.
void outerFacesOf(const Part& part, size_t e, const FaceTable& table, std::vector<Face>& out) {
  for (int k = 1; k <= table.faceCount(e); ++k)
    if (table.outer(e, k)) out.push_back({part.elements[e].label, k});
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
std::vector<Face> facesOfElements(const Part& part, const std::unordered_set<int>& labels) {
  std::vector<Face> out;
  std::unique_ptr<FaceTable> table;
  for (size_t e = 0; e < part.elements.size(); ++e) {
    const Element& element = part.elements[e];
    if (!labels.count(element.label)) continue;
    if (zorK_OffsetMesher::isShell(element)) {
      out.push_back({element.label, 0});
      continue;
    }
    if (!table) table.reset(new FaceTable(part));
    outerFacesOf(part, e, *table, out);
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

zorK_OffsetFaces::Pickable zorK_OffsetFaces::cornersOf(const Part& part, const std::vector<Face>& faces) {
  std::unordered_map<int, long> byLabel;
  byLabel.reserve(faces.size());
  for (const Face& f : faces) byLabel.emplace(f.element, -1);
  for (size_t e = 0; e < part.elements.size(); ++e) {
    auto it = byLabel.find(part.elements.label(e));
    if (it != byLabel.end() && it->second < 0) it->second = static_cast<long>(e);
  }
  Pickable out;
  std::vector<int> corners;
  for (const Face& f : faces) {
    const long at = byLabel[f.element];
    if (at < 0) continue;
    const Element e = part.elements[static_cast<size_t>(at)];
    if (f.number == 0) {
      if (!zorK_OffsetMesher::isShell(e)) continue;
      corners = e.nodes.vector();
    } else if (!solidFaceCorners(e, f.number, corners)) {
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
  return facesOfElements(part, wanted);
}

void zorK_OffsetFaces::wholePart(const Part& part, std::vector<Face>& out) {
  const FaceTable table(part);
  std::unordered_set<std::uint64_t> layered;
  for (const Face& f : part.layered) layered.insert(packed(f));
  std::vector<Face> shells, solids;
  for (size_t e = 0; e < part.elements.size(); ++e) {
    const Element& element = part.elements[e];
    if (table.shellAt(e)) {
      if (!layered.count(packed({element.label, 0})) && table.freeShell(e)) shells.push_back({element.label, 0});
      continue;
    }
    if (table.flatAt(part, e)) continue;  // a layer of no thickness: no outside
    for (int k = 1; k <= table.faceCount(e); ++k)
      if (table.outer(e, k) && (layered.empty() || !layered.count(packed({element.label, k}))))
        solids.push_back({element.label, k});
  }
  out = shells.empty() ? std::move(solids) : std::move(shells);
}

bool zorK_OffsetFaces::resolve(const Part& part, const Choice& choice, std::vector<Face>& out, std::string& why,
                               zorK_WholePartFaces* kept) {
  out.clear();
  if (resolveInto(part, choice, out, why, kept)) return true;
  out.clear();
  return false;
}

bool zorK_OffsetFaces::resolveInto(const Part& part, const Choice& choice, std::vector<Face>& out, std::string& why,
                                   zorK_WholePartFaces* kept) {
  switch (choice.kind) {
    case WHOLE_PART: {
      if (kept)
        out = kept->of(part);
      else
        wholePart(part, out);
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
      out = facesOfElements(part, std::unordered_set<int>(set->labels.begin(), set->labels.end()));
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
        out = facesOfElements(part, std::unordered_set<int>(surface->labels.begin(), surface->labels.end()));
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
  const FaceTable table(part);
  std::vector<int> corners;
  auto add = [&](const Face& f, const auto& c) {
    out.faces.push_back(f);
    out.corners.insert(out.corners.end(), c.begin(), c.end());
    out.cornerStart.push_back(static_cast<int>(out.corners.size()));
  };
  for (size_t e = 0; e < part.elements.size(); ++e) {
    const Element& element = part.elements[e];
    if (table.shellAt(e)) {
      add({element.label, 0}, element.nodes);
      continue;
    }
    for (int k = 1; k <= table.faceCount(e); ++k)
      if (table.outer(e, k)) {
        table.cornersOf(part, e, k, corners);
        add({element.label, k}, corners);
      }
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
