// zorhost on mesh files: Gmsh's first tutorial meshed at test time, opened, picked, moved
// and saved, and the saved file read by Gmsh itself; files that cannot be read.
#include "ZorhostRun.h"

#include <gmsh.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gmsh's tutorial t1 (a rectangle with a physical curve and a named physical surface),
// meshed in 2D into dir/t1.msh.
std::string tutorialMesh(const std::string& dir) {
  std::string geo = dir + "/t1.geo", msh = dir + "/t1.msh";
  std::string unzip = "gzip -dc " GMSH_TUTORIAL_DIR "/t1.geo.gz > '" + geo + "'";
  if (std::system(unzip.c_str()) != 0) return std::string();
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::open(geo);
  gmsh::model::mesh::generate(2);
  gmsh::write(msh);
  gmsh::finalize();
  return msh;
}

struct GmshRead {
  std::map<std::size_t, std::vector<double>> nodes;
  size_t elements = 0;
  std::set<std::string> views;
  std::set<std::string> groups;  // "DIMENSION NAME"
};

GmshRead readWithGmsh(const std::string& path) {
  GmshRead r;
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::open(path);
  std::vector<std::size_t> tags;
  std::vector<double> coord, parametric;
  gmsh::model::mesh::getNodes(tags, coord, parametric);
  for (size_t i = 0; i < tags.size(); ++i) r.nodes[tags[i]] = {coord[3 * i], coord[3 * i + 1], coord[3 * i + 2]};
  std::vector<int> types;
  std::vector<std::vector<std::size_t>> elementTags, elementNodes;
  gmsh::model::mesh::getElements(types, elementTags, elementNodes);
  for (const auto& t : elementTags) r.elements += t.size();
  std::vector<int> views;
  gmsh::view::getTags(views);
  for (int v : views) {
    std::string name;
    gmsh::option::getString("View[" + std::to_string(gmsh::view::getIndex(v)) + "].Name", name);
    r.views.insert(name);
  }
  gmsh::vectorpair groups;
  gmsh::model::getPhysicalGroups(groups);
  for (const auto& g : groups) {
    std::string name;
    gmsh::model::getPhysicalName(g.first, g.second, name);
    r.groups.insert(std::to_string(g.first) + " " + name);
  }
  gmsh::finalize();
  return r;
}

TEST(WorkbenchFiles, ATutorialMeshIsOpenedEditedAndSavedForGmsh) {
  const std::string dir = freshWorkDir("tutorial");
  const std::string mesh = tutorialMesh(dir);
  ASSERT_FALSE(mesh.empty()) << "Gmsh's tutorials (gmsh-doc) are not installed";
  GmshRead before = readWithGmsh(mesh);
  ASSERT_FALSE(before.nodes.empty());

  writeFile(dir + "/edit.zor",
            "select nodes 1-3\n"
            "move node 2 0.25 0 0\n"
            "save edited.msh\n");
  ZorhostRun run = ZorhostRun::start(
      {"--open", mesh, "--play", dir + "/edit.zor", "--log", dir + "/traffic.log", "--snapshots", dir});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string log = readFile(dir + "/traffic.log");
  EXPECT_EQ(log.rfind("open t1.msh: " + std::to_string(before.nodes.size()) + " nodes, " +
                          std::to_string(before.elements) + " elements\n",
                      0),
            0u)
      << log;
  EXPECT_NE(log.find("set nodes 1-3\n"), std::string::npos) << log;
  EXPECT_NE(log.find("save edited.msh\n"), std::string::npos) << log;

  GmshRead after = readWithGmsh(dir + "/edited.msh");
  ASSERT_EQ(after.nodes.size(), before.nodes.size());
  EXPECT_EQ(after.elements, before.elements);
  for (const auto& n : before.nodes) {
    std::vector<double> expected = n.second;
    if (n.first == 2) expected = {0.25, 0, 0};
    EXPECT_EQ(after.nodes.at(n.first), expected) << "node " << n.first;
  }
  // The tutorial's groups stay physical groups: the surface "My surface", and curve 5's, which
  // has no name and is saved under the one it was read by.
  EXPECT_EQ(after.groups, (std::set<std::string>{"2 My surface", "1 Group-1-5"}));
  EXPECT_TRUE(after.views.empty());
}

TEST(WorkbenchFiles, AFileThatCannotBeReadLeavesTheModelOpenBefore) {
  const std::string dir = freshWorkDir("unreadable");
  writeFile(dir + "/words.msh", "no mesh in here\n");
  // The sample models stay: node 5 of the plate moves as it does without a file.
  writeFile(dir + "/open-bad.zor",
            "open words.msh\n"
            "answer OK\n"
            "open missing.msh\n"
            "answer OK\n"
            "move node 5 6 8 0\n");
  ZorhostRun run = ZorhostRun::start({"--play", dir + "/open-bad.zor", "--log", dir + "/traffic.log"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string log = readFile(dir + "/traffic.log");
  EXPECT_NE(log.find("message error \"Cannot open " + dir + "/words.msh: "), std::string::npos) << log;
  EXPECT_NE(log.find("message error \"Cannot open " + dir + "/missing.msh: No such file or directory\""),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("\nopen "), std::string::npos) << log;
  EXPECT_NE(log.find("set node 5 of Plate to (6, 8, 0)\n"), std::string::npos) << log;

  // On the command line: a message naming the file and the reason, and exit status 1.
  ZorhostRun missing = ZorhostRun::start({"--open", dir + "/missing.msh", "--snapshot", dir + "/never.png"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "zorhost: Cannot open " + dir + "/missing.msh: No such file or directory\n");
}

// What the reading changed of a file is told once after the open, in a warning the log holds.
TEST(WorkbenchFiles, WhatTheReadingChangedIsInTheLog) {
  const std::string dir = freshWorkDir("changed");
  writeFile(dir + "/renumbered.msh", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n4\n1 0 0 0\n2 1 0 0\n3 0 1 0\n9 5 5 5\n"
                                     "$EndNodes\n$Elements\n1\n0 2 2 0 1 1 2 3\n$EndElements\n");
  writeFile(dir + "/open.zor", "open renumbered.msh\nanswer OK\n");
  ZorhostRun run = ZorhostRun::start({"--play", dir + "/open.zor", "--log", dir + "/traffic.log"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(dir + "/traffic.log"),
            "open renumbered.msh: 3 nodes, 1 elements\n"
            "message warning \"Opened renumbered.msh:\\n1 node is left out: 9 (Gmsh keeps no node of a version 2 file "
            "that no element uses).\\nElement 0 is numbered 1 (Gmsh numbers elements from 1).\"\n"
            "message answer OK\n");
}

// With Gmsh in a process of its own, the window notices at once that its display is gone
// while Gmsh works, and ends; Gmsh's worker ends with it. The worker waits on a named pipe that
// this test holds open for writing and never writes to.
TEST(WorkbenchFiles, TheLossOfTheDisplayWhileGmshWorksIsNoticedAtOnce) {
  const std::string dir = freshWorkDir("lost-display-gmsh");
  const std::string fifo = dir + "/pipe.geo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  writeFile(dir + "/waits.geo", "Point(1) = {0, 0, 0};\nInclude \"" + fifo + "\";\n");
  writeFile(dir + "/open.zor", "open waits.geo\n");
  PrivateDisplay display;
  ASSERT_NE(display.name(), "");
  ZorhostProcess zorhost({"--play", dir + "/open.zor"}, display.name());
  // Opened for writing once the worker opens it for reading: Gmsh is at work then.
  const int pipe = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(pipe, 0);
  display.kill();
  ZorhostRun run = zorhost.finish();
  EXPECT_EQ(run.signal, 0) << "zorhost did not end by itself";
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("zorhost: lost the display " + display.name()), std::string::npos) << run.err;
  // The worker has no display, but ends with the window: the pipe's reader goes.
  pollfd reader{pipe, 0, 0};
  ASSERT_EQ(poll(&reader, 1, -1), 1);
  EXPECT_TRUE(reader.revents & POLLERR);
  close(pipe);
}

}  // namespace
