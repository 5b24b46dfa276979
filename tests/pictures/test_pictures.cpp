// The XPM arrays are read the way FXXPMIcon reads them: a header line
// "width height colours chars-per-pixel", the colour lines, then one string
// per pixel row.
#include "elemtip/edtG_TipPictures.h"
#include "elemtip/edtG_ToolboxIcon.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reading stops at the first number that fails, so the fields after it keep their -1.
struct ParsedXpm {
  std::string header;
  int width = -1;
  int height = -1;
  int colourCount = -1;
  int charsPerPixel = -1;
  std::vector<std::string> colourLines;
  std::vector<std::string> rows;
};

// The header's counts decide how many strings are read, so the array must hold 1 + colours +
// height of them. For a 24 x 24 icon with 6 colours that is 31, and the rows start at index 7.
ParsedXpm parseXpm(const char* const* xpm) {
  ParsedXpm p;
  p.header = xpm[0];
  std::istringstream in(p.header);
  in >> p.width >> p.height >> p.colourCount >> p.charsPerPixel;
  // Returning without rows keeps a bad header from steering reads through the array; the row count
  // check in expectShape then reports it.
  if (!in || p.colourCount < 0 || p.height < 0)
    return p;
  for (int i = 0; i < p.colourCount; ++i)
    p.colourLines.push_back(xpm[1 + i]);
  for (int i = 0; i < p.height; ++i)
    p.rows.push_back(xpm[1 + p.colourCount + i]);
  return p;
}

// Treats each character as one pixel, which holds only for one character per pixel, as expectShape
// checks.
std::set<char> pixelsUsed(const ParsedXpm& p) {
  std::set<char> used;
  for (const std::string& row : p.rows)
    used.insert(row.begin(), row.end());
  return used;
}

// Checks the header, the colour table and the size of every row string.
void expectShape(const ParsedXpm& p, int width, int height, const std::vector<std::string>& colourLines) {
  // Compares the text as well as the numbers, because stream reading would accept extra spaces or
  // further fields.
  EXPECT_EQ(p.header, std::to_string(width) + " " + std::to_string(height) + " " +
                          std::to_string(colourLines.size()) + " 1");
  EXPECT_EQ(p.width, width);
  EXPECT_EQ(p.height, height);
  EXPECT_EQ(p.charsPerPixel, 1);
  EXPECT_EQ(p.colourLines, colourLines);
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_EQ(static_cast<int>(p.rows.size()), height);
  for (int y = 0; y < height; ++y)
    EXPECT_EQ(static_cast<int>(p.rows[static_cast<std::size_t>(y)].size()), width) << "row " << y;
}

struct TipCase {
  int n;
  const char* const* xpm;
  int width;
  int height;
};

// The number n is what the accessor takes. Pictures 1 and 5 have the same size, so a mix-up
// between them would not show in the size checks.
const TipCase kTips[] = {
    {1, edtG_tipPicture1, 175, 125},   {2, edtG_tipPicture2, 236, 100},   {3, edtG_tipPicture3, 186, 126},
    {4, edtG_tipPicture4, 189, 126},   {5, edtG_tipPicture5, 175, 125},   {6, edtG_tipPicture6, 175, 131},
    {7, edtG_tipPicture7, 208, 147},   {8, edtG_tipPicture8, 226, 159},   {9, edtG_tipPicture9, 220, 157},
    {10, edtG_tipPicture10, 225, 163}, {11, edtG_tipPicture11, 208, 168}, {12, edtG_tipPicture12, 275, 168},
};

// The first character of each entry is the pixel key: a space is ink, a dot is transparent. The
// order counts, since the tables are compared as vectors.
const std::vector<std::string> kTipColours = {"  c Gray0", ". c None"};

TEST(TipPictures, SizeRowsAndTwoColourTable) {
  for (const TipCase& tip : kTips) {
    SCOPED_TRACE("picture " + std::to_string(tip.n));
    const ParsedXpm p = parseXpm(tip.xpm);
    expectShape(p, tip.width, tip.height, kTipColours);
    // Equality works both ways: a stray key fails, and so does a picture with no ink at all.
    EXPECT_EQ(pixelsUsed(p), (std::set<char>{' ', '.'}));
  }
}

// A dot or number running into the edge of the picture is cut off there.
TEST(TipPictures, NothingDrawnOnTheBorder) {
  for (const TipCase& tip : kTips) {
    SCOPED_TRACE("picture " + std::to_string(tip.n));
    const ParsedXpm p = parseXpm(tip.xpm);
    ASSERT_EQ(static_cast<int>(p.rows.size()), tip.height);
    const std::string blank(static_cast<std::size_t>(tip.width), '.');
    EXPECT_EQ(p.rows.front(), blank);
    EXPECT_EQ(p.rows.back(), blank);
    for (int y = 0; y < tip.height; ++y) {
      const std::string& row = p.rows[static_cast<std::size_t>(y)];
      // Checked before front() and back(), which must not be called on an empty string.
      ASSERT_EQ(static_cast<int>(row.size()), tip.width);
      EXPECT_EQ(row.front(), '.') << "row " << y;
      EXPECT_EQ(row.back(), '.') << "row " << y;
    }
  }
}

TEST(TipPictures, EveryPictureDiffersFromTheOthers) {
  for (const TipCase& a : kTips) {
    for (const TipCase& b : kTips) {
      // Pictures of different size differ anyway; a.n < b.n takes each pair once.
      if (a.n < b.n && a.width == b.width && a.height == b.height) {
        EXPECT_NE(parseXpm(a.xpm).rows, parseXpm(b.xpm).rows) << "pictures " << a.n << " and " << b.n;
      }
    }
  }
}

TEST(TipPictures, AccessorGivesPictureByNumber) {
  // Compares addresses, not contents: the accessor must return the very array.
  for (const TipCase& tip : kTips)
    EXPECT_EQ(edtG_tipPictureXpm(tip.n), tip.xpm) << "picture " << tip.n;
}

TEST(TipPictures, AccessorRejectsNumbersOutOfRange) {
  // 0 and 13 lie just outside the valid 1 to 12; INT_MIN would overflow an n - 1 computed before
  // the range check.
  for (const int n : {0, 13, -1, 100, INT_MIN, INT_MAX})
    EXPECT_EQ(edtG_tipPictureXpm(n), nullptr) << "n = " << n;
}

TEST(ToolboxIcon, SizeRowsAndSixColourTable) {
  const ParsedXpm p = parseXpm(edtG_toolboxIconXpm);
  expectShape(p, 24, 24,
              {"  c Gray0", ". c Gray100", "$ c #3f3f3f", "= c #c51616", "- c #f3ec95", "X c None"});
}

TEST(ToolboxIcon, PaintsBlackRedYellowAndTransparentOnly) {
  const ParsedXpm p = parseXpm(edtG_toolboxIconXpm);
  // The colour table also defines '.' and '$', but no pixel may use them.
  EXPECT_EQ(pixelsUsed(p), (std::set<char>{' ', '=', '-', 'X'}));
}

} // namespace
