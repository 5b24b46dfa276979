// Reading and writing script lines.
#include "zorC_Script.h"
#include "zorC_ScriptError.h"
#include "zorC_ScriptLine.h"
#include "zorC_Words.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Checks the way from script text to actions and back. L::parse returns true for an action and
// false for a line that says nothing, and throws zorC_ScriptError for a malformed one.
// zorC_Script::read and load collect the actions with their line numbers, and their errors carry
// the file as well. zorC_Words shortens words for messages and finds the nearest name. Messages
// are compared in full, so a new action or a changed wording means changing the tables here too.
typedef zorC_ScriptLine L;

// Arguments stay text: "move node 5 1 2.5" yields the words node, 5, 1 and 2.5, not numbers.
// Quoted words arrive without their quotes and with escapes resolved, so a backslash and a t
// become one tab. A # inside a word, as in x#y, belongs to the word, and a carriage return at the
// end is dropped, so files with Windows line ends read the same.
TEST(ScriptLine, ReadsEveryActionWithItsArguments) {
  struct Case {
    const char* text;
    L::Verb verb;
    std::vector<std::string> args;
  } cases[] = {
      {"activate \"zorhost/Edit Mesh Tools\"", L::ACTIVATE, {"zorhost/Edit Mesh Tools"}},
      {"choose edtG_EditMeshDB/NodeCat", L::CHOOSE, {"edtG_EditMeshDB/NodeCat"}},
      {"choose edtG_EditMeshDB/Element \"Collapse edge (tri/quad)\"", L::CHOOSE,
       {"edtG_EditMeshDB/Element", "Collapse edge (tri/quad)"}},
      {"type zorhost/Model \"\"", L::TYPE, {"zorhost/Model", ""}},
      {"type zorhost/Model \"two\\nlines \\\"quoted\\\" \\\\ \\t\"", L::TYPE, {"zorhost/Model", "two\nlines \"quoted\" \\ \t"}},
      {"toggle \"zorhost/Orphan Mesh\"", L::TOGGLE, {"zorhost/Orphan Mesh"}},
      {"toggle \"zorhost/Orphan Mesh\" off", L::TOGGLE, {"zorhost/Orphan Mesh", "off"}},
      {"press edtG_EditMeshDB/OK", L::PRESS, {"edtG_EditMeshDB/OK"}},
      {"answer Yes", L::ANSWER, {"Yes"}},
      {"display Plot", L::DISPLAY, {"Plot"}},
      {"orphan-mesh on", L::ORPHAN_MESH, {"on"}},
      {"shape 12", L::SHAPE, {"12"}},
      {"snap tip-01.png", L::SNAP, {"tip-01.png"}},
      {"snap offset-curved-directions.png view", L::SNAP, {"offset-curved-directions.png", "view"}},
      {"  \tpress   a/b  \r", L::PRESS, {"a/b"}},
      {"type a/b x#y", L::TYPE, {"a/b", "x#y"}},
      {"select nodes 3 4 7", L::SELECT, {"nodes", "3", "4", "7"}},
      {"select nodes", L::SELECT, {"nodes"}},
      {"select part Block", L::SELECT, {"part", "Block"}},
      {"select csys Frame-B", L::SELECT, {"csys", "Frame-B"}},
      {"move node 5 1 2.5", L::MOVE, {"node", "5", "1", "2.5"}},
      {"move node 5 1 2.5 -3", L::MOVE, {"node", "5", "1", "2.5", "-3"}},
      {"open \"my mesh.msh\"", L::OPEN, {"my mesh.msh"}},
      {"save", L::SAVE, {}},
      {"save out.vtk", L::SAVE, {"out.vtk"}},
      {"pick 10 20", L::PICK, {"10", "20"}},
      {"pick 10 20 30 40 remove", L::PICK, {"10", "20", "30", "40", "remove"}},
      {"pick 0 0 add", L::PICK, {"0", "0", "add"}},
      {"pick node 5 2 7", L::PICK, {"node", "5", "2", "7"}},
      {"pick face 5 12:2", L::PICK, {"face", "5", "12:2"}},
      {"faces part", L::FACES, {"part"}},
      {"faces set \"My set\"", L::FACES, {"set", "My set"}},
      {"faces surface OffsetElements-1-TopSurf", L::FACES, {"surface", "OffsetElements-1-TopSurf"}},
      {"faces picked", L::FACES, {"picked"}},
      {"faces pick on", L::FACES, {"pick", "on"}},
      {"view iso", L::VIEW, {"iso"}},
      {"view fit", L::VIEW, {"fit"}},
      {"view rotate -30 12.5", L::VIEW, {"rotate", "-30", "12.5"}},
      {"view rotate 30 12.5 -90", L::VIEW, {"rotate", "30", "12.5", "-90"}},
      {"view zoom 2.5", L::VIEW, {"zoom", "2.5"}},
      {"view center 1 -2 3e2", L::VIEW, {"center", "1", "-2", "3e2"}},
      {"kernel refuse-reply", L::KERNEL, {"refuse-reply"}},
      {"kernel activate-again", L::KERNEL, {"activate-again"}},
      {"kernel data-during-reply", L::KERNEL, {"data-during-reply"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh line for each case keeps an earlier case's words from hiding a parse that fills in
    // nothing.
    L line;
    // Stops the test here, since the verb and arguments of a line that was not read would prove
    // nothing.
    ASSERT_TRUE(L::parse(c.text, line));
    EXPECT_EQ(line.verb(), c.verb);
    EXPECT_EQ(line.args(), c.args);
  }
}

// False means there is nothing to do, which is not an error. The last text has an open quote after
// its #, so the comment must be recognised before quotes are looked at; otherwise this line would
// throw.
TEST(ScriptLine, BlankLinesAndCommentsSayNothing) {
  for (const char* text : {"", "   ", "\t", "# a comment", "   # indented comment \"open"}) {
    L line;
    EXPECT_FALSE(L::parse(text, line)) << text;
  }
}

// The number of arguments is judged before their content: "pick node" fails the general count of 2
// to 1000, while "select part" passes its count of 1 to 1000 and fails on the missing name.
// Numbers must fill the whole word, so 5x and +5 are refused as shapes. 3000000000 is all digits
// but beyond a 32-bit int, whose largest value is 2147483647. A suggestion is added only for a
// near miss: Press and tpye get one, click does not.
TEST(ScriptLine, NamesWhatIsWrongWithAMalformedLine) {
  struct Case {
    // A std::string rather than a literal, because the last text is built at run time, one byte
    // over the limit of 65536.
    std::string text;
    std::string reason;
  } cases[] = {
      {"click a/b", "unknown action click (actions: activate, choose, type, toggle, press, answer, display, orphan-mesh, "
                    "shape, snap, no-direction, sharp-edges, select, move, open, save, pick, undo, redo, view, kernel, faces)"},
      {"Press a/b", "unknown action Press; did you mean press? (actions: activate, choose, type, toggle, press, answer, "
                    "display, orphan-mesh, shape, snap, no-direction, sharp-edges, select, move, open, save, pick, undo, redo, view, kernel, faces)"},
      {"tpye a/b x", "unknown action tpye; did you mean type? (actions: activate, choose, type, toggle, press, answer, "
                     "display, orphan-mesh, shape, snap, no-direction, sharp-edges, select, move, open, save, pick, undo, redo, view, kernel, faces)"},
      {"activate", "\"activate\" is written activate PATH, with 1 argument, not 0"},
      {"choose a b c", "\"choose\" is written choose PATH [ITEM], with 1 or 2 arguments, not 3"},
      {"type a/b", "\"type\" is written type PATH TEXT, with 2 arguments, not 1"},
      {"toggle a/b maybe", "\"toggle\" takes on or off, not maybe"},
      {"toggle a/b on off", "\"toggle\" is written toggle PATH [on|off], with 1 or 2 arguments, not 3"},
      {"orphan-mesh yes", "\"orphan-mesh\" takes on or off, not yes"},
      {"orphan-mesh", "\"orphan-mesh\" is written orphan-mesh on|off, with 1 argument, not 0"},
      {"display part", "\"display\" takes Part, Assembly, Sketch, Results, Plot or None, not part"},
      {"shape 0", "\"shape\" takes a number from 1 to 12, not 0"},
      {"shape 13", "\"shape\" takes a number from 1 to 12, not 13"},
      {"shape +5", "\"shape\" takes a number from 1 to 12, not +5"},
      {"shape 5x", "\"shape\" takes a number from 1 to 12, not 5x"},
      {"snap picture", "\"snap\" takes a file name ending in .png, not picture"},
      {"snap .png", "\"snap\" takes a file name ending in .png, not .png"},
      {"snap docs/picture.png", "\"snap\" takes a file name without a folder, not docs/picture.png"},
      {"snap picture.png dialog", "\"snap\" takes view after the file name, or nothing, not dialog"},
      {"select", "\"select\" is written select nodes N... | select part NAME | select csys NAME, with 1 to 1000 "
                 "arguments, not 0"},
      {"select elements 3", "\"select\" takes nodes, part or csys, not elements"},
      {"select part", "\"select part\" takes one name, not 0"},
      {"select csys A B", "\"select csys\" takes one name, not 2"},
      {"move node 5 1", "\"move\" is written move node N X Y [Z], with 4 or 5 arguments, not 3"},
      {"move nodes 5 1 2", "\"move\" is written move node N X Y [Z], not move nodes"},
      {"open", "\"open\" is written open FILE, with 1 argument, not 0"},
      {"pick 10", "\"pick\" is written pick X Y [X2 Y2] [add|remove] | pick node N... | pick face F..., with 2 to 1000 arguments, not 1"},
      {"pick 1 2 3 4 add 5", "\"pick\" takes one or two screen points (X Y, or X Y X2 Y2), then add or remove"},
      {"pick node", "\"pick\" is written pick X Y [X2 Y2] [add|remove] | pick node N... | pick face F..., with 2 to 1000 arguments, not 1"},
      {"pick node 5 x", "\"pick node\" takes node labels as whole numbers from 0, not x"},
      {"pick node -5", "\"pick node\" takes node labels as whole numbers from 0, not -5"},
      {"pick node 3000000000", "\"pick node\" takes node labels as whole numbers from 0, not 3000000000"},
      {"pick face 5 7:0", "\"pick face\" takes faces as ELEMENT or ELEMENT:FACE (labels and face numbers), not 7:0"},
      {"pick face", "\"pick\" is written pick X Y [X2 Y2] [add|remove] | pick node N... | pick face F..., with 2 to 1000 arguments, not 1"},
      {"faces whole", "\"faces\" takes part, set NAME, surface NAME, picked or pick on|off, not whole"},
      {"faces set", "\"faces set\" takes one word more, not 0"},
      {"faces part Plate", "\"faces part\" takes nothing more, not 1"},
      {"faces pick maybe", "\"faces pick\" takes on or off, not maybe"},
      {"view", "\"view\" is written view iso|top|bottom|front|back|left|right|fit | view rotate AZ EL [ROLL] | view "
               "zoom F | view center X Y Z, with 1 to 4 arguments, not 0"},
      {"view Iso", "\"view\" takes iso, top, bottom, front, back, left, right, fit, rotate, zoom or center, not Iso"},
      {"view iso fit", "\"view iso\" takes nothing more, not 1 word"},
      {"view rotate 30", "\"view rotate\" takes an azimuth and an elevation in degrees, and a roll if wanted"},
      {"view rotate 30 north", "\"view rotate\" takes angles in degrees, not north"},
      {"view rotate 30 nan", "\"view rotate\" takes angles in degrees, not nan"},
      {"view rotate 30 1e9", "\"view rotate\" takes angles in degrees, not 1e9"},
      {"view zoom 0", "\"view zoom\" takes a factor from 0.000001 to 1000000, not 0"},
      {"view zoom -2", "\"view zoom\" takes a factor from 0.000001 to 1000000, not -2"},
      {"view zoom inf", "\"view zoom\" takes a factor from 0.000001 to 1000000, not inf"},
      {"view zoom 2 3", "\"view zoom\" takes one factor"},
      {"view center 1 2", "\"view center\" takes a point: X Y Z"},
      {"view center 1 2 0x10", "\"view center\" takes coordinates, not 0x10"},
      {"pick 10 20 30", "\"pick\" takes one or two screen points (X Y, or X Y X2 Y2), then add or remove"},
      {"pick 10 20 add remove", "\"pick\" takes one or two screen points (X Y, or X Y X2 Y2), then add or remove"},
      {"pick 10 -2", "\"pick\" takes pixels as whole numbers from 0, not -2"},
      {"pick 1.5 2", "\"pick\" takes pixels as whole numbers from 0, not 1.5"},
      {"save a.msh b.msh", "\"save\" is written save [FILE], with 0 or 1 argument, not 2"},
      {"press \"a/b", "a quote is not closed"},
      {"press \"a/b\\", "a quote is not closed"},
      {"press \"a\"b", "a closing quote must end its word"},
      {"press a\"b\"", "a quote inside a word; quote the whole word"},
      {"type a \"\\x\"", "unknown escape \"\\x\" in quotes"},
      {"type a " + std::string(65537, 't'), "\"type\" takes a text of at most 65536 bytes, not 65537"},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters, or a failure in the last case would print more than 65000.
    SCOPED_TRACE(c.text.substr(0, 80));
    L line;
    // Only zorC_ScriptError is caught; another type of exception leaves the loop and fails the
    // test.
    try {
      L::parse(c.text, line);
      // Reached when parse returns instead of throwing. It records a failure without ending the
      // test, so the remaining cases still run.
      ADD_FAILURE() << "read without complaint";
    } catch (const zorC_ScriptError& e) {
      // The reason is the bare complaint, without file or line, since parse is given only the
      // text.
      EXPECT_EQ(e.reason(), c.reason);
      EXPECT_EQ(e.what(), c.reason) << "without a file the message is the reason";
    }
  }
}

// The words are those that break if written bare or unescaped: an empty one would vanish, a blank
// would split it in two, and a line break would end the line. The path holds a blank as well, so
// each written line mixes at least one quoted word with the word under test.
TEST(ScriptLine, WritesLinesThatReadBackTheSame) {
  const std::vector<std::string> words = {"plain", "with blank", "", "\"quoted\"", "back\\slash",
                                          "two\nlines", "tab\there", "#hash", "a#b", "Create"};
  for (const std::string& w : words) {
    SCOPED_TRACE(w);
    L written(L::TYPE, {"path/with space", w});
    L read;
    // The written text goes into the message, as the word alone would not show how it was quoted.
    ASSERT_TRUE(L::parse(written.toText(), read)) << written.toText();
    // Compares the actions, not the text, so this loop leaves the writer free in its choice of
    // quotes.
    EXPECT_EQ(read, written) << written.toText();
  }
  // Quoting everything would also survive the round trip; these three fix the exact text, with
  // quotes only where a word needs them.
  EXPECT_EQ(L(L::PRESS, {"edtG_EditMeshDB/OK"}).toText(), "press edtG_EditMeshDB/OK");
  EXPECT_EQ(L(L::ACTIVATE, {"Edit Mesh Toolbox/Edit Mesh"}).toText(), "activate \"Edit Mesh Toolbox/Edit Mesh\"");
  EXPECT_EQ(L(L::TYPE, {"a", "say \"hi\""}).toText(), "type a \"say \\\"hi\\\"\"");
}

TEST(Script, KeepsTheLineNumberOfEveryAction) {
  // Five lines: a comment, an empty line, an action, an indented comment and an action.
  std::istringstream in("# heading\n\norphan-mesh on\n  # note\nshape 3\n");
  zorC_Script script = zorC_Script::read(in, "demo.zor");
  ASSERT_EQ(script.steps().size(), 2u);
  // Lines count from 1 and include the ones that say nothing. Counting actions instead would give
  // 1 and 2 here, not 3 and 5, and messages would point at the wrong place.
  EXPECT_EQ(script.steps()[0].line, 3);
  EXPECT_EQ(script.steps()[0].action, L(L::ORPHAN_MESH, {"on"}));
  EXPECT_EQ(script.steps()[1].line, 5);
  EXPECT_EQ(script.file(), "demo.zor");
}

// The lines before and after the bad one are well formed, yet no script comes back: read throws,
// so a caller cannot run the first half of a broken script.
TEST(Script, AMalformedLineFailsTheWholeReadWithFileAndLine) {
  std::istringstream in("orphan-mesh on\n\nshape 99\npress a/b\n");
  try {
    zorC_Script::read(in, "bad.zor");
    ADD_FAILURE() << "read without complaint";
  } catch (const zorC_ScriptError& e) {
    EXPECT_EQ(e.file(), "bad.zor");
    EXPECT_EQ(e.line(), 3);
    // With a file known, what() puts file and line before the reason; the reason itself is the one
    // parse gives for the same text.
    EXPECT_STREQ(e.what(), "bad.zor:3: \"shape\" takes a number from 1 to 12, not 99");
  }
}

// Nothing has been read in these cases, so the message holds the path and the reason but no line
// number. The text in brackets for the missing path is the system's own wording; the folder has a
// message of its own. ZOR_SOURCE_ROOT must be a string literal, as it is joined to the literal
// after it.
TEST(Script, AFileThatCannotBeReadIsNamedWithTheReason) {
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {"/nonexistent/folder/script.zor", "/nonexistent/folder/script.zor: cannot be read (No such file or directory)"},
      {ZOR_SOURCE_ROOT "/examples", ZOR_SOURCE_ROOT "/examples: is a folder, not a script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      zorC_Script::load(c.path);
      ADD_FAILURE() << "loaded without complaint";
    } catch (const zorC_ScriptError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// Three inputs: a UTF-8 byte order mark on both lines, a mark on the first line only, and a NUL
// byte within a line.
TEST(Script, ABinaryOrMarkedFileReadsAsTextOrIsRefusedAsBinary) {
  {
    std::istringstream in("\xEF\xBB\xBForphan-mesh on\n\xEF\xBB\xBFshape 3\n");
    try {
      zorC_Script::read(in, "marked.zor");
      ADD_FAILURE() << "a mark after the first line read without complaint";
    } catch (const zorC_ScriptError& e) {
      EXPECT_EQ(e.line(), 2) << "the mark before the first line is skipped, not one further on: " << e.what();
    }
  }
  {
    std::istringstream in("\xEF\xBB\xBForphan-mesh on\n");
    zorC_Script script = zorC_Script::read(in, "marked.zor");
    ASSERT_EQ(script.steps().size(), 1u);
    // The action must equal an unmarked one, so no byte of the mark may remain in the first word.
    EXPECT_EQ(script.steps()[0].action, L(L::ORPHAN_MESH, {"on"}));
  }
  {
    // The length is given because a string made from a plain literal would end at the NUL. The
    // first line has 8 bytes and the second 13, its line end included, which makes 21.
    std::istringstream in(std::string("shape 3\npress a\0b/OK\n", 21));
    try {
      zorC_Script::read(in, "binary.zor");
      ADD_FAILURE() << "read without complaint";
    } catch (const zorC_ScriptError& e) {
      // Columns count from 1: "press a" fills seven, so the NUL is at column 8.
      EXPECT_STREQ(e.what(), "binary.zor:2: a NUL byte at column 8; a script is a text file");
    }
  }
}

// Bounds both the length and the bytes of a word quoted back to the user. Control characters
// appear as \x and two hex digits, so an escape sequence in a script cannot act on the terminal. A
// word of 80 bytes is shown whole; the longer ones here are cut to at most 40, followed by the
// full size in bytes.
TEST(ScriptLine, EchoesAWordInAMessageWithinBounds) {
  // 1 << 20 is 1048576, the size the messages below report.
  const std::string mega(1 << 20, 'x');
  struct Case {
    std::string word;
    // True puts quotes around a plain word too; false leaves them to words that need them, such as
    // one with a blank. When a word is cut, the closing quote comes before the dots, so dots and
    // size do not read as part of the word.
    bool always;
    std::string shown;
  } cases[] = {
      {"Part", false, "Part"},
      {"Part", true, "\"Part\""},
      {"two words", false, "\"two words\""},
      {"bell\a", false, "bell\\x07"},
      {"esc\x1b[2J", true, "\"esc\\x1b[2J\""},
      {std::string(80, 'y'), false, std::string(80, 'y')},
      {mega, false, std::string(40, 'x') + "... (1048576 bytes)"},
      {mega, true, "\"" + std::string(40, 'x') + "\"... (1048576 bytes)"},
      // Cut before a character, not inside it: 39 bytes and then a two-byte character.
      {std::string(39, 'z') + "\xC3\xA9" + std::string(100, 'z'), false, std::string(39, 'z') + "... (141 bytes)"},
  };
  for (const Case& c : cases) {
    // Traces the short form, because the word itself can be a megabyte long.
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(zorC_Words::shown(c.word, c.always), c.shown);
  }
  L line;
  try {
    // The same bound must hold in an error from parse, or one long word would flood the message.
    L::parse("display " + mega, line);
    ADD_FAILURE() << "read without complaint";
  } catch (const zorC_ScriptError& e) {
    EXPECT_EQ(e.reason(),
              "\"display\" takes Part, Assembly, Sketch, Results, Plot or None, not " + std::string(40, 'x') +
                  "... (1048576 bytes)");
  }
}

}  // namespace

namespace {

// Near means few changes against the length of the word. Case weighs little:
// edtg_editmeshdb/elementcat differs from its name in seven letters, all by case alone, and is
// still matched. A long shared prefix is not enough, as KUIMessageDialog/Dismiss shows, and a name
// that is already in the list gets no suggestion.
TEST(ScriptLine, SuggestsTheNearestNameForAWordThatIsNone) {
  const std::vector<std::string> paths = {"edtG_EditMeshDB/NodeCat", "edtG_EditMeshDB/ElementCat", "edtG_EditMeshDB/OK",
                                          "zorhost/Cancel Procedure", "zorhost/Quit", "KUIMessageDialog/Yes"};
  struct Case {
    const char* word;
    const char* suggestion;
  } cases[] = {
      {"edtG_EditMeshDB/NodeCta", "edtG_EditMeshDB/NodeCat"},      // two letters swapped
      {"edtG_EditMeshDB/Ok", "edtG_EditMeshDB/OK"},                // case alone
      {"edtg_editmeshdb/elementcat", "edtG_EditMeshDB/ElementCat"},
      {"zorhost/Cancel Procdure", "zorhost/Cancel Procedure"},     // one letter left out
      {"zorhost/Quiet", "zorhost/Quit"},                           // one letter too many
      {"zorhst/Quit", "zorhost/Quit"},                             // in the prefix
      {"zorhost/Quit", ""},                                        // a name that is there
      {"edtG_EditMeshDB/Refinement", ""},                          // too far from every name
      {"KUIMessageDialog/Dismiss", ""},
      {"Q", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(zorC_Words::closest(c.word, paths), c.suggestion) << c.word;
  // With no names to choose from there is no suggestion, and no failure either.
  EXPECT_EQ(zorC_Words::closest("Quit", {}), "");
  // Of two names as near, the first; a nearer one wins wherever it stands.
  EXPECT_EQ(zorC_Words::closest("ab", {"ax", "ay"}), "ax");
  // abcdex is one letter away from abcdef and abcxyz three, so the later name wins; taking the
  // first acceptable one would return abcxyz.
  EXPECT_EQ(zorC_Words::closest("abcdef", {"abcxyz", "abcdex"}), "abcdex");
  // A long word is not compared letter by letter with names far shorter.
  EXPECT_EQ(zorC_Words::closest(std::string(1 << 20, 'q') + "/Quit", paths), "");
}

}  // namespace
