#include "zorK_WholePartFaces.h"

#include "zorK_OffsetFaces.h"

#include <cstring>

namespace {
// A lane's step: one to one in the word (an odd multiplier, an addition) and in the lane (an
// addition, a rotation, an odd multiplier).
const std::uint64_t MIX_IN = 0xC2B2AE3D27D4EB4Full;
const std::uint64_t MIX_OUT = 0x9E3779B185EBCA87ull;

inline std::uint64_t step(std::uint64_t lane, std::uint64_t word) {
  lane += word * MIX_IN;
  lane = (lane << 31) | (lane >> 33);
  return lane * MIX_OUT;
}

class Lanes {
public:
  void word(std::uint64_t w) {
    lane[next] = step(lane[next], w);
    next = (next + 1) & 3;
  }
  // The array's bytes as words, the last one filled with zeros.
  void bytes(const void* data, std::size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
      std::uint64_t w[4];
      std::memcpy(w, p + i, sizeof w);
      for (int k = 0; k < 4; ++k) word(w[k]);
    }
    for (; i < size; i += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, p + i, size - i < 8 ? size - i : 8);
      word(w);
    }
  }
  std::uint64_t lane[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};

private:
  int next = 0;
};

std::uint64_t bitsOf(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}
}  // namespace

zorK_WholePartFaces::Digest zorK_WholePartFaces::digestOf(const Part& part) {
  Lanes lanes;
  // A node is four words, one in each lane (its label, x, y, z), whatever the padding holds.
  for (const zorK_ModelDatabase::Node& n : part.nodes) {
    lanes.word(static_cast<std::uint32_t>(n.label));
    lanes.word(bitsOf(n.x));
    lanes.word(bitsOf(n.y));
    lanes.word(bitsOf(n.z));
  }
  const zorK_ElementList& e = part.elements;
  lanes.bytes(e.labels().data(), e.labels().size() * sizeof(int));
  lanes.bytes(e.types().data(), e.types().size() * sizeof(zorK_ElementList::Type));
  lanes.bytes(e.start().data(), e.start().size() * sizeof(std::uint32_t));
  lanes.bytes(e.nodeLabels().data(), e.nodeLabels().size() * sizeof(int));
  for (const Face& f : part.layered)
    lanes.word(static_cast<std::uint64_t>(static_cast<std::uint32_t>(f.element)) << 32 |
               static_cast<std::uint32_t>(f.number));
  return {lanes.lane[0],
          lanes.lane[1],
          lanes.lane[2],
          lanes.lane[3],
          static_cast<std::uint64_t>(part.nodes.size()) << 32 ^ e.size(),
          static_cast<std::uint64_t>(e.nodeLabels().size()) << 32 ^ part.layered.size()};
}

const std::vector<zorK_WholePartFaces::Face>& zorK_WholePartFaces::of(const Part& part) {
  const Digest now = digestOf(part);
  wasKept = known && now == digest;
  if (!wasKept) {
    faces.clear();
    zorK_OffsetFaces::wholePart(part, faces);
    digest = now;
    known = true;
  }
  return faces;
}

void zorK_WholePartFaces::clear() {
  known = wasKept = false;
  std::vector<Face>().swap(faces);
}
