// What a send leaves behind in the Edit Nodes dialog. Once the kernel took a reply, the rows
// and labels show the state that reply built, and what is read is what is shown; when the
// kernel refused it (it threw), the failure is reported and state, rows and labels are as
// they were before the press, so the same press sends the same reply again. Zero has no sign.
#include "EditNodesFixture.h"

#include <cstdio>
#include <functional>

namespace {

const char* const FAILED = "error The Edit Nodes request failed:\nthe kernel refuses the reply";
const char* const M5 =
    "warning The new coordinates will result in overlapping nodes.\nTo avoid overlapping nodes, you may specify "
    "offsets instead of \ncoordinates, or at least one of the coordinates must be left \"As is\".\n\nOK to move the "
    "nodes to the overlapping position anyway?";
const char* const M7 = "warning Ok to discard your current changes?";

// Seventeen significant digits tell any two different doubles apart, where the labels stop at
// eight, and a negative zero comes out as "-0". The longest result still fits into the 40
// characters.
std::string exact(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

class EditNodesSends : public EditNodesFixture {
protected:
  // Two nodes that differ in coordinates 1 and 2 and share coordinate 3.
  static NodeData twoNodes(int variesMask) {
    NodeData d;
    d.nodes = 2;
    d.variesMask = variesMask;
    d.mins[0] = 0;
    d.maxs[0] = 1;
    d.mins[1] = 2;
    // The maximum follows the mask: with bit 2 set, coordinate 2 runs from 2 to 4; without it both
    // ends are 2, as for a shared coordinate.
    d.maxs[1] = variesMask & 2 ? 4 : 2;
    return d;
  }
  // The procedure shows its form again and keeps the dialog's state.
  void reshowKept() {
    NodeData kept;
    // Status 1 asks the form to keep its state. The 99 is a marker that would turn up in row 1 if
    // the form took these data after all.
    kept.status = 1;
    kept.mins[0] = 99;
    open(kept);
  }
  // This works just for a row showing its combo box, that is a varying coordinate in Coordinates
  // mode.
  void specify(int row, const char* text) {
    chooseCombo(row, 1);
    typeCombo(row, text);
  }

  // Everything a press could change: what each row shows and holds, the labels, the state.
  std::vector<std::string> snapshot() const {
    std::vector<std::string> out;
    const edtG_EditNodesDB* dialog = form->getDialog();
    for (int row = 1; row <= 3; ++row) {
      const std::string r = std::to_string(row);
      const int i = row - 1;
      // Field and combo box texts are both recorded whichever is visible, so a change in the
      // hidden one counts as a difference too.
      out.push_back(r + (visible("Coord " + r) ? " field " : " ") + (visible("Combo " + r) ? "combo " : "") +
                    field(row)->getText().text() + "|" + combo(row)->getText().text() + "|" +
                    std::to_string(combo(row)->getNumItems()) + "|" + label("Min " + r) + "|" + label("Max " + r));
      out.push_back(r + " state " + (dialog->getState().rowVaries[i] ? "varies " : "shared ") +
                    exact(dialog->getState().minCoord[i]) + " " + exact(dialog->getState().maxCoord[i]) + " " +
                    exact(dialog->getState().rowValue[i]));
    }
    out.push_back(std::string("request ") + (dialog->isCsysRequested() ? "csys" : "edit") + " project " +
                  (edtG_EditNodesDB::lastProjectChoice ? "1" : "0"));
    return out;
  }
};

TEST_F(EditNodesSends, AfterACommitTheRowsShowTheMoveAndAKeptStateSendsWhatTheyShow) {
  open(twoNodes(6));
  method("Coordinates");
  specify(1, "5");
  press("OK");
  // Row 1 sends 5. Row 2 varies and stays "As is", so it sends 0 and not its minimum 2; row 3
  // sends the shared 3. The mask 3 = 2 + 1 marks rows 2 and 3 as unchanged.
  EXPECT_EQ(kernel.replies(), std::vector<std::string>{"57 (0, 5, 0, 3, 3, 0, 1)"});
  reshowKept();
  ASSERT_TRUE(dialogUp());
  // Row 1 is now a coordinate the nodes share: its field shows it; row 2 still varies.
  EXPECT_TRUE(visible("Coord 1"));
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 5);
  EXPECT_EQ(label("Min 1"), "5");
  EXPECT_EQ(label("Max 1"), "5");
  EXPECT_TRUE(visible("Combo 2"));
  press("OK");
  // The second reply still carries 5 but with mask 7: the 5 is now the nodes' own coordinate, so
  // no row counts as changed.
  EXPECT_EQ(kernel.replies(), (std::vector<std::string>{"57 (0, 5, 0, 3, 3, 0, 1)", "57 (0, 5, 0, 3, 7, 0, 1)"}));
  EXPECT_TRUE(messages.empty()) << messages[0];
}

// Each way a reply goes out, with a kernel that throws on taking i
TEST_F(EditNodesSends, ARefusedSendLeavesEverythingAsBeforeAndTheSamePressSendsTheSameReply) {
  // The steps are split in two because the snapshot is taken between them: enter prepares the
  // rows, press does what is sent, including any answer to a question, and is run twice.
  struct Case {
    const char* what;
    NodeData data;
    const char* method;
    std::function<void()> enter;
    std::function<void()> press;
    std::vector<std::string> questions;  // asked before the send
    const char* reply;
  } cases[] = {
      {"OK in Coordinates mode, unticked projection", twoNodes(6), "Coordinates",
       [this] {
         specify(1, "5");
         ASSERT_TRUE(KUIInputDriver::tick("edtG_EditNodesDB/ProjectToGeometry", false));
         settle();
       },
       [] { press("OK"); }, {}, "57 (0, 5, 0, 3, 3, 0, 0)"},
      {"Apply of an offset", NodeData(), "Offsets", [] { type(1, "2.5"); },
       [] { press("Apply"); }, {}, "61 (0, 2.5, 0, 0, 3, 1, 1)"},
      {"Apply in Coordinates mode", twoNodes(6), "Coordinates", [this] { specify(2, "-1"); },
       [] { press("Apply"); }, {}, "61 (0, 0, -1, 3, 5, 0, 1)"},
      {"Select", NodeData(), "Offsets", [] {}, [] { press("Select"); }, {},
       "57 (1)"},
      {"Select, discarding a typed offset", NodeData(), "Offsets", [] { type(2, "4"); },
       [] {
         press("Select");
         answer("Yes");
       },
       {M7}, "57 (1)"},
      {"overlap accepted after OK", twoNodes(4), "Coordinates", [this] { specify(1, "5"); },
       [] {
         press("OK");
         answer("Yes");
       },
       {M5}, "57 (0, 5, 2, 3, 3, 0, 1)"},
      {"overlap accepted after Apply", twoNodes(4), "Coordinates", [this] { specify(1, "5"); },
       [] {
         press("Apply");
         answer("Yes");
       },
       {M5}, "61 (0, 5, 2, 3, 3, 0, 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The projection choice is static, so without this the unticked first case could carry over
    // into the replies of the later ones.
    edtG_EditNodesDB::lastProjectChoice = true;
    open(c.data);
    method(c.method);
    ASSERT_TRUE(KUIInputDriver::tick("edtG_EditNodesDB/ProjectToGeometry", true));
    settle();
    c.enter();
    const std::vector<std::string> before = snapshot();
    messages.clear();
    kernel.events.clear();
    // The failure is switched on for the first press alone; the second, below, meets a kernel that
    // accepts.
    kernel.failReplies = true;
    c.press();
    kernel.failReplies = false;
    std::vector<std::string> said = c.questions;
    said.push_back(FAILED);
    EXPECT_EQ(messages, said);
    ASSERT_EQ(kernel.replies(), std::vector<std::string>{c.reply}) << "the kernel had it, and threw";
    EXPECT_TRUE(dialogUp()) << "the dialog stays with the entries";
    // The error box is closed before the state is compared and the press repeated.
    answer("OK");
    EXPECT_EQ(snapshot(), before);
    c.press();
    EXPECT_EQ(kernel.replies(), (std::vector<std::string>{c.reply, c.reply}));
    form->deactivate();
    settle();
  }
}

TEST_F(EditNodesSends, ARefusedCommitShownAgainByTheProcedureSendsNoPlaceholder) {
  open(twoNodes(6));
  method("Coordinates");
  specify(1, "5");
  kernel.failReplies = true;
  press("OK");
  kernel.failReplies = false;
  answer("OK");
  // A kept state after a refused commit still has row 1 on "Specify" 5, so the mask is 3 again,
  // not the 7 that follows a commit that was taken.
  reshowKept();
  press("OK");
  EXPECT_EQ(kernel.replies(), (std::vector<std::string>{"57 (0, 5, 0, 3, 3, 0, 1)", "57 (0, 5, 0, 3, 3, 0, 1)"}));
}

TEST_F(EditNodesSends, ARefusedApplyMovesNoLabelAndTheNextApplyKeepsTheTypedOffset) {
  open(NodeData());
  type(1, "2.5");
  kernel.failReplies = true;
  press("Apply");
  kernel.failReplies = false;
  answer("OK");
  EXPECT_EQ(label("Min 1"), "1");
  EXPECT_STREQ(field(1)->getText().text(), "2.5");
  press("Apply");
  EXPECT_EQ(kernel.replies(), (std::vector<std::string>{"61 (0, 2.5, 0, 0, 3, 1, 1)", "61 (0, 2.5, 0, 0, 3, 1, 1)"}));
  // The label moves by the offset, 1 + 2.5 = 3.5, and the field goes back to 0, so a further Apply
  // would not add the 2.5 again.
  EXPECT_EQ(label("Min 1"), "3.5") << "the move that was taken";
  EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 0);
}

// The procedure may hand the form new data while it takes the reply: those are the nodes now,
// not the state the reply would have left.
TEST_F(EditNodesSends, DataSentWhileTheReplyIsTakenWinOverTheStateItBuilt) {
  struct Case {
    const char* button;
    bool fails;
  } cases[] = {{"Apply", false}, {"Apply", true}, {"OK", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << (c.fails ? ", then the kernel throws" : ""));
    open(NodeData());
    messages.clear();
    type(1, "2.5");
    NodeData fresh;
    // The value 10 differs from both the old minimum 1 and the 3.5 the reply would build, so the
    // label tells which of the three states won.
    fresh.mins[0] = fresh.maxs[0] = 10;
    // This runs inside the press, while the reply is being taken. The data are captured by copy,
    // and the handler is removed after the press so that later sends don't trigger it.
    kernel.onReply = [this, fresh] {
      form->procedureData = fresh.tuple();
      form->activate();
      form->unpackageUserData(fresh.tuple());
    };
    kernel.failReplies = c.fails;
    press(c.button);
    kernel.onReply = nullptr;
    kernel.failReplies = false;
    settle();
    EXPECT_TRUE(dialogUp());
    EXPECT_EQ(label("Min 1"), "10");
    EXPECT_DOUBLE_EQ(form->getDialog()->getState().minCoord[0], 10);
    EXPECT_DOUBLE_EQ(field(1)->getFloatValue(), 0) << "the rows show the new data";
    EXPECT_EQ(form->getSavedData(), fresh.tuple());
    if (c.fails) {
      EXPECT_EQ(form->procedureData, fresh.tuple()) << "what the procedure put there stays";
      answer("OK");
    }
    form->deactivate();
    settle();
  }
}

// The "Project to geometry" choice a reply carried is the one remembered once the kernel took
// the reply, also when the procedure handed the form new data while it took it; a reply the
// kernel refused leaves the remembered choice as it was.
TEST_F(EditNodesSends, TheProjectionChoiceSentIsRememberedThoughDataCameDuringTheSend) {
  struct Case {
    const char* button;
    bool fails;
    const char* reply;
  } cases[] = {{"Apply", false, "61 (0, 2.5, 0, 0, 3, 1, 0)"},
               {"OK", false, "57 (0, 2.5, 0, 0, 3, 1, 0)"},
               {"Apply", true, "61 (0, 2.5, 0, 0, 3, 1, 0)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << (c.fails ? ", refused" : ""));
    edtG_EditNodesDB::lastProjectChoice = true;
    open(NodeData());
    ASSERT_TRUE(KUIInputDriver::tick("edtG_EditNodesDB/ProjectToGeometry", false));
    settle();
    type(1, "2.5");
    NodeData fresh;
    fresh.mins[0] = fresh.maxs[0] = 10;
    kernel.events.clear();
    kernel.onReply = [fresh] { ASSERT_TRUE(ActingKernel::handLater("edtG_EditNodesForm", fresh.tuple())); };
    kernel.failReplies = c.fails;
    press(c.button);
    kernel.onReply = nullptr;
    kernel.failReplies = false;
    EXPECT_EQ(kernel.replies(), std::vector<std::string>{c.reply});
    EXPECT_EQ(edtG_EditNodesDB::lastProjectChoice, c.fails) << "remembered: the choice sent, unless refused";
    EXPECT_EQ(form->getSavedData(), fresh.tuple());
    if (c.fails) answer("OK");
    form->deactivate();
    settle();
  }
}

TEST_F(EditNodesSends, AReplyIsNeverBuiltFromAnEntryThatCannotBeRead) {
  open(NodeData());
  type(2, "abc");
  const omu_PrimTuple before = form->procedureData;
  // Packaging is called directly, without a button press in front of it, so it has to refuse the
  // entry by itself and leave procedureData as it was.
  EXPECT_THROW(form->packageUserData(""), nex_Exception);
  EXPECT_EQ(form->procedureData, before);
  EXPECT_TRUE(kernel.replies().empty());
}

// OK, Apply and the Yes to the overlap question read each shown row's entry once (counted
// through the toolkit's reading of an entry as a number) and send what they read: by the time
// the kernel has the reply, no row was read again. A press that ends in a message reads each
// row once too.
TEST_F(EditNodesSends, EachPressReadsEachRowOnceBeforeTheKernelHasTheReply) {
  struct Case {
    const char* what;
    NodeData data;
    const char* method;
    std::vector<std::pair<int, const char*>> typed;  // row and text; a varying row's "Specify"
    const char* button;
    bool overlapYes;  // OK asks about overlapping nodes; the Yes is the press counted
    const char* reply;  // or null
  };
  const Case cases[] = {
      {"OK", NodeData(), "Offsets", {{1, "1"}, {2, "2*3"}, {3, "-1"}}, "OK", false, "57 (0, 1, 6, -1, 0, 1, 1)"},
      {"Apply", NodeData(), "Offsets", {{1, "1"}, {2, "2*3"}, {3, "-1"}}, "Apply", false,
       "61 (0, 1, 6, -1, 0, 1, 1)"},
      {"a value out of range", NodeData(), "Offsets", {{1, "2e15"}, {2, "2"}, {3, "3"}}, "OK", false, nullptr},
      {"Yes to the overlap", twoNodes(4), "Coordinates", {{1, "5"}, {2, "2"}, {3, "3"}}, "OK", true,
       "57 (0, 5, 2, 3, 3, 0, 1)"},
  };
  auto reads = [] {
    std::vector<unsigned long> n;
    for (int row = 1; row <= 3; ++row) n.push_back(field(row)->readCount() + combo(row)->readCount());
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.data);
    method(c.method);
    for (const auto& t : c.typed) {
      if (c.data.variesMask & (4 >> (t.first - 1)))
        specify(t.first, t.second);
      else
        type(t.first, t.second);
    }
    if (c.overlapYes) {
      press(c.button);
      ASSERT_TRUE(form->getDialog()->isAsking());
    }
    messages.clear();
    kernel.events.clear();
    const std::vector<unsigned long> before = reads();
    std::vector<unsigned long> atReply;
    kernel.onReply = [&atReply, &reads] { atReply = reads(); };
    if (c.overlapYes)
      answer("Yes");
    else
      press(c.button);
    kernel.onReply = nullptr;
    const std::vector<unsigned long> counted = c.reply ? atReply : reads();
    ASSERT_EQ(counted.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(counted[i] - before[i], 1u) << "row " << i + 1;
    EXPECT_EQ(kernel.replies(), c.reply ? std::vector<std::string>{c.reply} : std::vector<std::string>{});
    EXPECT_EQ(messages.size(), c.reply ? 0u : 1u);
    while (KUIMessageDialog::shownCount() > 0) answer("OK");
    form->deactivate();
    settle();
  }
}

TEST_F(EditNodesSends, ZeroShowsAndIsSentWithoutASign) {
  struct Case {
    const char* what;
    const char* method;
    int row;
    const char* typed;  // or null
    const char* button;
    // In the second case "-(0)" is an expression giving minus zero; row 3 changes from 3 to 0,
    // hence mask 6. In the third, an offset of minus zero equals 0, so nothing changed and the
    // mask is 7.
    const char* reply;
  } cases[] = {
      {"a minimum of minus zero, left as it is", "Coordinates", 0, nullptr, "OK", "57 (0, 0, 0, 3, 7, 0, 1)"},
      {"minus zero typed as a coordinate", "Coordinates", 3, "-(0)", "Apply", "61 (0, 0, 0, 0, 6, 0, 1)"},
      {"minus zero typed as an offset", "Offsets", 1, "-0", "Apply", "61 (0, 0, 0, 0, 7, 1, 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NodeData d;
    // Minus zero compares equal to 0, so only the text can show the difference; the checks below
    // therefore compare strings.
    d.mins[0] = d.maxs[0] = -0.0;
    d.mins[1] = d.maxs[1] = -0.0;
    open(d);
    method(c.method);
    kernel.events.clear();
    EXPECT_EQ(label("Min 1"), "0");
    EXPECT_EQ(label("Min 2"), "0");
    EXPECT_STREQ(field(1)->getText().text(), "0");
    if (c.typed) type(c.row, c.typed);
    press(c.button);
    EXPECT_EQ(kernel.replies(), std::vector<std::string>{c.reply});
    if (c.typed) {
      const std::string r = std::to_string(c.row);
      EXPECT_EQ(label("Min " + r), "0");
      EXPECT_STREQ(field(c.row)->getText().text(), "0");
    }
    form->deactivate();
    settle();
  }
  // The live summary too.
  open(NodeData());
  // The summary holds the number of coordinates, the mask of varying ones, three minima, three
  // maxima and the node count, in that order.
  omu_PrimTuple summary;
  summary.Put(3);
  summary.Put(0);
  for (int i = 0; i < 6; ++i) summary.Put(-0.0);
  summary.Put(1);
  kernel.publish(edtG_EditNodeCoordsProxy::currentModelName().Str(), summary);
  EXPECT_EQ(deliver(), 1);
  EXPECT_EQ(label("Min 1"), "0");
  EXPECT_EQ(label("Min 3"), "0");
}

}  // namespace
