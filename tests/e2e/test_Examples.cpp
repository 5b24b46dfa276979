// Every example script, played by zorhost, gives the traffic log committed beside it and
// writes a PNG picture for each of its snap actions.
#include "ZorhostRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> snapNames(const std::string& script) {
  std::vector<std::string> names;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string verb, name;
    if (words >> verb >> name && verb == "snap") names.push_back(name);
  }
  return names;
}

// Width and height from a PNG's header, or 0 x 0 when the file is no PNG.
std::pair<unsigned, unsigned> pngSize(const std::string& data) {
  static const std::string signature("\x89PNG\r\n\x1a\n", 8);
  if (data.size() < 24 || data.compare(0, 8, signature) != 0 || data.compare(12, 4, "IHDR") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    return (unsigned)(unsigned char)data[at] << 24 | (unsigned)(unsigned char)data[at + 1] << 16 |
           (unsigned)(unsigned char)data[at + 2] << 8 | (unsigned)(unsigned char)data[at + 3];
  };
  return {be32(16), be32(20)};
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!isalnum((unsigned char)c)) c = '_';
  return name;
}

class Example : public ::testing::TestWithParam<std::string> {};

TEST_P(Example, PlaysToItsCommittedLogAndWritesItsPictures) {
  const std::string name = GetParam();
  const std::string expected = readFile(examplePath(name, ".log"));
  ASSERT_FALSE(expected.empty()) << "examples/" << name << ".log is missing or empty";
  const std::string dir = freshWorkDir("example-" + name);
  const std::string log = dir + "/traffic.log";

  ZorhostRun run = ZorhostRun::start({"--play", examplePath(name, ".zor"), "--log", log, "--snapshots", dir});

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(log), expected) << "the traffic log of examples/" << name << ".zor";
  for (const std::string& picture : snapNames(readFile(examplePath(name, ".zor")))) {
    std::pair<unsigned, unsigned> size = pngSize(readFile(dir + "/" + picture));
    EXPECT_GT(size.first, 0u) << picture << " is no PNG picture";
    EXPECT_GT(size.second, 0u) << picture << " is no PNG picture";
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, Example, ::testing::ValuesIn(exampleNames()), testName);

TEST(Snapshot, WritesAPictureOfTheMainWindowAndExits) {
  const std::string dir = freshWorkDir("snapshot");
  ZorhostRun run = ZorhostRun::start({"--snapshot", dir + "/main.png", "--log", dir + "/traffic.log"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::pair<unsigned, unsigned> size = pngSize(readFile(dir + "/main.png"));
  EXPECT_GE(size.first, 600u) << "the main window's picture";
  EXPECT_GE(size.second, 400u) << "the main window's picture";
  EXPECT_EQ(readFile(dir + "/traffic.log"), "") << "opening the window sends nothing to the kernel";
}

}  // namespace
