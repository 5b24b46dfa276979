// The traffic log's lines and its sinks.
#include "zorC_TrafficLog.h"

#include "values/omu_PrimTuple.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

typedef zorC_TrafficLog T;

// The flags change the wording, not the kind of line: false adds (local mode) to a start line, and
// a note that there is no such form to an activate or data line. An empty second name in startLine
// drops the word on as well, as in start edtK_Orphan.
TEST(TrafficLog, FormatsEveryKindOfLine) {
  struct Case {
    std::string line;
    const char* expected;
  } cases[] = {
      {T::startLine("edtK_CreateElement", "Mesh Editor", true), "start edtK_CreateElement on Mesh Editor"},
      {T::startLine("mrfG_MeshRefinerForm", "Mesh Refiner", false),
       "start mrfG_MeshRefinerForm on Mesh Refiner (local mode)"},
      {T::startLine("edtK_Orphan", "", true), "start edtK_Orphan"},
      {T::endLine("edtK_DeleteNode"), "end edtK_DeleteNode"},
      {T::activateLine("edtG_CreateElemTipForm5", true), "activate edtG_CreateElemTipForm5"},
      {T::activateLine("edtG_NoForm", false), "activate edtG_NoForm (no such form)"},
      {T::dataLine("edtG_EditNodesForm", true, "(0, 3)"), "data edtG_EditNodesForm (0, 3)"},
      {T::dataLine("edtG_NoForm", false, "(1)"), "data edtG_NoForm (no such procedure form) (1)"},
      {T::laterDataLine("edtG_OffsetMeshForm", true, "(true, false, false)"),
       "later data edtG_OffsetMeshForm (true, false, false)"},
      {T::laterDataLine("edtG_NoForm", false, "(1)"), "later data edtG_NoForm (no such procedure form) (1)"},
      {T::replyLine("edtG_OffsetMeshForm", 61, "(7)"), "reply edtG_OffsetMeshForm 61 (7)"},
      {T::cancelLine("edtK_CreateElement"), "cancel edtK_CreateElement"},
      {T::messageLine("error", "The total thickness must be specified."),
       "message error \"The total thickness must be specified.\""},
      {T::messageLine("warning", "\"A\" exists.\nGo on?\tYes"), "message warning \"\\\"A\\\" exists.\\nGo on?\\tYes\""},
      {T::messageLine("error", "back\\slash"), "message error \"back\\\\slash\""},
      {T::answerLine("No"), "message answer No"},
      {T::settingLine("display", "Assembly"), "set display Assembly"},
      {T::unknownProcedureLine("edtK_Foo"), "unknown procedure edtK_Foo"},
      {T::refusedReplyLine("edtG_EditNodesForm", 57),
       "refused reply edtG_EditNodesForm 57 (no procedure of this form runs)"},
      {T::refusedOnRequestLine("edtG_OffsetMeshForm", 57),
       "refused reply edtG_OffsetMeshForm 57 (the kernel refuses it on request)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

// What the log pane shows: a message's text as its dialog showed it, every other line as it is.
TEST(TrafficLog, AMessageLineReadsAsItsDialogShowedIt) {
  // readableLine undoes the escapes messageLine writes. A backslash and an n in the text go into
  // the line as \\n, and the doubled backslash has to be read as a pair, or the n would turn into
  // a line break. A line that is not well formed up to its closing quote is left whole: a missing
  // or escaped closing quote, a bare quote inside or an unknown escape such as \q changes nothing.
  struct Case {
    std::string line;
    const char* shown;
  } cases[] = {
      {T::messageLine("warning", "Two lines\nand \"As is\"."), "message warning \"Two lines\nand \"As is\".\""},
      {T::messageLine("error", "a\tb \\n stays a backslash and an n"), "message error \"a\tb \\n stays a backslash and an n\""},
      {T::messageLine("warning", "\n\n"), "message warning \"\n\n\""},
      {T::messageLine("error", ""), "message error \"\""},
      {T::messageLine("error", "\"\\\""), "message error \"\"\\\"\""},
      // Lines that are not messageLine's stay as they are.
      {T::answerLine("Go Back"), "message answer Go Back"},
      {T::replyLine("edtG_OffsetMeshForm", 57, "(0, \"a\\nb\")"), "reply edtG_OffsetMeshForm 57 (0, \"a\\nb\")"},
      {T::settingLine("model", "Say\\n"), "set model Say\\n"},
      {"message warning \"cut \\n", "message warning \"cut \\n"},
      {"message warning \"closing quote escaped\\\"", "message warning \"closing quote escaped\\\""},
      {"message warning \"a \"bare\" quote\"", "message warning \"a \"bare\" quote\""},
      {"message warning \"unknown \\q escape\"", "message warning \"unknown \\q escape\""},
      {"message warning \"", "message warning \""},
      {"message  \"no kind\\n\"", "message  \"no kind\\n\""},
      {"messages warning \"a\\nb\"", "messages warning \"a\\nb\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(T::readableLine(c.line), c.shown);
  }
}

TEST(TrafficLog, HandsEveryLineToEverySinkInOrder) {
  T log;
  std::vector<std::string> first, second;
  // The sinks write into local vectors by reference, so the vectors have to last as long as lines
  // are added.
  log.addSink([&](const std::string& l) { first.push_back(l); });
  log.add("one");
  log.addSink([&](const std::string& l) { second.push_back(l); });
  log.add("two");
  log.addSink(T::Sink());  // an empty sink is not kept
  // Calling an empty std::function throws, so this add would fail if the sink above had been kept.
  log.add("three");
  EXPECT_EQ(first, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(second, (std::vector<std::string>{"two", "three"})) << "a sink hears what comes after it was added";
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"one", "two", "three"}));
}

// A line is one line whatever its words hold: control characters are written out, in every
// kind of line and in what the sinks hear.
TEST(TrafficLog, EveryLineWritesItsControlCharactersOut) {
  T log;
  std::vector<std::string> heard;
  log.addSink([&](const std::string& l) { heard.push_back(l); });
  // Newline and tab become \n and \t, the other control characters \x and two hexadecimal digits,
  // so a carriage return gives \x0d. The bytes of UTF-8 letters stay. A backslash is not doubled
  // by add, which lets the escapes messageLine already wrote pass through unchanged.
  struct Case {
    std::string added;
    const char* line;
  } cases[] = {
      {"open ring\nA.msh: 22 nodes, 33 elements", "open ring\\nA.msh: 22 nodes, 33 elements"},
      {"save a\tb\r.msh", "save a\\tb\\x0d.msh"},
      {T::settingLine("model", "Bell\a\x1b[2J\x7f"), "set model Bell\\x07\\x1b[2J\\x7f"},
      {T::messageLine("error", "Cannot read \"x\ny\r\"."), "message error \"Cannot read \\\"x\\ny\\x0d\\\".\""},
      {"caf\xC3\xA9 \\n stays", "caf\xC3\xA9 \\n stays"},
  };
  for (const Case& c : cases) {
    log.add(c.added);
    EXPECT_EQ(log.lines().back(), c.line);
    EXPECT_EQ(heard.back(), c.line);
    // Holds whatever a row expects, so a raw line break put into an expected text by mistake still
    // fails.
    EXPECT_EQ(heard.back().find_first_of("\n\r\t"), std::string::npos);
  }
}

// A tuple's strings are written as they stand, a long one (a 64 kB set name typed) cut as a
// message cuts a word: no data or reply line grows with what was typed.
TEST(TrafficLog, ALongStringInATupleIsCut) {
  const std::string y(65536, 'y');
  // The sizes count the string's own bytes, not its escaped text. The 200 backslashes stand for
  // 100, so the cut shows 40 of them, written as 80, reports 100 bytes and splits no escape pair.
  // A string of 80 bytes stays whole, while one of 99 is cut to its first 40. What follows the
  // string, such as a bracket or the next value, is kept.
  struct Case {
    std::string line;
    std::string expected;
  } cases[] = {
      {T::replyLine("edtG_OffsetMeshForm", 57, "(2, 0.5, \"" + y + "\")"),
       "reply edtG_OffsetMeshForm 57 (2, 0.5, \"" + std::string(40, 'y') + "\"... (65536 bytes))"},
      {T::dataLine("edtG_OffsetMeshForm", true, "(true, \"Set-1\", \"a\\\"b\\\\c\")"),
       "data edtG_OffsetMeshForm (true, \"Set-1\", \"a\\\"b\\\\c\")"},
      {T::replyLine("F", 61, "(\"" + std::string(80, 'x') + "\", 1)"),
       "reply F 61 (\"" + std::string(80, 'x') + "\", 1)"},
      {T::replyLine("F", 61, "(\"" + std::string(200, '\\') + "\")"),
       "reply F 61 (\"" + std::string(80, '\\') + "\"... (100 bytes))"},
      {T::laterDataLine("F", true, "([\"" + std::string(99, 'z') + "\"], 2)"),
       "later data F ([\"" + std::string(40, 'z') + "\"... (99 bytes)], 2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

// Every double the log writes, alone or in a tuple, reads back as the same double, in as few
// digits as that takes.
TEST(TrafficLog, NumbersReadBackAsTheSameDouble) {
  // The digits needed differ by value: 2.5 takes two, 1.0 / 3 takes 16, and 0.1 + 0.2 takes 17,
  // because it is not the same double as 0.3 and a shorter text would read back as a neighbour.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {DBL_MAX, "1.7976931348623157e+308"},
      {-DBL_MAX, "-1.7976931348623157e+308"},
      {DBL_MIN, "2.2250738585072014e-308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {M_PI, "3.141592653589793"},
      {1e15, "1e+15"},
      {2.5, "2.5"},
      {-7, "-7"},
      {123456789.125, "123456789.125"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(T::number(c.value), c.text);
    EXPECT_EQ(std::strtod(T::number(c.value).c_str(), nullptr), c.value);
    // Puts the same value through omu_PrimTuple, so that its text and T::number cannot drift apart
    // unnoticed.
    omu_PrimTuple tuple('(', 1);
    tuple.Put(c.value);
    EXPECT_EQ(tuple.ToText(), std::string("(") + c.text + ")") << "a tuple in a reply or data line";
  }
  // The sign is lost, but the text still reads back as an equal value, since -0.0 == 0.0.
  EXPECT_EQ(T::number(-0.0), "0") << "zero is written 0";
  EXPECT_EQ(T::number(std::numeric_limits<double>::infinity()), "inf");
}

// A long run: the log and its pane hold a bounded tail, the sinks hear every line.
TEST(TrafficLog, HoldsABoundedTailOfALongRun) {
  T log;
  unsigned long long heard = 0;
  std::string last;
  log.addSink([&](const std::string& l) {
    ++heard;
    last = l;
  });
  // Goes well past the bound, so old lines have to be dropped, and ends 123 lines beyond a
  // multiple of it.
  const size_t total = 5 * T::TAIL_LINES + 123;
  size_t most = 0;
  size_t heldAtTwice = 0;
  // Counting from 1 makes a line's number equal to the count added so far, which the checks of
  // front and back rely on.
  for (size_t i = 1; i <= total; ++i) {
    log.add("line " + std::to_string(i));
    // Taken after each add, so the bound has to hold throughout the run and not just at its end.
    most = std::max(most, log.lines().size());
    if (i == 2 * T::TAIL_LINES) heldAtTwice = log.lines().capacity();
  }
  EXPECT_EQ(heard, total);
  EXPECT_EQ(log.added(), total);
  EXPECT_LE(most, T::TAIL_LINES);
  // Old lines may go in blocks, but at least three quarters of the bound must still be held at the
  // end.
  EXPECT_GE(log.lines().size(), T::TAIL_LINES * 3 / 4);
  EXPECT_EQ(log.lines().back(), "line " + std::to_string(total));
  EXPECT_EQ(log.lines().front(), "line " + std::to_string(total - log.lines().size() + 1)) << "the newest, in order";
  // The capacity was noted at twice the bound, when lines had already been dropped. An unchanged
  // value shows that three more times the bound did not make the vector grow.
  EXPECT_EQ(log.lines().capacity(), heldAtTwice) << "memory stays as it was after the first lines";
}

}  // namespace
