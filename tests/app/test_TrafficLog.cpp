// The traffic log's lines and its sinks.
#include "zorC_TrafficLog.h"

#include <gtest/gtest.h>

namespace {

typedef zorC_TrafficLog T;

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
      {T::replyLine("edtG_OffsetMeshForm", 61, "(7)"), "reply edtG_OffsetMeshForm 61 (7)"},
      {T::cancelLine("edtK_CreateElement"), "cancel edtK_CreateElement"},
      {T::messageLine("error", "The total thickness must be specified."),
       "message error \"The total thickness must be specified.\""},
      {T::messageLine("warning", "\"A\" exists.\nGo on?\tYes"), "message warning \"\\\"A\\\" exists.\\nGo on?\\tYes\""},
      {T::messageLine("error", "back\\slash"), "message error \"back\\\\slash\""},
      {T::answerLine("No"), "message answer No"},
      {T::settingLine("display", "Assembly"), "set display Assembly"},
      {T::unknownProcedureLine("edtK_Foo"), "unknown procedure edtK_Foo"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

TEST(TrafficLog, HandsEveryLineToEverySinkInOrder) {
  T log;
  std::vector<std::string> first, second;
  log.addSink([&](const std::string& l) { first.push_back(l); });
  log.add("one");
  log.addSink([&](const std::string& l) { second.push_back(l); });
  log.add("two");
  log.addSink(T::Sink());  // an empty sink is not kept
  log.add("three");
  EXPECT_EQ(first, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(second, (std::vector<std::string>{"two", "three"})) << "a sink hears what comes after it was added";
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
