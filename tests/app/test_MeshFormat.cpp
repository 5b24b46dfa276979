// The format of a mesh file from its header, and the format a save writes for the one the
// model was opened in.
#include "zorK_MeshFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {
zorK_MeshFormat msh(int major, int minor, bool binary) {
  zorK_MeshFormat f = zorK_MeshFormat::defaultMsh();
  f.major = major;
  f.minor = minor;
  f.binary = binary;
  return f;
}

TEST(MeshFormat, AMshHeaderTellsTheVersionAndEncoding) {
  const struct {
    std::string head;
    zorK_MeshFormat format;
  } cases[] = {
      {"$MeshFormat\n4.1 0 8\n$EndMeshFormat\n", msh(4, 1, false)},
      {std::string("$MeshFormat\n4.1 1 8\n\x01\0\0\0\n$EndMeshFormat\n", 36), msh(4, 1, true)},
      {"$MeshFormat\r\n2.2 0 8\r\n$EndMeshFormat\r\n", msh(2, 2, false)},
      {"$MeshFormat\n2.0 1 8\n", msh(2, 0, true)},
      {"$MeshFormat\n4 0 8\n", msh(4, 0, false)},  // Gmsh 4.0 wrote its version as a whole number
      {"$MeshFormat\n3 1 8\n", msh(3, 0, true)},
      {"$NOD\n2\n1 0 0 0\n", msh(1, 0, false)},
      // What cannot be read is taken as Gmsh's default.
      {"$MeshFormat\n4.1 7 8\n", msh(4, 1, false)},
      {"$MeshFormat\nfour 0 8\n", msh(4, 1, false)},
      {"$MeshFormat", msh(4, 1, false)},
      {"", msh(4, 1, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    const zorK_MeshFormat f = zorK_MeshFormat::ofMshHeader(c.head.data(), c.head.size());
    EXPECT_EQ(f.name(), c.format.name());
    EXPECT_TRUE(f == c.format);
  }
}

// Save keeps the opened format where Gmsh writes it, and says what it changes where not;
// another extension takes its own default.
TEST(MeshFormat, ASaveWritesTheOpenedFormatOrSaysWhatChanges) {
  zorK_MeshFormat unv = zorK_MeshFormat::unv(), geo;
  geo.extension = ".geo";
  const struct {
    zorK_MeshFormat opened;
    const char* path;
    std::string written;
    std::string change;
  } cases[] = {
      {msh(4, 1, true), "a.msh", "msh 4.1 binary", ""},
      {msh(4, 1, false), "/d/a.msh", "msh 4.1 ASCII", ""},
      // Gmsh 4.8 numbers the nodes and elements of a version 2 file it writes 1, 2, 3, ...
      {msh(2, 2, true), "a.msh", "msh 4.1 binary",
       "Gmsh writes msh 2 files with node and element numbers of its own: it is saved as msh 4.1 binary"},
      {msh(2, 0, false), "a.msh", "msh 4.1 ASCII",
       "Gmsh writes msh 2 files with node and element numbers of its own: it is saved as msh 4.1 ASCII"},
      {msh(4, 0, false), "a.msh", "msh 4.0 ASCII", ""},
      {msh(4, 0, true), "a.msh", "msh 4.1 binary",
       "Gmsh writes no binary msh 4.0 file: it is saved as msh 4.1 binary"},
      {msh(3, 0, true), "a.msh", "msh 4.1 binary", "msh 3 files are saved in the version that replaced it: it is saved as msh 4.1 binary"},
      {msh(1, 0, false), "a.msh", "msh 4.1 ASCII",
       "a msh 1 file holds no names of groups and no sets: it is saved as msh 4.1 ASCII"},
      {msh(4, 2, false), "a.msh", "msh 4.1 ASCII", "Gmsh writes no msh 4.2 ASCII file: it is saved as msh 4.1 ASCII"},
      {unv, "a.msh", "msh 4.1 ASCII", ""},
      {geo, "a.msh", "msh 4.1 ASCII", ""},
      {msh(2, 2, true), "a.unv", "unv", ""},
      {msh(2, 2, true), "a.vtk", "vtk", ""},
      {msh(4, 1, true), "a", "no format", ""},
      {msh(4, 1, true), "dir.v2/a", "no format", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened.name() + " saved as " + c.path);
    std::string change = "left over";
    const zorK_MeshFormat f = zorK_MeshFormat::forSaving(c.path, c.opened, &change);
    EXPECT_EQ(f.name(), c.written);
    EXPECT_EQ(change, c.change);
  }
}
}  // namespace
