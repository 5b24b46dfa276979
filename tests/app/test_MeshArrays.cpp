// The file that carries a mesh's arrays between the sample host and its Gmsh worker: what the
// writer puts in, the host's reading in place and the worker's reading into arrays of their
// own give back alike, and a file cut short anywhere is told as such by both.
#include "zorK_MeshArrays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {
typedef std::vector<std::uint64_t> Tags;
typedef zorK_MeshArrays A;

const Tags NODES = {1, 7, 3, 4};
const std::vector<double> COORDINATES = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0.5};
const Tags TRIANGLES = {10, 11}, TRIANGLE_NODES = {1, 7, 3, 7, 4, 3};
const Tags LINES = {20}, LINE_NODES = {1, 7};
const Tags GROUP_ENTITIES = {2, 5}, GROUP_POINTS = {3};
const Tags VIEW_TAGS = {10, 11};
const std::vector<double> VIEW_VALUES = {1, 3};

// The bytes the writer makes of the mesh above (names of lengths that need padding and not).
std::vector<unsigned char> written() {
  const int fd = ::memfd_create("mesh-arrays-test", MFD_CLOEXEC);
  EXPECT_GE(fd, 0);
  A::Writer out(fd);
  out.name("bracket");
  out.nodes(NODES.data(), COORDINATES.data(), NODES.size());
  out.block(2, 5, TRIANGLES.data(), TRIANGLES.size(), TRIANGLE_NODES.data(), TRIANGLE_NODES.size());
  out.block(1, -3, LINES.data(), LINES.size(), LINE_NODES.data(), LINE_NODES.size());
  out.group(2, 8, "Top face", GROUP_ENTITIES.data(), GROUP_ENTITIES.size(), GROUP_POINTS.data(), GROUP_POINTS.size());
  out.view(A::ELEMENT_DATA, "surface Skin", VIEW_TAGS.data(), VIEW_VALUES.data(), VIEW_TAGS.size());
  EXPECT_TRUE(out.finish());
  std::vector<unsigned char> bytes((std::size_t)::lseek(fd, 0, SEEK_END));
  EXPECT_EQ(::pread(fd, bytes.data(), bytes.size(), 0), (ssize_t)bytes.size());
  ::close(fd);
  return bytes;
}

// The bytes in a file of their own, as the worker is handed them.
int fileOf(const unsigned char* bytes, std::size_t size) {
  const int fd = ::memfd_create("mesh-arrays-test", MFD_CLOEXEC);
  EXPECT_EQ(::write(fd, bytes, size), (ssize_t)size);
  return fd;
}

// The bytes where the host maps them: 8-byte aligned.
struct Aligned {
  explicit Aligned(const unsigned char* bytes, std::size_t size) : words((size + 7) / 8) {
    if (size) std::memcpy(words.data(), bytes, size);
  }
  const void* data() const { return words.data(); }
  std::vector<std::uint64_t> words;
};

template <class T>
Tags tags(const T& list) {
  return Tags(list.begin(), list.end());
}
template <class T>
std::vector<double> values(const T& list) {
  return std::vector<double>(list.begin(), list.end());
}

// What either reading gives, in one form.
template <class Mesh>
void expectTheMesh(const Mesh& m) {
  EXPECT_EQ(m.name, "bracket");
  EXPECT_EQ(tags(m.nodes), NODES);
  EXPECT_EQ(values(m.coordinates), COORDINATES);
  ASSERT_EQ(m.blocks.size(), 2u);
  EXPECT_EQ(m.blocks[0].gmshType, 2);
  EXPECT_EQ(m.blocks[0].entity, 5);
  EXPECT_EQ(tags(m.blocks[0].tags), TRIANGLES);
  EXPECT_EQ(tags(m.blocks[0].nodes), TRIANGLE_NODES);
  EXPECT_EQ(m.blocks[1].gmshType, 1);
  EXPECT_EQ(m.blocks[1].entity, -3);
  EXPECT_EQ(tags(m.blocks[1].tags), LINES);
  EXPECT_EQ(tags(m.blocks[1].nodes), LINE_NODES);
  ASSERT_EQ(m.groups.size(), 1u);
  EXPECT_EQ(m.groups[0].dimension, 2);
  EXPECT_EQ(m.groups[0].tag, 8);
  EXPECT_EQ(m.groups[0].name, "Top face");
  EXPECT_EQ(tags(m.groups[0].entities), GROUP_ENTITIES);
  EXPECT_EQ(tags(m.groups[0].points), GROUP_POINTS);
  ASSERT_EQ(m.views.size(), 1u);
  EXPECT_EQ(m.views[0].kind, A::ELEMENT_DATA);
  EXPECT_EQ(m.views[0].name, "surface Skin");
  EXPECT_EQ(tags(m.views[0].tags), VIEW_TAGS);
  EXPECT_EQ(values(m.views[0].values), VIEW_VALUES);
}

TEST(MeshArrays, BothReadingsGiveBackWhatWasWritten) {
  const std::vector<unsigned char> bytes = written();
  ASSERT_EQ(bytes.size() % 8, 0u);
  std::string problem;

  const Aligned mapped(bytes.data(), bytes.size());
  A inPlace;
  ASSERT_TRUE(inPlace.decode(mapped.data(), bytes.size(), problem)) << problem;
  expectTheMesh(inPlace);

  const int fd = fileOf(bytes.data(), bytes.size());
  A::Owned owned;
  ASSERT_TRUE(owned.read(fd, problem)) << problem;
  ::close(fd);
  expectTheMesh(owned);
}

TEST(MeshArrays, AFileCutShortAnywhereOrOfAnotherKindIsRefusedByBoth) {
  const std::vector<unsigned char> bytes = written();
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE("the first " + std::to_string(size) + " bytes");
    const std::string expected =
        size < 8 ? "the mesh handed over is not in its format" : "the mesh handed over is cut short";
    std::string problem;
    const Aligned mapped(bytes.data(), size);
    A inPlace;
    EXPECT_FALSE(inPlace.decode(mapped.data(), size, problem));
    EXPECT_EQ(problem, expected);

    problem.clear();
    const int fd = fileOf(bytes.data(), size);
    A::Owned owned;
    EXPECT_FALSE(owned.read(fd, problem));
    EXPECT_EQ(problem, expected);
    ::close(fd);
  }
  std::vector<unsigned char> other = bytes;
  other[7] = '1';  // "ZORMESH1"
  std::string problem;
  const Aligned mapped(other.data(), other.size());
  A inPlace;
  EXPECT_FALSE(inPlace.decode(mapped.data(), other.size(), problem));
  EXPECT_EQ(problem, "the mesh handed over is not in its format");
  const int fd = fileOf(other.data(), other.size());
  A::Owned owned;
  problem.clear();
  EXPECT_FALSE(owned.read(fd, problem));
  EXPECT_EQ(problem, "the mesh handed over is not in its format");
  ::close(fd);
}

TEST(MeshArrays, ARecordOfAnUnknownKindEndsTheReadingAsCutShort) {
  std::vector<unsigned char> bytes = written();
  const std::uint64_t unknown = 99;
  std::memcpy(&bytes[8], &unknown, 8);  // in place of the first record's kind
  std::string problem;
  const Aligned mapped(bytes.data(), bytes.size());
  A inPlace;
  EXPECT_FALSE(inPlace.decode(mapped.data(), bytes.size(), problem));
  EXPECT_EQ(problem, "the mesh handed over is cut short");
  const int fd = fileOf(bytes.data(), bytes.size());
  A::Owned owned;
  problem.clear();
  EXPECT_FALSE(owned.read(fd, problem));
  EXPECT_EQ(problem, "the mesh handed over is cut short");
  ::close(fd);
}
}  // namespace
