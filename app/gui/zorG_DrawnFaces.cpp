/*
 * Keeps a mesh's drawn faces in two slot pools and updates them as batches of elements come and
 * go. A batch is turned into uses of faces, uses with the same sorted corners are grouped, and for
 * each group the slots already there are looked up and then added, removed or given a new kind.
 * Each slot is linked into the lists of its corner nodes, which serve both that lookup and the
 * normals. Changes leave marks on nodes and on chunks of slots, which stay until takeTouched and
 * takeChunks hand them out.
 */
#include "zorG_DrawnFaces.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Three or four corners in order.
inline void order2(unsigned& a, unsigned& b) {
  const unsigned lo = std::min(a, b), hi = std::max(a, b);
  a = lo;
  b = hi;
}
// A fixed series of compare-and-swap steps, five for four corners and three for three. For example
// 7 2 9 4 becomes 2 7 9 4, then 2 7 4 9, and the last step gives 2 4 7 9.
void sortCorners(unsigned* c, int n) {
  if (n == 4) {
    order2(c[0], c[1]);
    order2(c[2], c[3]);
    order2(c[0], c[2]);
    order2(c[1], c[3]);
    order2(c[1], c[2]);
  } else {
    order2(c[0], c[1]);
    order2(c[1], c[2]);
    order2(c[0], c[1]);
  }
}

// The result is as long as twice the triangle's area and points to the side from which a, b, c run
// anticlockwise. Indices are widened before the multiplication so that three times a large node
// index does not wrap.
void cross(const float* xyz, unsigned a, unsigned b, unsigned c, float* w) {
  float u[3], v[3];
  for (int d = 0; d < 3; ++d) {
    u[d] = xyz[3 * (size_t)b + d] - xyz[3 * (size_t)a + d];
    v[d] = xyz[3 * (size_t)c + d] - xyz[3 * (size_t)a + d];
  }
  w[0] = u[1] * v[2] - u[2] * v[1];
  w[1] = u[2] * v[0] - u[0] * v[2];
  w[2] = u[0] * v[1] - u[1] * v[0];
}

// A zero sum, from no faces or from faces that cancel out, becomes +z instead of a division by
// zero. A length that is not a number fails the test too and ends the same way.
void unit(float* m) {
  const float len = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
  if (len > 0) {
    m[0] /= len;
    m[1] /= len;
    m[2] /= len;
  } else {
    m[0] = m[1] = 0.0f;
    m[2] = 1.0f;
  }
}
}  // namespace

void zorG_DrawnFaces::clear(size_t nodes) {
  for (Pool& p : pools) {
    p.tri.clear();
    p.line.clear();
    p.next.clear();
    p.kind.clear();
    p.dirty.clear();
  }
  head.assign(nodes, NONE);
  touchedMark.assign(nodes, 0);
  touched.clear();
  solidSlots = 0;
}

void zorG_DrawnFaces::resizeNodes(size_t nodes) {
  head.resize(nodes, NONE);
  touchedMark.resize(nodes, 0);
}

// A quadrilateral's six indices are corners 0 1 2 0 2 3, so its fourth corner is the last of them.
// Slot 2 of pool 1 starts at 12 and has its corners at 12, 13, 14 and 17.
void zorG_DrawnFaces::corners(int pool, size_t slot, unsigned out[4]) const {
  const Pool& p = pools[pool];
  const size_t base = slot * (p.size == 4 ? 6 : 3);
  out[0] = p.tri[base];
  out[1] = p.tri[base + 1];
  out[2] = p.tri[base + 2];
  out[3] = p.size == 4 ? p.tri[base + 5] : NONE;
}

// Checks everything later code indexes with: the corner against the element's node count, and the
// node against head. For a triangle the fourth places of sorted and order are left unset, so
// readers have to go by size.
bool zorG_DrawnFaces::keyOf(const std::vector<Element>& elements, const Use& u, Key& k) const {
  const Element& e = elements[(size_t)u.element];
  const zorK_ElementShape::Face& f = e.shape->faces[u.face];
  if (f.size < 3 || f.size > 4) return false;
  k.size = f.size;
  for (int i = 0; i < f.size; ++i) {
    if (f.corner[i] >= e.count) return false;
    const int n = e.nodes[f.corner[i]];
    if (n < 0 || (size_t)n >= head.size()) return false;
    k.order[i] = k.sorted[i] = (unsigned)n;
  }
  sortCorners(k.sorted, k.size);
  return true;
}

void zorG_DrawnFaces::find(const Key& k, unsigned& solid, std::vector<unsigned>& shells) const {
  solid = NONE;
  shells.clear();
  const unsigned first = k.sorted[0];
  if (head[first] == NONE) return;
  // The sum does not depend on the order of the corners, so it rules out most other faces before
  // the dearer sort. Wrapping does no harm, as both sums wrap alike; equal sums are still compared
  // corner by corner.
  unsigned sum = 0;
  for (int i = 0; i < k.size; ++i) sum += k.sorted[i];
  eachFaceOf(first, [&](int pool, size_t slot, int corner) {
    if (pools[pool].size != k.size) return;
    unsigned c[4];
    corners(pool, slot, c);
    if (c[0] + c[1] + c[2] + (k.size == 4 ? c[3] : 0) != sum) return;
    for (int i = 0; i < corner; ++i)
      if (c[i] == first) return;  // the slot is counted at its first corner on that node
    sortCorners(c, k.size);
    for (int i = 0; i < k.size; ++i)
      if (c[i] != k.sorted[i]) return;
    const unsigned e = entryOf(pool, slot, 0);
    if (pools[pool].kind[slot] == SOLID) {
      if (solid == NONE) solid = e;
    } else {
      // addSlot links at the head of the list, so the shells come newest first.
      shells.push_back(e);
    }
  });
}

void zorG_DrawnFaces::touchNode(unsigned i) {
  if (i >= touchedMark.size() || touchedMark[i]) return;
  touchedMark[i] = 1;
  touched.push_back(i);
}

void zorG_DrawnFaces::touchSlot(int pool, size_t slot) {
  Pool& p = pools[pool];
  const size_t chunk = slot / CHUNK;
  // Chunks not yet known come in marked as changed, so a new chunk needs no separate step.
  if (p.dirty.size() <= chunk) p.dirty.resize(chunk + 1, 1);
  p.dirty[chunk] = 1;
}

void zorG_DrawnFaces::touchChunksOf(unsigned i) {
  if (i >= head.size()) return;
  eachFaceOf(i, [&](int pool, size_t slot, int) { touchSlot(pool, slot); });
}

// Appends the slot at the end of its pool and links it in front of each corner node's list. The
// corners keep the order of k.order, which sets the side the normal points to; the sorted ones
// serve only for finding.
unsigned zorG_DrawnFaces::addSlot(const Key& k, unsigned char kind) {
  const int pool = poolOf(k.size);
  Pool& p = pools[pool];
  const size_t s = p.kind.size();
  const unsigned* o = k.order;
  const int n = k.size;
  p.tri.push_back(o[0]);
  p.tri.push_back(o[1]);
  p.tri.push_back(o[2]);
  if (n == 4) {
    p.tri.push_back(o[0]);
    p.tri.push_back(o[2]);
    p.tri.push_back(o[3]);
  }
  for (int i = 0; i < n; ++i) {
    p.line.push_back(o[i]);
    p.line.push_back(o[i + 1 < n ? i + 1 : 0]);
  }
  for (int i = 0; i < n; ++i) {
    // The link is pushed at exactly the index linkOf gives. Slot 5 of pool 1, corner 2, has the
    // entry 5 * 8 + 4 + 2 = 46 and its link at 5 * 4 + 2 = 22.
    p.next.push_back(head[o[i]]);
    head[o[i]] = entryOf(pool, s, i);
    touchNode(o[i]);
  }
  // The length of kind is the pool's slot count.
  p.kind.push_back(kind);
  if (kind == SOLID) ++solidSlots;
  touchSlot(pool, s);
  return entryOf(pool, s, 0);
}

// Unlinks the slot, then moves the pool's last slot into the gap. Entries a caller got from find
// may afterwards name another slot or none, so they have to be looked up again.
void zorG_DrawnFaces::removeSlot(unsigned entry) {
  const int pool = poolOfEntry(entry);
  Pool& p = pools[pool];
  const size_t s = slotOf(entry), last = p.kind.size() - 1;
  const int n = p.size;
  unsigned c[4];
  corners(pool, s, c);
  if (p.kind[s] == SOLID) --solidSlots;
  // Where the link to e is kept: the node's head or the link before it.
  auto holderOf = [&](unsigned node, unsigned e) -> unsigned* {
    // The lists are linked one way only, so the holder is found by walking from the head. An entry
    // that is not in the node's list would make the walk run past its end.
    unsigned* at = &head[node];
    while (*at != e) at = &pools[poolOfEntry(*at)].next[linkOf(*at)];  // e is in the node's list, of either pool
    return at;
  };
  for (int i = 0; i < n; ++i) {
    const unsigned e = entryOf(pool, s, i);
    unsigned* at = holderOf(c[i], e);
    *at = p.next[linkOf(e)];
    touchNode(c[i]);
  }
  touchSlot(pool, s);
  if (s != last) {
    unsigned m[4];
    corners(pool, last, m);
    // The moved slot keeps its place in each node's list: whoever pointed to the old entry points
    // to the new one, which takes over the old next link. This has to come before the arrays are
    // cut. Its corner nodes are not marked, since their faces stay the same.
    for (int i = 0; i < n; ++i) {
      const unsigned from = entryOf(pool, last, i), to = entryOf(pool, s, i);
      unsigned* at = holderOf(m[i], from);
      *at = to;
      p.next[linkOf(to)] = p.next[linkOf(from)];
    }
    const size_t t = n == 4 ? 6 : 3, l = 2 * (size_t)n;
    std::copy_n(p.tri.begin() + last * t, t, p.tri.begin() + s * t);
    std::copy_n(p.line.begin() + last * l, l, p.line.begin() + s * l);
    p.kind[s] = p.kind[last];
    // The last chunk loses a slot, so it changes even when the gap was in another chunk.
    touchSlot(pool, last);
  }
  p.tri.resize(last * (n == 4 ? 6 : 3));
  p.line.resize(last * 2 * (size_t)n);
  p.next.resize(last * (size_t)n);
  p.kind.pop_back();
}

// The faces of a batch by their sorted corners, group by group (f gets the uses of one face):
// large batches by a counting sort on the smallest corner (linear in the nodes), then each
// bucket (the few faces round one node) by its corners; small ones by sorting the batch alone.
template <class F>
void zorG_DrawnFaces::eachGroup(const std::vector<Element>& elements, const std::vector<Use>& uses, F&& f) const {
  const size_t count = uses.size(), nodes = head.size();
  std::vector<Sorted> keys(count);
  std::vector<unsigned> order;
  order.reserve(count);
  Key k;
  for (size_t i = 0; i < count; ++i) {
    if (!keyOf(elements, uses[i], k)) continue;
    // The fourth place of a triangle stays NONE, which is no node index, so a triangle and a
    // quadrilateral never fall into one group.
    keys[i] = {NONE, NONE, NONE, NONE};
    std::copy_n(k.sorted, k.size, keys[i].begin());
    order.push_back((unsigned)i);
  }
  // Equal keys are ordered by their place in the batch, so the first member of a group is the
  // earliest use and the result does not depend on the sort chosen.
  auto less = [&](unsigned a, unsigned b) { return keys[a] < keys[b] || (keys[a] == keys[b] && a < b); };
  // The counting sort passes over all nodes, which pays only when the batch is large beside them.
  if (order.size() > nodes / 4 && order.size() > 1024) {
    std::vector<unsigned> start(nodes + 1, 0);
    // Counts go one place up, so that the running sum gives each bucket's start. Counts of 2, 0
    // and 3 for nodes 0 to 2 give starts 0, 2, 2 and the end 5.
    for (unsigned i : order) ++start[keys[i][0] + 1];
    for (size_t n = 1; n <= nodes; ++n) start[n] += start[n - 1];
    std::vector<unsigned> placed(order.size());
    {
      // A copy is advanced while placing, because start is still needed for the bounds of the
      // buckets.
      std::vector<unsigned> fill(start.begin(), start.end() - 1);
      for (unsigned i : order) placed[fill[keys[i][0]]++] = i;
    }
    // A bucket holds the faces round one node, a few dozen at most: sorted by insertion.
    for (size_t n = 0; n < nodes; ++n)
      for (unsigned i = start[n] + 1; i < start[n + 1]; ++i)
        for (unsigned j = i; j > start[n] && less(placed[j], placed[j - 1]); --j) std::swap(placed[j], placed[j - 1]);
    order.swap(placed);
  } else {
    std::sort(order.begin(), order.end(), less);
  }
  std::vector<unsigned> members;
  for (size_t g = 0; g < order.size();) {
    size_t h = g + 1;
    while (h < order.size() && keys[order[h]] == keys[order[g]]) ++h;
    members.assign(order.begin() + g, order.begin() + h);
    // The vector is filled anew for the next group, so f must not hold on to it.
    f(members);
    g = h;
  }
}

void zorG_DrawnFaces::usesOf(const std::vector<Element>& elements, std::vector<Use>& uses) {
  for (size_t e = 0; e < elements.size(); ++e) {
    const Element& el = elements[e];
    // Elements without a shape, without faces or of dimension below 2 give no uses. Later code can
    // therefore use the shape of a use's element without a test.
    if (!el.shape || el.shape->faces.count == 0 || el.shape->dimension < 2) continue;
    bool whole = true;
    for (int k = 0; k < el.count && whole; ++k) whole = el.nodes[k] >= 0;
    if (!whole) continue;  // an element with a node the part lacks is not drawn
    for (int f = 0; f < el.shape->faces.count; ++f) uses.push_back({(int)e, f});
  }
}

void zorG_DrawnFaces::add(const std::vector<Element>& elements) {
  std::vector<Use> uses;
  usesOf(elements, uses);
  bool solids = false;
  for (const Use& u : uses) solids = solids || elements[(size_t)u.element].shape->dimension == 3;
  if (!solids) {
    // Shells alone: each is drawn, and hides the solid's face it lies on, if any. No grouping.
    size_t of[2] = {0, 0};
    // Counted only to reserve room; a face keyOf refuses merely leaves its share unused.
    for (const Use& u : uses) ++of[poolOf(elements[(size_t)u.element].shape->faces[u.face].size)];
    for (int pool = 0; pool < 2; ++pool) {
      Pool& p = pools[pool];
      const size_t slots = p.kind.size() + of[pool];
      p.tri.reserve(slots * (p.size == 4 ? 6 : 3));
      p.line.reserve(slots * 2 * (size_t)p.size);
      p.next.reserve(slots * (size_t)p.size);
      p.kind.reserve(slots);
    }
    Key k;
    unsigned es = NONE;
    std::vector<unsigned> shells;
    for (const Use& u : uses) {
      if (!keyOf(elements, u, k)) continue;
      int hidden = 0;
      // With no solid's face drawn there is nothing to hide, and the search is saved for each
      // face.
      if (solidSlots > 0) {
        find(k, es, shells);
        if (es != NONE) {
          removeSlot(es);
          hidden = 1;
        }
      }
      // A shell that replaces a solid's slot gets SHELL + 1, which keeps the record that one solid
      // lies under it.
      addSlot(k, (unsigned char)(SHELL + hidden));
    }
    return;
  }
  std::vector<unsigned> shells;
  std::vector<Key> keys;
  eachGroup(elements, uses, [&](const std::vector<unsigned>& members) {
        // The corners in order of the group's first face, and of each shell's (those are added).
        keys.resize(members.size());
        keyOf(elements, uses[members[0]], keys[0]);
        for (size_t m = 1; m < members.size(); ++m)
          if (elements[(size_t)uses[members[m]].element].shape->dimension != 3) keyOf(elements, uses[members[m]], keys[m]);
        const Key& k = keys[0];
        int cs = 0, csh = 0;
        for (unsigned m : members) (elements[(size_t)uses[m].element].shape->dimension == 3 ? cs : csh)++;
        unsigned es = NONE;
        find(k, es, shells);
        // Solids already hidden under shells are not in this count. It decides only whether a
        // drawn solid's face stays, and whether a new one is drawn where there is no shell.
        const int totalShells = (int)shells.size() + csh, totalSolids = (es != NONE ? 1 : 0) + cs;
        int hidden = 0;
        // The drawn solid's face goes when a shell covers it or when a second solid makes it an
        // inner face. Only under a shell is it counted further, through hidden.
        if (es != NONE && (totalShells > 0 || totalSolids >= 2)) {
          removeSlot(es);
          if (totalShells > 0) hidden = 1;
        }
        for (size_t m = 0; m < members.size(); ++m)
          if (elements[(size_t)uses[members[m]].element].shape->dimension != 3) addSlot(keys[m], SHELL);
        if (totalShells > 0) {
          if (cs + hidden > 0) {
            // Looked up again, since slots were removed and added above. One shell, the newest,
            // takes the whole addition. With a solid's face drawn before and a batch of one shell
            // and one solid on it, under is 0 + 1 + 1 = 2 and the kind becomes 3.
            find(k, es, shells);
            const int under = kindOf(shells[0]) - SHELL + cs + hidden;
            setKind(shells[0], (unsigned char)std::min(255, SHELL + under));
          }
        } else if (totalSolids == 1 && cs == 1) {
          addSlot(keys[0], SOLID);
        }
      });
}

// Works out for each face how many shells and solids had it and how many are left, then brings the
// slots into line with what is left.
bool zorG_DrawnFaces::remove(const std::vector<Element>& elements) {
  std::vector<Use> uses;
  usesOf(elements, uses);
  bool exact = true;
  std::vector<unsigned> shells;
  std::vector<Key> keys;
  eachGroup(elements, uses, [&](const std::vector<unsigned>& members) {
        keys.resize(members.size());
        for (size_t m = 0; m < members.size(); ++m) keyOf(elements, uses[members[m]], keys[m]);
        const Key& k = keys[0];
        int gs = 0, gsh = 0;
        const Key* goneSolid = nullptr;
        for (size_t m = 0; m < members.size(); ++m) {
          if (elements[(size_t)uses[members[m]].element].shape->dimension == 3) {
            ++gs;
            if (!goneSolid) goneSolid = &keys[m];
          } else {
            ++gsh;
          }
        }
        unsigned es = NONE;
        find(k, es, shells);
        const int h = (int)shells.size();
        int s = 0;
        // How many solids had the face is not stored for an inner one, so it is inferred. With
        // shells it is the sum of their counts; a drawn solid's face means 1; no slot and one
        // solid going means 2, the other being the neighbour that stays.
        if (h > 0) {
          for (unsigned e : shells) s += kindOf(e) - SHELL;
        } else {
          s = es != NONE ? 1 : gs == 1 ? 2 : gs;
        }
        const int h2 = std::max(0, h - gsh), s2 = std::max(0, s - gs);
        // The gone shells, those of the same corners in the same order first.
        std::vector<Key> goneShells;
        for (size_t m = 0; m < members.size(); ++m)
          if (elements[(size_t)uses[members[m]].element].shape->dimension != 3) goneShells.push_back(keys[m]);
        // Searched again for each shell, because removeSlot can move slots. Two shells on the same
        // corners may face opposite ways, so the one with the same corner order goes first;
        // failing that, the newest.
        for (const Key& g : goneShells) {
          find(k, es, shells);
          if (shells.empty()) break;
          unsigned pick = shells[0];
          for (unsigned e : shells) {
            unsigned c[4];
            corners(poolOfEntry(e), slotOf(e), c);
            if (std::equal(c, c + k.size, g.order)) {
              pick = e;
              break;
            }
          }
          removeSlot(pick);
        }
        find(k, es, shells);
        if (es != NONE && gs > 0) removeSlot(es);
        if (h2 > 0) {
          find(k, es, shells);
          // The shell that carried the count may be among those gone, so the count left is written
          // to the first remaining shell and the others are set to 0.
          for (size_t i = 0; i < shells.size(); ++i) setKind(shells[i], (unsigned char)(i == 0 ? std::min(255, SHELL + s2) : SHELL));
        } else if (s2 == 1) {
          if (!goneSolid) {
            // The return leaves this group only; the other groups are still worked through, and
            // the caller learns of it from the result.
            exact = false;  // a solid's face comes out from under a shell: its corners are not here
            return;
          }
          // The solid left has the face turned the other way round.
          Key back = *goneSolid;
          // Keeping the first corner and reversing the rest turns the normal round: 4 7 9 becomes
          // 4 9 7, and 0 1 2 3 becomes 0 3 2 1.
          std::reverse(back.order + 1, back.order + back.size);
          addSlot(back, SOLID);
        }
      });
  return exact;
}

// A face's normal, as long as twice its area: of a quadrilateral, the cross product of its
// diagonals, which does not depend on the corner it starts from.
void zorG_DrawnFaces::faceNormal(int pool, size_t slot, const float* xyz, float* w) const {
  unsigned c[4];
  corners(pool, slot, c);
  // In a unit square the diagonals are (1,1,0) and (-1,1,0); their product (0,0,2) is twice the
  // area, the same scale as a triangle's.
  if (pool == 1) {
    float u[3], v[3];
    for (int d = 0; d < 3; ++d) {
      u[d] = xyz[3 * (size_t)c[2] + d] - xyz[3 * (size_t)c[0] + d];
      v[d] = xyz[3 * (size_t)c[3] + d] - xyz[3 * (size_t)c[1] + d];
    }
    w[0] = u[1] * v[2] - u[2] * v[1];
    w[1] = u[2] * v[0] - u[0] * v[2];
    w[2] = u[0] * v[1] - u[1] * v[0];
  } else {
    cross(xyz, c[0], c[1], c[2], w);
  }
}

void zorG_DrawnFaces::normalsOf(const std::vector<unsigned>& nodes, const float* xyz, float* normals) const {
  for (unsigned i : nodes) {
    if (i >= head.size()) continue;
    float m[3] = {0, 0, 0};
    // The face normals are added at full length, so large faces weigh more. Only the listed nodes
    // are written.
    eachFaceOf(i, [&](int pool, size_t slot, int) {
      float w[3];
      faceNormal(pool, slot, xyz, w);
      for (int d = 0; d < 3; ++d) m[d] += w[d];
    });
    unit(m);
    std::copy_n(m, 3, normals + 3 * (size_t)i);
  }
}

void zorG_DrawnFaces::allNormals(const float* xyz, float* normals) const {
  const size_t n = head.size();
  // The output array doubles as the running sum and must have room for three floats for each node
  // in head.
  std::fill(normals, normals + 3 * n, 0.0f);
  for (int pool = 0; pool < 2; ++pool)
    for (size_t s = 0; s < pools[pool].kind.size(); ++s) {
      float w[3];
      faceNormal(pool, s, xyz, w);
      unsigned c[4];
      corners(pool, s, c);
      for (int k = 0; k < pools[pool].size; ++k)
        for (int d = 0; d < 3; ++d) normals[3 * (size_t)c[k] + d] += w[d];
    }
  for (size_t i = 0; i < n; ++i) unit(normals + 3 * i);
}

size_t zorG_DrawnFaces::bytes() const {
  size_t n = head.capacity() * sizeof(unsigned) + touchedMark.capacity() + touched.capacity() * sizeof(unsigned);
  for (const Pool& p : pools)
    n += (p.tri.capacity() + p.line.capacity() + p.next.capacity()) * sizeof(unsigned) + p.kind.capacity() + p.dirty.capacity();
  return n;
}

void zorG_DrawnFaces::takeTouched(std::vector<unsigned>& nodes) {
  nodes.clear();
  for (unsigned i : touched)
    if (i < touchedMark.size()) {
      touchedMark[i] = 0;
      nodes.push_back(i);
    }
  touched.clear();
}

void zorG_DrawnFaces::takeChunks(std::vector<unsigned char> dirty[2]) {
  for (int p = 0; p < 2; ++p) {
    // Rounded up: 4097 slots make 2 chunks, and an empty pool makes none.
    const size_t chunks = (pools[p].kind.size() + CHUNK - 1) / CHUNK;
    // Only ever lengthens the marks, with new ones set, so each chunk read below has one.
    pools[p].dirty.resize(std::max(chunks, pools[p].dirty.size()), 1);
    dirty[p].assign(chunks, 0);
    for (size_t c = 0; c < chunks; ++c) dirty[p][c] = pools[p].dirty[c];
    // The marks are cut to the chunks there now. A chunk that went and comes back later is new to
    // touchSlot, and so counts as changed.
    pools[p].dirty.assign(chunks, 0);
  }
}
