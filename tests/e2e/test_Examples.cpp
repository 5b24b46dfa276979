// Every example script, played by zorhost on an X server of its own, gives the traffic log
// committed beside it, and each of its snap actions the picture in docs/ of that name, pixel
// for pixel. With --bless the run's log and pictures are written over the committed ones
// (--bless-docs: the pictures alone).
#include "ZorhostRun.h"

#include <fx.h>
#include <FXPNGImage.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Looks at the first two words of each line: snap main.png gives main.png, while a comment line
// such as # snap main.png has # as its verb and is passed over.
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

// A PNG's pixels, or width 0 when the data is no PNG.
struct Picture {
  FXint width = 0, height = 0;
  std::vector<FXColor> pixels;
};

Picture decode(const std::string& data) {
  Picture picture;
  FXMemoryStream stream;
  stream.open(FXStreamLoad, data.size(), reinterpret_cast<FXuchar*>(const_cast<char*>(data.data())));
  // fxloadPNG allocates the pixels, so they are copied into the vector and then released with
  // FXFREE, which also accepts a null pointer.
  FXColor* pixels = nullptr;
  FXint w = 0, h = 0;
  if (!data.empty() && fxloadPNG(stream, pixels, w, h) && pixels) {
    picture.width = w;
    picture.height = h;
    picture.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h);
  }
  FXFREE(&pixels);
  stream.close();
  return picture;
}

// "" when the pictures have the same size and pixels, else how they differ.
std::string pixelDifference(const Picture& made, const Picture& committed) {
  // A width of 0 is how decode reports data it could not read. Ruling it out first also keeps the
  // divisions by made.width below from dividing by zero.
  if (made.width == 0) return "no PNG picture was made";
  if (committed.width == 0) return "the committed picture is missing or no PNG";
  if (made.width != committed.width || made.height != committed.height)
    return "made " + std::to_string(made.width) + "x" + std::to_string(made.height) + ", committed " +
           std::to_string(committed.width) + "x" + std::to_string(committed.height);
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < made.pixels.size(); ++i)
    if (made.pixels[i] != committed.pixels[i] && differing++ == 0) first = i;
  if (differing == 0) return std::string();
  // The index runs row by row: in a picture 100 wide, first = 307 is column 7 of row 3.
  return std::to_string(differing) + " of " + std::to_string(made.pixels.size()) + " pixels differ, the first at (" +
         std::to_string(first % made.width) + ", " + std::to_string(first / made.width) + ")";
}

// gtest takes only letters, digits and underscores in a parameter's name, so tip-01 becomes
// tip_01. Names must also stay distinct, so two examples may not differ in punctuation alone.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!isalnum((unsigned char)c)) c = '_';
  return name;
}

class Example : public ::testing::TestWithParam<std::string> {};

TEST_P(Example, PlaysToItsCommittedLogAndPictures) {
  const std::string name = GetParam();
  const std::string expected = readFile(examplePath(name, ".log"));
  if (!blessingLogs()) {
    ASSERT_FALSE(expected.empty()) << "examples/" << name << ".log is missing or empty";
  }
  const std::string dir = freshWorkDir("example-" + name);
  const std::string log = dir + "/traffic.log";

  PrivateDisplay display;
  ASSERT_NE(display.name(), "") << "Xvfb did not start";
  ZorhostRun run =
      ZorhostRun::start({"--play", examplePath(name, ".zor"), "--log", log, "--snapshots", dir}, display.name());

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  if (blessingLogs()) {
    writeFile(examplePath(name, ".log"), readFile(log));
  } else {
    EXPECT_EQ(readFile(log), expected) << "the traffic log of examples/" << name
                                       << ".zor (test_e2e --bless writes it over the committed one)";
  }
  // The script itself says which pictures to expect; zorhost was told to put them into dir by
  // --snapshots.
  for (const std::string& picture : snapNames(readFile(examplePath(name, ".zor")))) {
    const std::string made = readFile(dir + "/" + picture);
    // Checked before blessing, so data that is no PNG does not replace a picture in docs/.
    ASSERT_GT(decode(made).width, 0) << picture << " is no PNG picture";
    if (blessingDocs()) {
      writeFile(docsPath(picture), made);
      continue;
    }
    EXPECT_EQ(pixelDifference(decode(made), decode(readFile(docsPath(picture)))), "")
        << "docs/" << picture << " is not what examples/" << name << ".zor shows now (made: " << dir << "/" << picture
        << "; scripts/docs writes the pictures again)";
  }
}

// The folder is listed when the tests are registered, so a new .zor file becomes a test without a
// change here; it needs its .log, or a --bless run to write it.
INSTANTIATE_TEST_SUITE_P(Examples, Example, ::testing::ValuesIn(exampleNames()), testName);

// The comparison itself: a picture equals itself; a changed pixel or size is found.
TEST(PictureComparison, FindsAChangedPixelAndAChangedSize) {
  const Picture picture = decode(readFile(docsPath("tip-01.png")));
  ASSERT_GT(picture.width, 10);
  EXPECT_EQ(pixelDifference(picture, picture), "");
  Picture changed = picture;
  // Row 3, column 7. The exclusive or flips one bit, so the pixel differs whatever colour it had.
  changed.pixels[static_cast<size_t>(picture.width) * 3 + 7] ^= 0x00010000;
  EXPECT_EQ(pixelDifference(changed, picture),
            "1 of " + std::to_string(picture.pixels.size()) + " pixels differ, the first at (7, 3)");
  Picture smaller = picture;
  smaller.height -= 1;
  // Keeps the number of pixels equal to width times height after the last row is dropped; the size
  // check answers before pixels are compared.
  smaller.pixels.resize(static_cast<size_t>(smaller.width) * smaller.height);
  EXPECT_NE(pixelDifference(smaller, picture).find("committed"), std::string::npos);
  EXPECT_EQ(pixelDifference(Picture(), picture), "no PNG picture was made");
}

TEST(Snapshot, WritesAPictureOfTheMainWindowAndExits) {
  const std::string dir = freshWorkDir("snapshot");
  // No display is given, so this run uses the DISPLAY of the environment, unlike the examples
  // above.
  ZorhostRun run = ZorhostRun::start({"--snapshot", dir + "/main.png", "--log", dir + "/traffic.log"});
  ASSERT_EQ(run.status, 0) << run.err;
  Picture main = decode(readFile(dir + "/main.png"));
  EXPECT_GE(main.width, 600) << "the main window's picture";
  EXPECT_GE(main.height, 400) << "the main window's picture";
  EXPECT_EQ(readFile(dir + "/traffic.log"), "") << "opening the window sends nothing to the kernel";
}

}  // namespace
