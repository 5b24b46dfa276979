/*
 * Thins a triangle surface for drawing by snapping corners to a grid of cubes: a triangle stays
 * when its corners fall in three different cubes, and one triangle is kept per set of cubes within
 * a chunk. After the faces change, noteChanges must run before update, since it sizes the chunk
 * lists and marks what update has to remake. Then draw sends the stored vertices, and coarsen
 * applies the same grid to a separate list of corners.
 */
#include "zorG_CoarseSurface.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {
typedef std::array<std::int64_t, 3> Cube;

Cube cubeOf(const float* p, double size) {
  Cube c;
  for (int d = 0; d < 3; ++d) {
    // Floor, not a cast, so that -0.5 goes to cube -1 and not into cube 0 with +0.5.
    const double v = std::floor((double)p[d] / size);
    // The clamp keeps the cast within 64 bits; with this argument order a NaN becomes 4.0e18.
    c[(size_t)d] = (std::int64_t)std::max(-4.0e18, std::min(4.0e18, v));
  }
  return c;
}

// Each set of three cubes once: a table of their 64-bit hashes, open addressing (two sets of
// one hash would lose a triangle of a pixel; at 2^-64 a pair, none does).
class TripleSet {
public:
  // Must come before insert, with at least as many triples as will be inserted: the table is then
  // at most half full, so a probe meets an empty slot. 100 triples give 256 slots, a power of two
  // as the mask needs.
  void reset(size_t expected) {
    size_t want = 16;
    while (want < 2 * expected) want *= 2;
    if (slots.size() != want) slots.assign(want, 0);
    else std::fill(slots.begin(), slots.end(), 0);
  }
  // False when the three cubes, in any order, are in already.
  bool insert(Cube a, Cube b, Cube c) {
    if (b < a) std::swap(a, b);
    if (c < b) std::swap(b, c);
    if (b < a) std::swap(a, b);
    std::uint64_t h = 1469598103934665603ull;
    for (const Cube* k : {&a, &b, &c})
      for (std::int64_t v : *k) {
        h = (h ^ (std::uint64_t)v) * 1099511628211ull;
        h ^= h >> 32;
      }
    h |= 1;  // 0 is an empty slot
    const size_t mask = slots.size() - 1;
    // The start comes from higher bits, as the lowest is now 1 in every hash.
    for (size_t i = (size_t)(h >> 7) & mask;; i = (i + 1) & mask) {
      if (slots[i] == 0) {
        slots[i] = h;
        return true;
      }
      if (slots[i] == h) return false;
    }
  }

private:
  std::vector<std::uint64_t> slots;
};

// The triangle a b c as coarse vertices, when its corners are in three cubes not taken yet.
void emit(unsigned a, unsigned b, unsigned c, const float* xyz, const float* normals, double size, TripleSet& seen,
          std::vector<float>& out) {
  const Cube ca = cubeOf(xyz + 3 * (size_t)a, size), cb = cubeOf(xyz + 3 * (size_t)b, size),
             cc = cubeOf(xyz + 3 * (size_t)c, size);
  if (ca == cb || cb == cc || ca == cc || !seen.insert(ca, cb, cc)) return;
  const Cube* cubes[3] = {&ca, &cb, &cc};
  const unsigned nodes[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    // The corner moves to its cube's centre: index 3 at size 2 gives 7.
    for (int d = 0; d < 3; ++d) out.push_back((float)(((double)(*cubes[k])[(size_t)d] + 0.5) * size));
    out.insert(out.end(), normals + 3 * (size_t)nodes[k], normals + 3 * (size_t)nodes[k] + 3);
  }
}
}  // namespace

void zorG_CoarseSurface::clear() {
  for (int p = 0; p < 2; ++p) {
    chunks[p].clear();
    dirty[p].clear();
  }
  size = asked = 0;
  doubled = 0;
}

// The smallest power of two not below pixel (3 gives 4, 0.3 gives 0.5), so a slight zoom mostly
// keeps the size and the chunks made for it.
double zorG_CoarseSurface::cubeFor(double pixel) {
  if (!(pixel > 0) || !std::isfinite(pixel)) return 1.0;
  return std::pow(2.0, std::ceil(std::log2(pixel)));
}

void zorG_CoarseSurface::noteChanges(zorG_DrawnFaces& faces) {
  std::vector<unsigned char> changed[2];
  faces.takeChunks(changed);
  for (int p = 0; p < 2; ++p) {
    if (dirty[p].size() < changed[p].size()) dirty[p].resize(changed[p].size(), 1);
    // Flags add up over several calls until update remakes the chunk.
    for (size_t c = 0; c < changed[p].size(); ++c) dirty[p][c] = dirty[p][c] || changed[p][c];
    dirty[p].resize(changed[p].size());
    chunks[p].resize(changed[p].size());
  }
}

void zorG_CoarseSurface::update(const zorG_DrawnFaces& faces, const float* xyz, const float* normals, double cube,
                                size_t budget) {
  // Compared with the size asked for, not the one in use, so doublings already found necessary
  // last while the same cube is asked.
  if (cube != asked) {
    asked = cube;
    doubled = 0;
  }
  for (;;) {
    const double want = std::ldexp(asked, doubled);
    const bool all = want != size;
    size = want;
    for (int p = 0; p < 2; ++p)
      for (size_t c = 0; c < chunks[p].size(); ++c)
        if (all || dirty[p][c]) {
          make(faces, p, c, xyz, normals);
          dirty[p][c] = 0;
        }
    if (triangleCount() <= budget || doubled >= 40) return;
    ++doubled;  // more triangles than pixels: cubes twice as large
  }
}

void zorG_CoarseSurface::make(const zorG_DrawnFaces& faces, int pool, size_t chunk, const float* xyz,
                              const float* normals) {
  std::vector<float>& out = chunks[pool][chunk].vertices;
  out.clear();
  const std::vector<unsigned>& tri = faces.triangles(pool);
  const size_t per = pool == 1 ? 6 : 3;
  const size_t first = chunk * zorG_DrawnFaces::CHUNK * per;
  const size_t last = std::min(tri.size(), first + zorG_DrawnFaces::CHUNK * per);
  if (first >= last) return;
  // Emptied for each chunk, so a chunk can be remade alone; two chunks may hold the same triple.
  static thread_local TripleSet seen;
  seen.reset((last - first) / 3);
  for (size_t k = first; k + 2 < last; k += 3) emit(tri[k], tri[k + 1], tri[k + 2], xyz, normals, size, seen, out);
  out.shrink_to_fit();
}

size_t zorG_CoarseSurface::triangleCount() const {
  size_t n = 0;
  // 18 floats a triangle: three corners of position and normal.
  for (int p = 0; p < 2; ++p)
    for (const Chunk& c : chunks[p]) n += c.vertices.size() / 18;
  return n;
}

size_t zorG_CoarseSurface::bytes() const {
  size_t n = 0;
  for (int p = 0; p < 2; ++p) {
    n += chunks[p].capacity() * sizeof(Chunk) + dirty[p].capacity();
    for (const Chunk& c : chunks[p]) n += c.vertices.capacity() * sizeof(float);
  }
  return n;
}

void zorG_CoarseSurface::draw() const {
  for (int p = 0; p < 2; ++p)
    for (const Chunk& c : chunks[p]) {
      if (c.vertices.empty()) continue;
      // The pointers are into client memory: the caller enables both arrays and leaves no array
      // buffer bound.
      glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), c.vertices.data());
      glNormalPointer(GL_FLOAT, 6 * sizeof(float), c.vertices.data() + 3);
      glDrawArrays(GL_TRIANGLES, 0, (GLsizei)(c.vertices.size() / 6));
    }
}

void zorG_CoarseSurface::coarsen(const std::vector<unsigned>& corners, const float* xyz, const float* normals,
                                 std::vector<float>& vertices) const {
  vertices.clear();
  // No size is set before the first update or after clear, so the result is empty.
  if (!(size > 0)) return;
  TripleSet seen;
  seen.reset(corners.size() / 3);
  for (size_t k = 0; k + 2 < corners.size(); k += 3)
    emit(corners[k], corners[k + 1], corners[k + 2], xyz, normals, size, seen, vertices);
}
