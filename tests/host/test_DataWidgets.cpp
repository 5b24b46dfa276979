// The toolkit's data widgets: reading entries as numbers, the text field with its check button,
// the combo box, the radio box, the aligner and the note, worked through their alias names.
#include "zor_test_support.h"

#include "automation/KUIActionRecorder.h"
#include "automation/KUIInputDriver.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIComboBox.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUINote.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUITextField.h"
#include "toolkit/KUIVerticalAligner.h"
#include "values/gsl_RealEqual.h"
#include "values/nex_Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every message a widget sends its target, as "type id data".
class Listener : public FXObject {
  FXDECLARE(Listener)
public:
  // Keeps the message data as a number and never follows it. For a command it can be an index or a
  // check state; where it is a pointer to text, that text may be gone by the time a test looks.
  // Returning 1 tells FOX that the message was handled.
  long onAny(FXObject* sender, FXSelector sel, void* ptr) {
    heard.push_back({sender, FXSELTYPE(sel), FXSELID(sel), (FXival)ptr});
    return 1;
  }
  struct Message {
    FXObject* sender;
    FXuint type;
    FXuint id;
    FXival data;
  };
  std::vector<Message> heard;
  // The comparison yields 0 or 1, so adding it counts the messages in which both type and
  // identifier match.
  int count(FXuint type, FXuint id) const {
    int n = 0;
    for (const Message& m : heard) n += m.type == type && m.id == id;
    return n;
  }
};
// Commands and changes with identifiers 0 to 999 are recorded, which covers the 68 to 169 used
// below. Other message types go to FXObject and never reach heard.
FXDEFMAP(Listener) ListenerMap[] = {
    FXMAPFUNCS(SEL_COMMAND, 0, 999, Listener::onAny),
    FXMAPFUNCS(SEL_CHANGED, 0, 999, Listener::onAny),
};
FXIMPLEMENT(Listener, FXObject, ListenerMap, ARRAYNUMBER(ListenerMap))

atr_String text(const char* t) { return atr_String::Format("%s", t); }

// How an entry reads: its value, or that it threw, and the message.
struct Reading {
  bool threw;
  double value;
  std::string message;
};

// Turns the exception into data, so that one table can hold good and bad entries. Just
// nex_Exception is caught; anything else thrown fails the test by itself.
Reading readReal(const std::string& entry, bool expressions) {
  try {
    return {false, KUIDataComponent::evaluateReal(entry, expressions), ""};
  } catch (const nex_Exception& e) {
    return {true, 0.0, e.Message()};
  }
}

// The value travels as a double, which holds each int exactly, so INT_MIN and INT_MAX can still be
// compared with ==.
Reading readInt(const std::string& entry, bool expressions) {
  try {
    return {false, static_cast<double>(KUIDataComponent::evaluateInt(entry, expressions)), ""};
  } catch (const nex_Exception& e) {
    return {true, 0.0, e.Message()};
  }
}

// As a number this is about 7.8e9999, far beyond the largest double of about 1.8e308. As a text it
// shows whether messages shorten what they quote.
const std::string TEN_THOUSAND_DIGITS(10000, '7');

// Each entry is read with or without arithmetic: "2*3+1" gives 7 with expressions and throws
// without. Results that are not finite are refused like unreadable text, whether written out
// ("inf", "1e400") or computed ("1/0", "sqrt(-1)"). A blank entry reads as 0 and does not throw.
TEST(DataComponent, RealEntriesEvaluateArithmeticAndRefuseAnythingElse) {
  struct Case {
    std::string entry;
    bool expressions;
    bool threw;
    double value;
  } cases[] = {
      {"2*3+1", true, false, 7.0},
      {"-(4+1)/2", true, false, -2.5},
      {"1e15", true, false, 1e15},
      {"1e15", false, false, 1e15},
      {"  2.5 ", false, false, 2.5},
      {"-.5e-3", false, false, -0.0005},
      {"2^10", true, false, 1024.0},
      {"sqrt(16)", true, false, 4.0},
      {"", true, false, 0.0},  // empty: no value, not unreadable
      {"   ", false, false, 0.0},
      {"2*3+1", false, true, 0},  // no arithmetic without evaluation
      {"abc", true, true, 0},
      {"abc", false, true, 0},
      {"1e400", true, true, 0},
      {"1e400", false, true, 0},
      {"-1e400", true, true, 0},
      {"nan", true, true, 0},
      {"nan", false, true, 0},
      {"inf", true, true, 0},
      {"inf", false, true, 0},
      {"-inf", false, true, 0},
      {"1/0", true, true, 0},
      {"sqrt(-1)", true, true, 0},
      {"0x10", false, true, 0},
      {"%s%n%x", true, true, 0},
      {"%s%n%x", false, true, 0},
      {"1,2", true, true, 0},  // two results
      {"2*", true, true, 0},
      {"1.2.3", false, true, 0},
      {"e5", false, true, 0},
      {"5e", false, true, 0},
      {TEN_THOUSAND_DIGITS, true, true, 0},
      {TEN_THOUSAND_DIGITS, false, true, 0},
      {"system(\"ls\")", true, true, 0},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters, or the entry of ten thousand digits would flood the output of a
    // failure.
    SCOPED_TRACE(c.entry.substr(0, 40) + (c.expressions ? " with expressions" : " plain"));
    Reading r = readReal(c.entry, c.expressions);
    EXPECT_EQ(r.threw, c.threw) << r.message;
    Reading again = readReal(c.entry, c.expressions);  // the parser keeps the last entry compiled
    EXPECT_EQ(again.threw, r.threw);
    // Exact comparison works for failed readings too, as readReal gives them the value 0.0, and a
    // NaN, which would differ from itself, is among the refused results.
    EXPECT_EQ(again.value, r.value);
    if (!c.threw) {
      EXPECT_DOUBLE_EQ(r.value, c.value);
    } else {
      EXPECT_NE(r.message.find("is not a valid number"), std::string::npos) << r.message;
      EXPECT_LT(r.message.size(), 100u) << "a long entry is quoted shortened";
    }
  }
}

// Wholeness is judged on the final result: "10/4*2" is 2.5*2 = 5 and passes, where integer
// division on the way would give 4, while "5/2" is refused. The range check is sharp at both ends:
// 2147483647 and -2147483648 are read, one step further throws.
TEST(DataComponent, IntegerEntriesAreWholeNumbersInTheIntRange) {
  struct Case {
    std::string entry;
    bool expressions;
    bool threw;
    double value;
    const char* says;
  } cases[] = {
      {"-3", false, false, -3, ""},
      {"+12", false, false, 12, ""},
      {"2147483647", false, false, INT_MAX, ""},
      {"-2147483648", false, false, INT_MIN, ""},
      {"", false, false, 0, ""},
      {"2*3", true, false, 6, ""},
      {"10/4*2", true, false, 5, ""},
      {"2.5", false, true, 0, "is not a whole number"},
      {"2.5", true, true, 0, "is not a whole number"},
      {"5/2", true, true, 0, "is not a whole number"},
      {"2147483648", false, true, 0, "outside the range of integers"},
      {"-2147483649", false, true, 0, "outside the range of integers"},
      {"99999999999999999999999", false, true, 0, "outside the range of integers"},
      {"2^40", true, true, 0, "outside the range of integers"},
      {"abc", false, true, 0, "is not a valid number"},
      {"1e400", true, true, 0, "is not a valid number"},
      {"3 4", false, true, 0, "is not a valid number"},
      {TEN_THOUSAND_DIGITS, false, true, 0, "outside the range of integers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.substr(0, 40) + (c.expressions ? " with expressions" : " plain"));
    Reading r = readInt(c.entry, c.expressions);
    EXPECT_EQ(r.threw, c.threw) << r.message;
    if (!c.threw) {
      EXPECT_EQ(r.value, c.value);
    } else {
      // The three refusals are told apart by their wording. Ten thousand digits are "outside the
      // range of integers" here, though the same entry read as a real is "not a valid number". For
      // rows that must not throw, says stays unused.
      EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
  }
}

// The same double to the last bit: sign of zero included.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal and allows a few units in the last place, so the
// bits are compared instead. The product -1e-320*1e-10 would be -1e-330, below the smallest double
// of about 4.9e-324, and so rounds to -0.0, which has to read as plain 0.0.
TEST(DataComponent, ConstantsAreExactDoublesAndZeroReadsWithoutASign) {
  struct Case {
    std::string entry;
    bool expressions;
    double value;
  } cases[] = {
      {"_pi", true, M_PI},
      {"_e", true, M_E},
      {"2*_pi", true, 2 * M_PI},
      {"-_e", true, -M_E},
      {"-0", false, 0.0},
      {"-0.0e5", false, 0.0},
      {"-(0)", true, 0.0},
      {"-0", true, 0.0},
      {"0*-1", true, 0.0},
      {"-1e-320*1e-10", true, 0.0},  // underflows to a signed zero
      {"-2.5", false, -2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + (c.expressions ? " with expressions" : " plain"));
    Reading r = readReal(c.entry, c.expressions);
    ASSERT_FALSE(r.threw) << r.message;
    // hexfloat prints the exact bits of both values; in decimal, two neighbouring doubles could
    // look the same.
    EXPECT_TRUE(sameBits(r.value, c.value)) << std::hexfloat << r.value << " instead of " << c.value;
  }
}

TEST(DataComponent, TheMessageQuotesTheEntryAsDataNeverAsAFormat) {
  Reading r = readReal("%s%n%x", true);
  ASSERT_TRUE(r.threw);
  // The entry consists of printf conversions. Used as a format it would read arguments that do not
  // exist; here it must come back character for character.
  EXPECT_EQ(r.message, "The entry \"%s%n%x\" is not a valid number.");
  r = readReal(TEN_THOUSAND_DIGITS, false);
  // Forty characters of the entry are kept and three dots added, so the message length stays
  // bounded however much was typed.
  EXPECT_EQ(r.message, "The entry \"" + std::string(40, '7') + "...\" is not a valid number.");
}

// Comparing with 0.0 makes the difference exactly a, so rounding cannot blur the limit: 1e-8 at a
// tolerance of 1e-8 is still equal, 1.5e-8 is not, and the sign makes no difference.
TEST(RealEqual, TheToleranceBoundsTheDifferenceInclusively) {
  struct Case {
    double a;
    bool equal;
  } cases[] = {{0.0, true}, {1e-8, true}, {-1e-8, true}, {1.5e-8, false}, {-2e-8, false}, {1e-9, true}};
  for (const Case& c : cases) EXPECT_EQ(gsl_RealEqual(c.a, 0.0, 1e-8), c.equal) << c.a;
}

// A dialog with one widget of each kind, named as a dialog of the module would name them.
class WidgetDialog : public ::testing::Test {
protected:
  // Builds a fresh dialog and listener for each test. The widgets send different identifiers (70,
  // 71, 69 with 169, 80, 68), so count() can tell which one spoke.
  void SetUp() override {
    dialog = new KUIDialog(nullptr, text("Widgets"), 0x42);
    KUIAliasMap* aliases = KUIAliasMap::instance();
    aliases->setPrefix(dialog, "WidgetsDB");
    // Only the two fields created next are its children and get lined up; the other widgets sit in
    // the dialog directly.
    aligner = new KUIVerticalAligner(dialog, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    real = new KUITextField(aligner, 12, text("Total thickness:"), &listener, 70, KUITEXTFIELD_REAL, 0, 0, 0, 0, 2, 2,
                            2, 2);
    integer = new KUITextField(aligner, 12, text("Layers:"), &listener, 71, KUITEXTFIELD_INTEGER, 0, 0, 0, 0, 2, 2,
                               2, 2);
    checked = new KUITextField(dialog, 12, text("Specify initial offset (+/-): "), &listener, 69,
                               KUITEXTFIELD_REAL | KUITEXTFIELD_CHECKBUTTON, 0, 0, 0, 0, 2, 2, 2, 2);
    // With false the check button does not gate the entry, which stays usable while the box is
    // off. The gating test below switches this to true.
    checked->setCheckButtonTarget(&listener, false);
    // Differs from the entry's 69, so a tick and typed text arrive as separate messages although
    // both go to the same listener.
    checked->setCheckButtonSelector(169);
    // Has no target, so setting its texts adds nothing to the listener.
    name = new KUITextField(dialog, 17, text("Set name:"), nullptr, 0, 0);
    combo = new KUIComboBox(dialog, 14, 2, text("1:"), &listener, 80, KUICOMBOBOX_STATIC, 0, 0, 0, 0, 2, 2, 2, 2);
    combo->appendItem(text("As is"), nullptr);
    // The 7 is just a recognisable value to get back from getItemData; it is never used as an
    // address.
    combo->appendItem(text("Specify"), (void*)7);
    radios = new KUIRadioBox(dialog, text(""), &listener, 68, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    brown = new FXRadioButton(radios, "", nullptr, 0, RADIOBUTTON_NORMAL | LAYOUT_SIDE_LEFT);
    // A child that is no radio button, placed between two that are, so that button numbers and
    // child positions differ.
    swatch = new FXLabel(radios, "", nullptr, LABEL_NORMAL | FRAME_LINE | LAYOUT_SIDE_LEFT, 0, 0, 0, 0, 9, 9, 5, 5);
    green = new FXRadioButton(radios, "", nullptr, 0, RADIOBUTTON_NORMAL | LAYOUT_SIDE_LEFT);
    both = new FXRadioButton(radios, "Both", nullptr, 0, RADIOBUTTON_NORMAL | LAYOUT_SIDE_LEFT);
    note = new KUINote(dialog, text("There is no undo support for this operation."), KUINOTE_PREFIXED);
    aliases->setName(real, "Total thickness");
    aliases->setName(integer, "Number of layers");
    aliases->setName(checked, "Specify initial offset");
    aliases->setName(name, "Setname text");
    aliases->setName(combo, "Combo 1");
    aliases->setName(brown, "Brown");
    aliases->setName(green, "Green");
    aliases->setName(both, "Both");
    // Of the fields only this one takes arithmetic here. The integer field keeps to plain numbers,
    // and the combo box is switched on in its own test.
    real->setExpressionEvaluation(true);
    dialog->create();
    // FALSE keeps this silent. The radio test relies on it when it expects an empty listener right
    // after the setup.
    radios->setCurrentButton(0, FALSE);
    dialog->show();
    settle();
  }
  void TearDown() override {
    // Deletes the widgets along with it, as a FOX window owns its children. The listener they
    // point to is a member of the fixture and goes after TearDown, so it outlives them.
    delete dialog;
    settle();
  }

  Listener listener;
  KUIDialog* dialog = nullptr;
  KUIVerticalAligner* aligner = nullptr;
  KUITextField* real = nullptr;
  KUITextField* integer = nullptr;
  KUITextField* checked = nullptr;
  KUITextField* name = nullptr;
  KUIComboBox* combo = nullptr;
  KUIRadioBox* radios = nullptr;
  FXRadioButton* brown = nullptr;
  FXLabel* swatch = nullptr;
  FXRadioButton* green = nullptr;
  FXRadioButton* both = nullptr;
  KUINote* note = nullptr;
};

TEST_F(WidgetDialog, TypedEntriesReadAsNumbersAndTheTargetHearsEachKeyAndTheCommit) {
  ASSERT_EQ(KUIAliasMap::instance()->resolve("WidgetsDB/Total thickness"), real);
  ASSERT_TRUE(KUIInputDriver::typeInto("WidgetsDB/Total thickness", "2*3+1"));
  EXPECT_STREQ(real->getText().text(), "2*3+1");
  EXPECT_DOUBLE_EQ(real->getFloatValue(), 7.0);
  // One change message per key: the field starts empty and "2*3+1" has five characters.
  EXPECT_EQ(listener.count(SEL_CHANGED, 70), 5);
  EXPECT_GE(listener.count(SEL_COMMAND, 70), 1);
  // The sender is the KUITextField and not the text field inside it. This has to be checked before
  // the next typing, whose messages come from the other field.
  for (const Listener::Message& m : listener.heard) EXPECT_EQ(m.sender, real);

  ASSERT_TRUE(KUIInputDriver::typeInto("WidgetsDB/Number of layers", "-3"));
  EXPECT_EQ(integer->getIntValue(), -3);
  // Typing replaces the "-3" from before instead of adding to it, as the text compared below is
  // just "2.5".
  ASSERT_TRUE(KUIInputDriver::typeInto("WidgetsDB/Number of layers", "2.5"));
  EXPECT_THROW(integer->getIntValue(), nex_Exception);
  EXPECT_STREQ(integer->getText().text(), "2.5") << "a failed read leaves the entry as typed";
}

// hasValue() tells whether the entry is more than blanks, not whether it can be read: "abc" has a
// value and still throws. Requiring a value changes the outcome for blank entries alone, which
// then throw instead of reading as 0.
TEST_F(WidgetDialog, AnEmptyEntryHasNoValueAndReadsAsZeroUnlessAValueIsRequired) {
  struct Case {
    const char* entry;
    bool hasValue;
    bool threw;
    bool threwRequired;
  } cases[] = {
      {"", false, false, true},
      {"  ", false, false, true},
      {"0", true, false, false},
      {"abc", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    real->setValue(c.entry);
    EXPECT_EQ(real->hasValue(), c.hasValue);
    real->setValueRequired(false);
    bool threw = false;
    try {
      // One expected value serves the whole table, since the entries that can be read are blank or
      // "0".
      EXPECT_EQ(real->getFloatValue(), 0.0);
    } catch (const nex_Exception&) {
      threw = true;
    }
    EXPECT_EQ(threw, c.threw);
    real->setValueRequired(true);
    std::string message;
    try {
      real->getFloatValue();
    } catch (const nex_Exception& e) {
      // An empty message stands for "did not throw" in the checks below, so the exception must
      // always bring a text.
      message = e.Message();
    }
    EXPECT_EQ(!message.empty(), c.threwRequired);
    if (!c.hasValue) {
      EXPECT_EQ(message, "No value has been entered.");
    }
  }
  real->setValue(2.5);
  EXPECT_TRUE(real->hasValue());
  real->clearValue();
  EXPECT_FALSE(real->hasValue());
  EXPECT_STREQ(real->getText().text(), "");
}

TEST_F(WidgetDialog, TheCheckButtonHasItsOwnTargetAndSelector) {
  // Built without KUITEXTFIELD_CHECKBUTTON, so there is no button to hand out and the answer is
  // null.
  EXPECT_EQ(real->getCheckButton(), nullptr);
  ASSERT_NE(checked->getCheckButton(), nullptr);
  EXPECT_FALSE(checked->getCheck());
  ASSERT_TRUE(KUIInputDriver::tick("WidgetsDB/Specify initial offset", true));
  EXPECT_TRUE(checked->getCheck());
  ASSERT_EQ(listener.count(SEL_COMMAND, 169), 1);
  EXPECT_EQ(listener.heard.back().sender, checked);
  // The data is the new state, 1 for on and 0 for off, and the sender is the whole field, not the
  // button inside it.
  EXPECT_EQ(listener.heard.back().data, 1);
  EXPECT_EQ(listener.count(SEL_COMMAND, 69), 0) << "the entry's selector is not the check button's";
  EXPECT_TRUE(KUIInputDriver::tick("WidgetsDB/Specify initial offset", true)) << "already on: nothing to do";
  // Still one message: ticking a box that is already on succeeds without a click, so the target
  // hears nothing.
  EXPECT_EQ(listener.count(SEL_COMMAND, 169), 1);
  ASSERT_TRUE(KUIInputDriver::tick("WidgetsDB/Specify initial offset", false));
  EXPECT_EQ(listener.count(SEL_COMMAND, 169), 2);
  EXPECT_EQ(listener.heard.back().data, 0);
  // Not gated: the entry stays usable with the box off.
  EXPECT_TRUE(checked->getTextField()->isEnabled());
  EXPECT_TRUE(KUIInputDriver::typeInto("WidgetsDB/Specify initial offset", "0.5"));
  // Three keys for "0.5", three change messages, under the entry's own identifier.
  EXPECT_EQ(listener.count(SEL_CHANGED, 69), 3);
}

TEST_F(WidgetDialog, AGatedEntryFollowsItsCheckButtonAndADisabledFieldTakesNoInput) {
  checked->setCheckButtonTarget(&listener, true);
  // Gating takes effect at once. The box is off, so the entry is disabled without waiting for the
  // next toggle.
  EXPECT_FALSE(checked->getTextField()->isEnabled());
  EXPECT_FALSE(KUIInputDriver::typeInto(checked, "1"));
  checked->setCheck(TRUE);
  EXPECT_TRUE(checked->getTextField()->isEnabled());
  EXPECT_EQ(listener.count(SEL_COMMAND, 169), 0) << "setCheck without notify sends nothing";
  // The second argument asks for the notification, so this is the first command the listener gets
  // from the check button.
  checked->setCheck(FALSE, TRUE);
  EXPECT_EQ(listener.count(SEL_COMMAND, 169), 1);

  real->setValue("4");
  real->disable();
  EXPECT_FALSE(real->isEnabled());
  // Disabling the field has to reach the text field inside it, or the user could still type there.
  EXPECT_FALSE(real->getTextField()->isEnabled());
  EXPECT_FALSE(KUIInputDriver::typeInto("WidgetsDB/Total thickness", "9"));
  EXPECT_STREQ(real->getText().text(), "4");
  EXPECT_DOUBLE_EQ(real->getFloatValue(), 4.0) << "a disabled field is still read";
  real->enable();
  EXPECT_TRUE(KUIInputDriver::typeInto("WidgetsDB/Total thickness", "9"));
}

TEST_F(WidgetDialog, ValuesAndLabelsAreSetAsTexts) {
  integer->setValue(1);
  EXPECT_STREQ(integer->getText().text(), "1");
  // The number has to come out without an exponent and without trailing zeros or a decimal point.
  real->setValue(999999.0);
  EXPECT_STREQ(real->getText().text(), "999999");
  real->setValue(0.1);
  // Read back as a number instead of compared as text, so the test does not fix how many digits
  // are written for 0.1.
  EXPECT_DOUBLE_EQ(real->getFloatValue(), 0.1);
  name->setValue("OffsetElements-1");
  EXPECT_STREQ(name->getText().text(), "OffsetElements-1");
  name->setLabelText(atr_String::Format("%s", "Set name prefix:"));
  EXPECT_STREQ(name->getLabelText().text(), "Set name prefix:");
  // In memory the label is "Minimum\@edtG_EditNodesDB"; what is shown ends before the backslash.
  name->setLabelText(atr_String::Format("%s", "Minimum\\@edtG_EditNodesDB"));
  EXPECT_STREQ(name->getLabelText().text(), "Minimum") << "the context suffix is not shown";
}

TEST_F(WidgetDialog, TheAlignerLinesUpTheEntriesOfItsFields) {
  EXPECT_GT(real->getLabel()->getDefaultWidth(), integer->getLabel()->getDefaultWidth());
  // The common width is that of the widest label, here "Total thickness:", so the shorter
  // "Layers:" is the one that gains space.
  EXPECT_EQ(aligner->labelWidth(), real->getLabel()->getDefaultWidth());
  FXint x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The two entries have different parents, so their own x values say nothing about each other.
  // Both origins are converted to the dialog's coordinates first.
  real->getTextField()->translateCoordinatesTo(x1, y1, dialog, 0, 0);
  integer->getTextField()->translateCoordinatesTo(x2, y2, dialog, 0, 0);
  EXPECT_EQ(x1, x2);
  EXPECT_LT(y1, y2);
}

TEST_F(WidgetDialog, ComboItemsCarryDataAndAChoiceSendsItsIndex) {
  EXPECT_EQ(combo->getNumItems(), 2);
  EXPECT_EQ(combo->getItemData(1), (void*)7);
  // An index past the end gives null instead of reading outside the items.
  EXPECT_EQ(combo->getItemData(5), nullptr);
  EXPECT_FALSE(combo->isEditable());
  EXPECT_FALSE(KUIInputDriver::typeInto("WidgetsDB/Combo 1", "3")) << "a static combo box takes no typing";

  ASSERT_TRUE(KUIInputDriver::chooseItem("WidgetsDB/Combo 1", 1));
  EXPECT_EQ(combo->getCurrentItem(), 1);
  EXPECT_STREQ(combo->getText().text(), "Specify");
  ASSERT_EQ(listener.count(SEL_COMMAND, 80), 1);
  EXPECT_EQ(listener.heard.back().sender, combo);
  EXPECT_EQ(listener.heard.back().data, 1);
  // The box has items 0 and 1, so index 2 is the first that must be refused.
  EXPECT_FALSE(KUIInputDriver::chooseItem("WidgetsDB/Combo 1", 2));

  combo->setEditable(TRUE);
  combo->setText("");
  ASSERT_TRUE(KUIInputDriver::typeInto("WidgetsDB/Combo 1", "-(4+1)/2"));
  EXPECT_EQ(combo->getCurrentItem(), 1) << "typing does not change the current item";
  // Set after the text was typed: the entry is evaluated when it is read, so -(4+1)/2 gives -2.5
  // without typing it again.
  combo->setExpressionEvaluation(true);
  EXPECT_DOUBLE_EQ(combo->getFloatValue(), -2.5);
  combo->setText("abc");
  EXPECT_THROW(combo->getFloatValue(), nex_Exception);

  combo->appendItem(text("12.5"));
  // Takes away the item just appended, number 2, which leaves the two from the setup.
  combo->removeItem(2);
  combo->removeItem(9);  // outside: nothing
  EXPECT_EQ(combo->getNumItems(), 2);
  // Counted relative to here, because the choice and the typing above have already sent commands.
  int before = listener.count(SEL_COMMAND, 80);
  combo->setCurrentItem(0, FALSE);
  EXPECT_EQ(listener.count(SEL_COMMAND, 80), before);
  combo->setCurrentItem(1, TRUE);
  EXPECT_EQ(listener.count(SEL_COMMAND, 80), before + 1);
}

// Buttons are numbered among themselves: Brown is 0, Green 1 and Both 2, although the swatch sits
// between the first two. The swatch itself has no number and gives -1.
TEST_F(WidgetDialog, RadioButtonsAreNumberedFromZeroPastOtherChildren) {
  EXPECT_EQ(radios->getNumButtons(), 3);
  EXPECT_EQ(radios->getButton(1), green);
  EXPECT_EQ(radios->indexOf(swatch), -1);
  EXPECT_EQ(radios->getCurrentButton(), 0);
  EXPECT_TRUE(listener.heard.empty()) << "setCurrentButton without notify";

  ASSERT_TRUE(KUIInputDriver::pressRadio("WidgetsDB/Both"));
  EXPECT_EQ(radios->getCurrentButton(), 2);
  // Pressing one button has to clear the one that was set, as the box shows a single choice.
  EXPECT_FALSE(brown->getCheck());
  ASSERT_EQ(listener.count(SEL_COMMAND, 68), 1);
  EXPECT_EQ(listener.heard.back().sender, radios);
  EXPECT_EQ(listener.heard.back().data, 2);

  ASSERT_TRUE(KUIInputDriver::pressRadio("WidgetsDB/Green"));
  EXPECT_EQ(radios->getCurrentButton(), 1);
  EXPECT_FALSE(both->getCheck());
  EXPECT_EQ(listener.heard.back().data, 1);

  radios->setCurrentButton(0, TRUE);
  // Two presses and this call make three commands, so setting a button with TRUE notifies just as
  // a click does.
  EXPECT_EQ(listener.count(SEL_COMMAND, 68), 3);
  // Valid numbers are 0 to 2. Number 3 changes nothing and, even with TRUE, sends nothing.
  radios->setCurrentButton(3, TRUE);  // no such button
  EXPECT_EQ(radios->getCurrentButton(), 0);
  EXPECT_EQ(listener.count(SEL_COMMAND, 68), 3);
}

TEST_F(WidgetDialog, TheNoteShowsItsTextAfterABoldPrefixAboveTheActionButtons) {
  EXPECT_STREQ(note->getText().text(), "There is no undo support for this operation.");
  ASSERT_NE(note->getPrefixLabel(), nullptr);
  EXPECT_STREQ(note->getPrefixLabel()->getText().text(), "Note:");
  EXPECT_EQ(note->getPrefixLabel()->getFont()->getWeight(), (FXuint)FXFont::Bold);
  FXButton* ok = dialog->getActionButton(KUIDialog::BUTTON_OK);
  FXint nx = 0, ny = 0, bx = 0, by = 0;
  // Translated to the dialog's coordinates, where y grows downwards: the combo box must come
  // first, then the note, then the OK button.
  note->translateCoordinatesTo(nx, ny, dialog, 0, 0);
  ok->translateCoordinatesTo(bx, by, dialog, 0, 0);
  FXint cx = 0, cy = 0;
  combo->translateCoordinatesTo(cx, cy, dialog, 0, 0);
  EXPECT_LT(ny, by);
  EXPECT_GT(ny, cy);
  // A child on the stack. It is destroyed when the test body ends, before TearDown deletes the
  // dialog, and so has left its parent by then; the other way round it would be deleted twice.
  KUINote plain(dialog, text("plain"), KUINOTE_PLAIN);
  EXPECT_EQ(plain.getPrefixLabel(), nullptr);
}

// The answer to a warning arrives as its own command message once the warning has gone down.
class Answer : public FXObject {
  FXDECLARE(Answer)
public:
  // Runs when the answer arrives and looks at that very moment whether a warning is still up.
  // Asking after the call would come too late to tell the order. The reply is a number carried in
  // the pointer.
  long onReply(FXObject*, FXSelector sel, void* ptr) {
    ids.push_back(FXSELID(sel));
    replies.push_back((FXuint)(FXuval)ptr);
    warningShown = KUIMessageDialog::shownCount() > 0;
    return 1;
  }
  std::vector<FXuint> ids, replies;
  // Starts as true, so that finding it false proves that onReply ran and saw the warning gone.
  bool warningShown = true;
};
FXDEFMAP(Answer) AnswerMap[] = {FXMAPFUNCS(SEL_COMMAND, 0, 999, Answer::onReply)};
FXIMPLEMENT(Answer, FXObject, AnswerMap, ARRAYNUMBER(AnswerMap))

TEST(Warning, TheYesNoAnswerReachesTheTargetWithTheButtonIdentifier) {
  struct Case {
    const char* button;
    FXuint reply;
  } cases[] = {{"Yes", 59}, {"No", KUIMessageDialog::REPLY_NO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Answer answer;
    // Returns without waiting for the user, as the empty list of answers below shows. The target
    // gets its message later and therefore has to live until the warning is answered.
    KUIMessageDialog::warning(nullptr, atr_String::Format("%s", "OK to move the nodes anyway?"), 0xA0, &answer, 75);
    settle();
    EXPECT_TRUE(answer.ids.empty());
    EXPECT_FALSE(KUIInputDriver::answerMessage("OK")) << "a Yes/No warning has no OK";
    ASSERT_TRUE(KUIInputDriver::answerMessage(c.button));
    // Comparing the whole list also shows that the answer came exactly once, under the identifier
    // 75 given to warning().
    EXPECT_EQ(answer.ids, std::vector<FXuint>{75});
    EXPECT_EQ(answer.replies, std::vector<FXuint>{c.reply});
    EXPECT_FALSE(answer.warningShown);
    settle();
    EXPECT_FALSE(KUIInputDriver::answerMessage(c.button)) << "answered: gone";
  }
  EXPECT_NE(KUIMessageDialog::getWarningIcon(), nullptr);
  // Both calls must return the same pointer, so the icon is shared and not made anew each time.
  EXPECT_EQ(KUIMessageDialog::getWarningIcon(), KUIMessageDialog::getWarningIcon());
}

}  // namespace

namespace {

TEST_F(WidgetDialog, WhatIsDoneToTheFieldsPartsIsReportedUnderTheFieldsName) {
  std::vector<std::string> heard;
  KUIActionRecorder::setObserver([&](FXWindow* w, KUIActionRecorder::Action what, const FXString& value) {
    // Path and value are joined with a space even when the path is empty, so a report from an
    // unnamed widget shows two spaces in a row. The last check of this test searches for just
    // that.
    heard.push_back(std::string(KUIActionRecorder::actionName(what)) + " " + KUIAliasMap::instance()->pathOf(w) +
                    " " + value.text());
  });
  // The inner parts have no alias of their own and answer with the name of the field around them.
  // This lets reports about the inner text field name something a script can address.
  EXPECT_EQ(KUIAliasMap::instance()->pathOf(checked->getTextField()), "WidgetsDB/Specify initial offset");
  EXPECT_EQ(KUIAliasMap::instance()->pathOf(checked->getLabel()), "WidgetsDB/Specify initial offset");
  EXPECT_EQ(KUIAliasMap::instance()->pathOf(aligner), "") << "an unnamed frame stays unnamed";
  ASSERT_TRUE(KUIInputDriver::typeInto("WidgetsDB/Total thickness", "12"));
  ASSERT_TRUE(KUIInputDriver::tick("WidgetsDB/Specify initial offset", true));
  ASSERT_TRUE(KUIInputDriver::chooseItem("WidgetsDB/Combo 1", 1));
  KUIActionRecorder::setObserver(nullptr);
  ASSERT_FALSE(heard.empty());
  // Typing is reported key by key with the text so far: "12" gives first "1", then "12".
  EXPECT_EQ(heard.front(), "type WidgetsDB/Total thickness 1");
  EXPECT_NE(std::find(heard.begin(), heard.end(), "type WidgetsDB/Total thickness 12"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "toggle WidgetsDB/Specify initial offset on"), heard.end());
  // The report carries the text of the chosen item, "Specify", and not its index 1.
  EXPECT_NE(std::find(heard.begin(), heard.end(), "choose WidgetsDB/Combo 1 Specify"), heard.end());
  for (const std::string& line : heard) EXPECT_EQ(line.find("  "), std::string::npos) << "unnamed: " << line;
}

}  // namespace

namespace {

// Looks the classes up by name at run time, so a class that was renamed, is not linked in or has
// another direct base fails here. Bases further up are not compared.
TEST(ClassRegistry, TheHostsNewClassesAreDeclaredUnderTheirNamesWithTheirBases) {
  struct Case {
    const char* name;
    const char* base;
  } cases[] = {
      {"KUITextField", "FXHorizontalFrame"}, {"KUIComboBox", "FXHorizontalFrame"},
      {"KUIRadioBox", "FXGroupBox"},         {"KUIVerticalAligner", "FXVerticalFrame"},
      {"KUINote", "FXHorizontalFrame"},      {"modG_QCDialog", "KUIDataDialog"},
      {"modG_QCStepForm", "KUIProcedureForm"},
  };
  for (const Case& c : cases) {
    const FXMetaClass* meta = FXMetaClass::getMetaClassFromName(c.name);
    // Has to stop the test, as the next lines go through the pointer; the same holds for the base
    // class check.
    ASSERT_NE(meta, nullptr) << c.name;
    ASSERT_NE(meta->getBaseClass(), nullptr) << c.name;
    EXPECT_STREQ(meta->getBaseClass()->getClassName(), c.base) << c.name;
  }
}

}  // namespace
