// The host's value types: tuples, strings, the formatter, real comparison, display types.
#include "toolkit/KUIText.h"
#include "values/atr_String.h"
#include "values/gsl_RealEqual.h"
#include "values/nex_Exception.h"
#include "values/omu_PrimTuple.h"
#include "values/omu_PrimType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PrimTuple, ReadsBackWhatWasPutInOrderAndEveryReaderStartsAtTheBeginning) {
  omu_PrimTuple t('(', 4);
  t.Put(7);
  t.Put(2.5);
  t.Put(true);
  t.Put("Corners");
  EXPECT_EQ(t.Length(), 4);
  // The second pass works only because Begin moves the reader back to the first value; without
  // that, its first Get would already be past the end. The Gets have to follow the order of the
  // Puts, type by type.
  for (int pass = 0; pass < 2; ++pass) {
    int i = 0;
    double d = 0;
    bool b = false;
    cow_String s;
    t.Begin("(");
    t.Get(i);
    t.Get(d);
    t.Get(b);
    t.Get(s);
    t.End("");
    EXPECT_EQ(i, 7);
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_TRUE(b);
    EXPECT_EQ(s.Str(), "Corners");
  }
  EXPECT_EQ(t.ToText(), "(7, 2.5, true, \"Corners\")");
}

TEST(PrimTuple, CopiesAreIndependentValues) {
  omu_PrimTuple a;
  a.Put(1);
  omu_PrimTuple b = a;
  // Put after the copy: if the two tuples shared their values, a would have two as well.
  b.Put(2);
  int first = 0;
  a.Begin();
  a.Get(first);  // a's reader moves, b's does not
  EXPECT_EQ(a.Length(), 1);
  EXPECT_EQ(b.Length(), 2);
  b.Begin();
  int x = 0;
  b.Get(x);
  EXPECT_EQ(x, 1);
}

TEST(PrimTuple, ShortOrMistypedTuplesThrowSayingWhatWasExpected) {
  struct Case {
    const char* what;
    std::function<void(const omu_PrimTuple&)> read;
    const char* message;
  };
  // One tuple serves every row. Positions in the messages count from 1, so the third Get on two
  // values complains about position 3.
  omu_PrimTuple t;
  t.Put(1);
  t.Put("text");
  const Case cases[] = {
      {"past the end", [](const omu_PrimTuple& x) { int a; cow_String s; x.Get(a); x.Get(s); x.Get(a); },
       "expected an integer at position 3, but the tuple has only 2 values"},
      {"string as real", [](const omu_PrimTuple& x) { int a; double d; x.Get(a); x.Get(d); },
       "expected a real at position 2, found a string"},
      {"integer as boolean", [](const omu_PrimTuple& x) { bool b; x.Get(b); }, "expected a boolean at position 1, found an integer"},
      {"integer as string", [](const omu_PrimTuple& x) { cow_String s; x.Get(s); }, "expected a string at position 1, found an integer"},
  };
  for (const Case& c : cases) {
    // A row leaves the reader wherever its failed Get stopped, so each row has to start from the
    // beginning again.
    t.Begin();
    try {
      c.read(t);
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const nex_Exception& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.what << ": " << e.Message();
    }
  }
  omu_PrimTuple empty;
  int v = 0;
  EXPECT_THROW(empty.Get(v), nex_Exception);
}

TEST(PrimTuple, AnIntegerReadsAsAReal) {
  omu_PrimTuple t;
  t.Put(3);
  double d = 0;
  // The conversion goes one way only: an integer widens to a real, while a string read as a real
  // or an integer read as a boolean throws.
  t.Begin();
  t.Get(d);
  EXPECT_EQ(d, 3.0);
}

TEST(Formatter, FormatsLikePrintfAndKeepsUserTextAsAnArgument) {
  EXPECT_EQ(atr_String::Format("%s-%d", "Layer", 3).Str(), "Layer-3");
  // Text with percent signs comes through unchanged when it is an argument; as the format itself
  // it would be interpreted. The 1000-character text below checks that long results are not cut.
  EXPECT_EQ(atr_String::Format("%s", "100% %s %n").Str(), "100% %s %n");
  std::string longText(1000, 'x');
  EXPECT_EQ(atr_String::Format("<%s>", longText.c_str()).Str(), "<" + longText + ">");
  EXPECT_EQ(atr_String::Format("%s", longText.c_str()).Str(), longText);
  EXPECT_EQ(atr_String::Format("%s", "").Str(), "");
}

TEST(RealEqual, ComparesWithinAnAbsoluteTolerance) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double a, b, tol; bool equal; } cases[] = {
      {1.0, 1.0, 0.0, true},  {1.0, 1.0 + 1e-9, 1e-6, true}, {1.0, 1.1, 1e-6, false},
      {-2.0, 2.0, 4.0, true}, {inf, inf, 0.0, true},         {NAN, NAN, 1.0, false},
  };
  // The tolerance is inclusive: -2 and 2 differ by exactly 4 and count as equal with tolerance 4.
  // Equal infinities need more than a subtraction, because inf - inf is NaN, and NaN equals
  // nothing, not even itself.
  for (const Case& c : cases) EXPECT_EQ(gsl_RealEqual(c.a, c.b, c.tol), c.equal) << c.a << " " << c.b;
}

TEST(DisplayType, TextsConvertToTheirNumbersAndAnythingElseToNone) {
  struct Case { const char* text; int type; } cases[] = {
      {"Part", 1}, {"Assembly", 2}, {"Sketch", 3}, {"Results", 4}, {"Plot", 5}, {"None", 0}, {"part", 0}, {"", 0},
  };
  // The match is exact and minds the case, so "part" gives 0. That is also the number of "None",
  // so the result does not tell an unknown text from that one.
  for (const Case& c : cases) EXPECT_EQ(omu_PrimType::ConverStringToType(c.text), c.type) << c.text;
}

TEST(LabelText, DropsTheTranslationContextAndKeepsMnemonicAndTooltip) {
  struct Case { const char* raw; const char* shown; } cases[] = {
      {"Create\\@general", "Create"},
      {"Node\\@FE mesh", "Node"},
      {"&Edit...", "&Edit..."},
      {"\tEdit Mesh", "\tEdit Mesh"},
      {"Min\\@ctx\tTip", "Min\tTip"},
      {"a\\b", "a\\b"},
      {"a\\", "a\\"},
      {"x\\@", "x"},
      {"\\@only context", ""},
      {"One\\@c1\tTwo\\@c2", "One\tTwo"},
      {"", ""},
  };
  // The context runs from a backslash followed by @ up to the next tab or the end, and each
  // tab-separated part loses its own: "Min\@ctx", tab, "Tip" becomes "Min", tab, "Tip". A
  // backslash without the @ is ordinary text and stays.
  for (const Case& c : cases) EXPECT_STREQ(KUIText::display(c.raw).text(), c.shown) << c.raw;
}

}  // namespace
