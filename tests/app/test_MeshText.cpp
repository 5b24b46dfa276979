// What a mesh file's text says of itself: the numbers of an ASCII .msh file of each version,
// what Gmsh's reading left of them, and the counts of a file a save wrote, whole or cut short.
#include "zorK_GmshSession.h"
#include "zorK_MeshText.h"

#include <gmsh.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>
#include <vector>

namespace {
typedef std::vector<std::uint64_t> Numbers;

// Node numbers out of order (1, 7, 3) and an element numbered 0 show whether the reader keeps the
// file's own order and zeros. An element line is number, type, tag count, tags, nodes: "4 2 2 0 1
// 1 7 3" is element 4, a triangle with the two tags 0 and 1, on nodes 1, 7 and 3.
const char VERSION_2[] = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$PhysicalNames\n1\n2 1 \"Plate\"\n$EndPhysicalNames\n"
                         "$Nodes\n3\n1 0 0 0\n7 1 0 0\n3 0 1 0\n$EndNodes\n"
                         "$Elements\n2\n4 2 2 0 1 1 7 3\n0 1 2 0 1 1 7\n$EndElements\n";
// The same numbers in entity blocks: a node block's header ends with its count ("1 2 0 3" is three
// nodes), and each number stands on one line with its coordinates.
const char VERSION_40[] = "$MeshFormat\n4 0 8\n$EndMeshFormat\n$Nodes\n1 3\n1 2 0 3\n1 0 0 0\n7 1 0 0\n3 0 1 0\n"
                          "$EndNodes\n$Elements\n1 2\n1 2 2 2\n4 1 7 3\n0 1 7 3\n$EndElements\n";
// Here a block lists its node numbers first and their coordinates after. The section headers end
// in the smallest and largest number: "1 3 1 7" is one block, three nodes, numbered 1 to 7. The
// $ElementData section is the one data block counted further down.
const char VERSION_41[] = "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Entities\n0 0 1 0\n1 0 0 0 1 1 0 0 0\n$EndEntities\n"
                          "$Nodes\n1 3 1 7\n2 1 0 3\n1\n7\n3\n0 0 0\n1 0 0\n0 1 0\n$EndNodes\n"
                          "$Elements\n1 2 0 4\n2 1 2 2\n4 1 7 3\n0 1 7 3\n$EndElements\n"
                          "$ElementData\n1\n\"element set A\"\n1\n0\n3\n0\n1\n1\n4 1\n$EndElementData\n";

TEST(MeshText, TheNumbersOfEachVersion) {
  for (const char* text : {VERSION_2, VERSION_40, VERSION_41}) {
    SCOPED_TRACE(text);
    zorK_MeshText::Numbers n;
    ASSERT_TRUE(zorK_MeshText::readMshNumbers(text, std::strlen(text), true, n));
    EXPECT_EQ(n.nodes, (Numbers{1, 7, 3}));
    EXPECT_EQ(n.elements, (Numbers{4, 0}));
    EXPECT_EQ(n.declaredNodes, 3u);
    EXPECT_EQ(n.declaredElements, 2u);
  }
  // Headers only: version 4.1 has the smallest numbers in them.
  zorK_MeshText::Numbers headers;
  // Both start at 9, which neither header holds, so a value the call leaves unset fails the
  // checks.
  std::uint64_t smallestNode = 9, smallestElement = 9;
  // The size leaves out the literal's terminating zero, as strlen does above. With false, the
  // smallest numbers are still given, 1 from "1 3 1 7" and 0 from "1 2 0 4", while the node list
  // stays empty.
  ASSERT_TRUE(zorK_MeshText::readMshNumbers(VERSION_41, sizeof VERSION_41 - 1, false, headers, &smallestNode,
                                            &smallestElement));
  EXPECT_EQ(smallestNode, 1u);
  EXPECT_EQ(smallestElement, 0u);
  EXPECT_TRUE(headers.nodes.empty());
  // What this does not read: a binary file, another format, a file cut inside its nodes.
  const std::string binary = "$MeshFormat\n4.1 1 8\n\x01\x00\x00\x00\n$EndMeshFormat\n";
  // Keeps the lines of nodes 1 and 7 and drops that of node 3, so the section declares three nodes
  // and holds two.
  const std::string cut = std::string(VERSION_2).substr(0, std::string(VERSION_2).find("3 0 1 0"));
  for (const std::string& text : {binary, std::string("solid x\nendsolid x\n"), cut}) {
    zorK_MeshText::Numbers n;
    EXPECT_FALSE(zorK_MeshText::readMshNumbers(text.data(), text.size(), true, n)) << text;
  }
}

TEST(MeshText, WhatTheReadingLeftOfTheNumbers) {
  // Each case sets the numbers in the file against those Gmsh holds after reading. Order alone is
  // no change, as the first case shows. An element 0 is matched with a number only the reading
  // has: {0, 0, 5} read as {1, 2, 5} gives 1 and 2, and the repeated 0 is not reported as a
  // duplicate. A long list names five numbers and counts the rest: seven left out are "1, 2, 3, 4,
  // 5 and 2 more".
  const struct {
    int major;
    Numbers fileNodes, fileElements, readNodes, readElements;
    std::vector<std::string> changes;
  } cases[] = {
      {4, {1, 2, 3}, {1, 2}, {3, 2, 1}, {2, 1}, {}},
      {2, {1, 2, 3, 3}, {1}, {1, 2, 3}, {1}, {"1 node number is given more than once, and Gmsh keeps one place of each (the last): 3"}},
      {2,
       {1, 2, 3, 9, 12},
       {1},
       {1, 2, 3},
       {1},
       {"2 nodes are left out: 9, 12 (Gmsh keeps no node of a version 2 file that no element uses)"}},
      {4, {1}, {0, 5}, {1}, {1, 5}, {"element 0 is numbered 1 (Gmsh numbers elements from 1)"}},
      {4, {1}, {0, 0, 5}, {1}, {1, 2, 5}, {"2 elements numbered 0 are numbered 1, 2 (Gmsh numbers elements from 1)"}},
      {2, {1}, {5, 5, 7}, {1}, {5, 7}, {"1 element number is given more than once, and Gmsh keeps fewer elements of it: 5"}},
      {4, {1}, {1, 2, 3, 4, 5, 6, 7}, {1}, {}, {"7 elements are left out: 1, 2, 3, 4, 5 and 2 more"}},
  };
  for (const auto& c : cases) {
    zorK_MeshText::Numbers file;
    // The version matters to the wording: the reason given for left-out nodes holds for version 2
    // files.
    file.major = c.major;
    file.nodes = c.fileNodes;
    file.elements = c.fileElements;
    EXPECT_EQ(zorK_MeshText::changesByReader(file, c.readNodes, c.readElements), c.changes);
  }
}

// Each section stands between two lines of -1: 2411 holds the nodes, 2412 the elements. Element
// 99, a beam, has an extra line of three zeros before its nodes and element 17 has none, so a
// counter that took a fixed number of lines for each element would lose its place. Nodes 9 and 12
// are named but not defined, which must not stop the count.
const char WRITTEN_UNV[] = "    -1\n  2411\n         3         1         1        11\n   0.0D+00   0.0D+00   0.0D+00\n"
                           "         7         1         1        11\n   1.0D+00   0.0D+00   0.0D+00\n    -1\n"
                           "    -1\n  2412\n        99        21         1         0         7         2\n"
                           "         0         0         0\n         3         7\n"
                           "        17        94         1         0         7         4\n         3         7         9        12\n"
                           "    -1\n";

// A written file is whole when every section it begins ends; cut anywhere, it is not, or its
// counts are not the whole file's.
TEST(MeshText, AWrittenFileIsWholeOrCutShort) {
  const struct {
    const char* text;
    // Both counters have this signature, so one loop can test either format.
    bool (*count)(const char*, std::size_t, zorK_MeshText::Written&);
    std::uint64_t nodes, elements, blocks;
  } files[] = {
      {VERSION_41, zorK_MeshText::countWrittenMsh, 3, 2, 1},
      {WRITTEN_UNV, zorK_MeshText::countWrittenUnv, 2, 2, 0},
  };
  for (const auto& f : files) {
    const std::string text = f.text;
    zorK_MeshText::Written whole;
    ASSERT_TRUE(f.count(text.data(), text.size(), whole)) << text;
    EXPECT_TRUE(whole.whole);
    EXPECT_EQ(whole.nodes, f.nodes);
    EXPECT_EQ(whole.elements, f.elements);
    EXPECT_EQ(whole.dataBlocks, f.blocks);
    // Tries every shorter length but zero. The last one lacks only the final newline, and even
    // that must be told from the whole file.
    for (std::size_t size = 1; size < text.size(); ++size) {
      zorK_MeshText::Written cut;
      const bool known = f.count(text.data(), size, cut);
      // A cut between sections can look whole, since all it began has ended. VERSION_41 cut right
      // after $EndElements still has 3 nodes and 2 elements, and only its 0 data blocks instead of
      // 1 give it away.
      const bool sameCounts = cut.nodes == f.nodes && cut.elements == f.elements && cut.dataBlocks == f.blocks;
      EXPECT_FALSE(known && cut.whole && sameCounts) << "cut at " << size << ":\n" << text.substr(0, size);
    }
  }
}

// Every version and encoding a save writes, as Gmsh writes it (a mesh, and a view after it):
// counted whole, and not whole or not with the same counts wherever it is cut.
TEST(MeshText, EveryMshVersionASaveWritesIsCountedWholeOrCutShort) {
  // Comes first because the Gmsh calls below need an initialised library.
  zorK_GmshSession::ensure();
  // A writable array, since mkdtemp puts the folder's real name in place of the X's.
  char folder[] = "/tmp/zor-meshtext-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  gmsh::clear();
  gmsh::model::add("square");
  const int surface = gmsh::model::addDiscreteEntity(2);
  gmsh::model::mesh::addNodes(2, surface, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 1, 0, 1, 1, 0, 2, 1, 0});
  // Type 3 is the four-node quadrangle, so the eight node numbers make two elements, 7 and 9,
  // which share the edge from 2 to 5.
  gmsh::model::mesh::addElementsByType(surface, 3, {7, 9}, {1, 2, 5, 4, 2, 3, 6, 5});
  const int view = gmsh::view::add("node set Picked");
  gmsh::view::addHomogeneousModelData(view, 0, "square", "NodeData", {1, 3}, {1.0, 1.0}, 0.0, 1);
  gmsh::option::setNumber("Mesh.SaveAll", 1);
  // Keeps the view's export from writing the mesh again, which would put a second set of nodes and
  // elements into the file.
  gmsh::option::setNumber("PostProcessing.SaveMesh", 0);
  const struct {
    double version;
    bool binary;
  } versions[] = {{2.2, false}, {2.2, true}, {4.0, false}, {4.1, false}, {4.1, true}};
  for (const auto& v : versions) {
    SCOPED_TRACE(std::to_string(v.version) + (v.binary ? " binary" : " ASCII"));
    gmsh::option::setNumber("Mesh.MshFileVersion", v.version);
    gmsh::option::setNumber("Mesh.Binary", v.binary ? 1 : 0);
    const std::string path = std::string(folder) + "/square.msh";
    std::remove(path.c_str());
    gmsh::write(path);
    // The true appends, so the view has to follow the mesh: gmsh::write starts the file anew.
    gmsh::view::write(view, path, true);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    zorK_MeshText::Written whole;
    ASSERT_TRUE(zorK_MeshText::countWrittenMsh(text.data(), text.size(), whole));
    EXPECT_TRUE(whole.whole);
    EXPECT_EQ(whole.nodes, 6u);
    EXPECT_EQ(whole.elements, 2u);
    EXPECT_EQ(whole.dataBlocks, 1u);
    for (std::size_t size = 1; size < text.size(); ++size) {
      zorK_MeshText::Written cut;
      const bool known = zorK_MeshText::countWrittenMsh(text.data(), size, cut);
      EXPECT_FALSE(known && cut.whole && cut.nodes == 6 && cut.elements == 2 && cut.dataBlocks == 1)
          << "cut at " << size;
    }
    // rmdir takes only an empty folder, so the file has to go first.
    std::remove(path.c_str());
  }
  gmsh::clear();
  ::rmdir(folder);
}
}  // namespace
