/*
 * Turns a line of script text into a verb with checked arguments, and such an action back into
 * text. parse drops blank and comment lines, has split cut the rest into words, looks the first
 * one up in the rules table and has check test the others before it builds the result. The table
 * gives each verb's name, argument count and usage; the switch in check adds what a count cannot
 * express. Every refusal is thrown as a zorC_ScriptError holding the reason alone, since neither
 * file nor line number is known here.
 */
#include "zorC_ScriptLine.h"
#include "zorC_ScriptError.h"
#include "zorC_Words.h"
#include "zorG_DisplayPanel.h"
#include "zorK_ElementShape.h"
#include "zorK_OffsetFaces.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {
// The counts are of the words after the verb, both ends included; usage is quoted when the count
// is wrong.
struct VerbRule {
  zorC_ScriptLine::Verb verb;
  const char* name;
  size_t minArgs;
  size_t maxArgs;
  const char* usage;
};

// Each verb needs a row here, and the order is the one in which names and usages are listed. The
// lower counts also protect check, which reads args[0] without testing for it wherever the minimum
// is at least 1; save, with a minimum of 0, tests for an empty list itself.
const VerbRule rules[] = {
    {zorC_ScriptLine::ACTIVATE, "activate", 1, 1, "activate PATH"},
    {zorC_ScriptLine::CHOOSE, "choose", 1, 2, "choose PATH [ITEM]"},
    {zorC_ScriptLine::TYPE, "type", 2, 2, "type PATH TEXT"},
    {zorC_ScriptLine::TOGGLE, "toggle", 1, 2, "toggle PATH [on|off]"},
    {zorC_ScriptLine::PRESS, "press", 1, 1, "press PATH"},
    {zorC_ScriptLine::ANSWER, "answer", 1, 1, "answer BUTTON"},
    {zorC_ScriptLine::DISPLAY, "display", 1, 1, "display TYPE"},
    {zorC_ScriptLine::ORPHAN_MESH, "orphan-mesh", 1, 1, "orphan-mesh on|off"},
    {zorC_ScriptLine::SHAPE, "shape", 1, 1, "shape N"},
    {zorC_ScriptLine::SNAP, "snap", 1, 2, "snap NAME.png [view]"},
    {zorC_ScriptLine::NO_DIRECTION, "no-direction", 1, 1, "no-direction on|off"},
    {zorC_ScriptLine::SHARP_EDGES, "sharp-edges", 1, 1, "sharp-edges on|off"},
    {zorC_ScriptLine::SELECT, "select", 1, 1000, "select nodes N... | select part NAME | select csys NAME"},
    {zorC_ScriptLine::MOVE, "move", 4, 5, "move node N X Y [Z]"},
    {zorC_ScriptLine::OPEN, "open", 1, 1, "open FILE"},
    {zorC_ScriptLine::SAVE, "save", 0, 1, "save [FILE]"},
    {zorC_ScriptLine::PICK, "pick", 2, 1000, "pick X Y [X2 Y2] [add|remove] | pick node N... | pick face F..."},
    {zorC_ScriptLine::UNDO, "undo", 0, 0, "undo"},
    {zorC_ScriptLine::REDO, "redo", 0, 0, "redo"},
    {zorC_ScriptLine::VIEW, "view", 1, 4, "view iso|top|bottom|front|back|left|right|fit | view rotate AZ EL [ROLL] | view zoom F | view center X Y Z"},
    {zorC_ScriptLine::KERNEL, "kernel", 1, 1, "kernel refuse-reply|activate-again|data-during-reply"},
    {zorC_ScriptLine::FACES, "faces", 1, 2, "faces part|picked | faces set|surface NAME | faces pick on|off"},
};

const VerbRule& ruleOf(zorC_ScriptLine::Verb verb) {
  for (const VerbRule& r : rules)
    if (r.verb == verb) return r;
  // Reached only by a verb without a row, which would then be checked and written as activate.
  return rules[0];
}

std::string quoted(const std::string& word) { return zorC_Words::shown(word); }

// The comparison is exact, so On or ON is refused.
void requireOnOff(const char* verb, const std::string& value) {
  if (value != "on" && value != "off")
    throw zorC_ScriptError(std::string("\"") + verb + "\" takes on or off, not " + quoted(value));
}

// Counting the carriage return as a blank keeps it off the last word of a line that ends in CR LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A real number written whole, finite and at most limit in size.
bool isNumber(const std::string& s, double limit) {
  if (s.empty() || s.size() > 40) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod also takes hexadecimal, infinity and NaN; the banned letters rule those spellings out
  // while leaving e for exponents, so 1e-3 passes and 0x10 does not. A value too large for a
  // double, such as 1e400, comes back infinite and fails isfinite.
  return *end == '\0' && std::isfinite(v) && std::fabs(v) <= limit && s.find_first_of("xXpPnNiI") == std::string::npos;
}

// The views that stand alone; rotate, zoom and center take values and are handled one by one in
// checkView.
const char* const VIEW_WORDS[] = {"iso", "top", "bottom", "front", "back", "left", "right", "fit"};

void checkView(const std::vector<std::string>& args) {
  const std::string& what = args[0];
  for (const char* word : VIEW_WORDS)
    if (what == word) {
      // args[0] is the view word itself, so "view top 5 6" has three arguments and is reported as
      // 2 words too many.
      if (args.size() != 1)
        throw zorC_ScriptError("\"view " + what + "\" takes nothing more, not " + std::to_string(args.size() - 1) +
                               (args.size() == 2 ? " word" : " words"));
      return;
    }
  if (what == "rotate") {
    // Three arguments are rotate, azimuth and elevation; the fourth is the roll.
    if (args.size() != 3 && args.size() != 4)
      throw zorC_ScriptError("\"view rotate\" takes an azimuth and an elevation in degrees, and a roll if wanted");
    for (size_t i = 1; i < args.size(); ++i)
      if (!isNumber(args[i], 1e6))
        throw zorC_ScriptError("\"view rotate\" takes angles in degrees, not " + quoted(args[i]));
    return;
  }
  if (what == "zoom") {
    if (args.size() != 2) throw zorC_ScriptError("\"view zoom\" takes one factor");
    // isNumber bounds only the size of the number, so the second test is what refuses zero,
    // negative and tiny factors.
    if (!isNumber(args[1], 1e6) || std::strtod(args[1].c_str(), nullptr) < 1e-6)
      throw zorC_ScriptError("\"view zoom\" takes a factor from 0.000001 to 1000000, not " + quoted(args[1]));
    return;
  }
  if (what == "center") {
    if (args.size() != 4) throw zorC_ScriptError("\"view center\" takes a point: X Y Z");
    for (size_t i = 1; i < args.size(); ++i)
      if (!isNumber(args[i], 1e30))
        throw zorC_ScriptError("\"view center\" takes coordinates, not " + quoted(args[i]));
    return;
  }
  throw zorC_ScriptError("\"view\" takes iso, top, bottom, front, back, left, right, fit, rotate, zoom or center, not " +
                         quoted(what));
}
}

// check compares with these constants, but its error message spells the three words out again, as
// does the usage in the table; change them together.
const char* const zorC_ScriptLine::KERNEL_REFUSE_REPLY = "refuse-reply";
const char* const zorC_ScriptLine::KERNEL_ACTIVATE_AGAIN = "activate-again";
const char* const zorC_ScriptLine::KERNEL_DATA_DURING_REPLY = "data-during-reply";

// Nothing is checked here: an action built directly, not through parse, holds whatever words it
// was given.
zorC_ScriptLine::zorC_ScriptLine(Verb verb, std::vector<std::string> args) : action(verb), words(std::move(args)) {}

const char* zorC_ScriptLine::verbName(Verb verb) { return ruleOf(verb).name; }

std::vector<std::string> zorC_ScriptLine::verbNames() {
  std::vector<std::string> out;
  for (const VerbRule& r : rules) out.push_back(r.name);
  return out;
}

std::vector<std::string> zorC_ScriptLine::usages() {
  std::vector<std::string> out;
  for (const VerbRule& r : rules) out.push_back(r.usage);
  return out;
}

// Words are parted by blanks, and a word in double quotes may hold blanks or be empty: type a "b
// c" gives three words, and "" gives an empty one. A # has no meaning here; only parse looks for
// it, at the start of the line.
std::vector<std::string> zorC_ScriptLine::split(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0, n = text.size();
  while (true) {
    while (i < n && isBlank(text[i])) ++i;
    if (i >= n) break;
    std::string word;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        char c = text[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          word += c;
          continue;
        }
        // A backslash that ends the text leaves closed false, so it is reported as an unclosed
        // quote.
        if (i >= n) break;
        char e = text[i++];
        switch (e) {
          case '"': word += '"'; break;
          case '\\': word += '\\'; break;
          case 'n': word += '\n'; break;
          case 't': word += '\t'; break;
          default: throw zorC_ScriptError(std::string("unknown escape \"\\") + e + "\" in quotes");
        }
      }
      if (!closed) throw zorC_ScriptError("a quote is not closed");
      // With the refusal of a quote inside a bare word below, this makes a word either quoted
      // whole or not at all: "a"b and a"b are both errors.
      if (i < n && !isBlank(text[i])) throw zorC_ScriptError("a closing quote must end its word");
    } else {
      while (i < n && !isBlank(text[i])) {
        if (text[i] == '"') throw zorC_ScriptError("a quote inside a word; quote the whole word");
        // Outside quotes a backslash is an ordinary character and is kept.
        word += text[i++];
      }
    }
    out.push_back(word);
  }
  return out;
}

namespace {
// What select and move type into a field: their words after the first, one blank apart.
size_t typedLength(const std::vector<std::string>& args) {
  size_t length = 0;
  // The first word is left out, as are blanks before the second: nodes 3 17 counts 1 + 1 + 2 = 4
  // bytes, the length of "3 17".
  for (size_t i = 1; i < args.size(); ++i) length += (i > 1 ? 1 : 0) + args[i].size();
  return length;
}

void requireTypable(const std::string& action, size_t length) {
  if (length > zorC_ScriptLine::TYPE_LIMIT)
    throw zorC_ScriptError("\"" + action + "\" takes a text of at most " + std::to_string(zorC_ScriptLine::TYPE_LIMIT) +
                           " bytes, not " + std::to_string(length));
}
}

// Throws at the first rule broken and changes nothing. The count comes first because the cases
// below index args on the strength of it. What is tested is the form of the words; whether a named
// node, part or file exists is not looked up here.
void zorC_ScriptLine::check(Verb verb, const std::vector<std::string>& args) {
  const VerbRule& rule = ruleOf(verb);
  // For move with two arguments the message ends "with 4 or 5 arguments, not 2"; "to" replaces
  // "or" when the limits are more than one apart.
  if (args.size() < rule.minArgs || args.size() > rule.maxArgs)
    throw zorC_ScriptError(std::string("\"") + rule.name + "\" is written " + rule.usage + ", with " +
                           (rule.minArgs == rule.maxArgs ? std::to_string(rule.minArgs)
                                                         : std::to_string(rule.minArgs) +
                                                               (rule.maxArgs == rule.minArgs + 1 ? " or " : " to ") +
                                                               std::to_string(rule.maxArgs)) +
                           (rule.maxArgs == 1 ? " argument" : " arguments") + ", not " + std::to_string(args.size()));
  switch (verb) {
    case TOGGLE:
      if (args.size() == 2) requireOnOff(rule.name, args[1]);
      break;
    case ORPHAN_MESH:
    case NO_DIRECTION:
    case SHARP_EDGES:
      requireOnOff(rule.name, args[0]);
      break;
    case TYPE:
      requireTypable("type", args[1].size());
      break;
    case DISPLAY: {
      bool known = false;
      // The accepted types come from the display panel while the message below lists them by hand,
      // so a type added there needs adding to the message as well.
      for (const std::string& t : zorG_DisplayPanel::displayTypes()) known = known || t == args[0];
      if (!known)
        throw zorC_ScriptError("\"display\" takes Part, Assembly, Sketch, Results, Plot or None, not " + quoted(args[0]));
      break;
    }
    case SHAPE: {
      const std::string& s = args[0];
      char* end = nullptr;
      long n = std::strtol(s.c_str(), &end, 10);
      // strtol would also accept a sign or leading blanks, so only digits are let through. A
      // number too long for it comes back as the largest long and fails the range test.
      bool digits = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
      if (!digits || *end || n < 1 || n > zorK_ElementShape::tipCount())
        throw zorC_ScriptError("\"shape\" takes a number from 1 to " + std::to_string(zorK_ElementShape::tipCount()) +
                               ", not " + quoted(s));
      break;
    }
    case SNAP: {
      const std::string& s = args[0];
      // A bare .png has no name before the ending and is refused; the ending is matched in lower
      // case only.
      if (s.size() <= 4 || s.compare(s.size() - 4, 4, ".png") != 0)
        throw zorC_ScriptError("\"snap\" takes a file name ending in .png, not " + quoted(s));
      if (s.find('/') != std::string::npos)
        throw zorC_ScriptError("\"snap\" takes a file name without a folder, not " + quoted(s));
      if (args.size() == 2 && args[1] != "view")
        throw zorC_ScriptError("\"snap\" takes view after the file name, or nothing, not " + quoted(args[1]));
      break;
    }
    case SELECT: {
      const std::string& what = args[0];
      if (what != "nodes" && what != "part" && what != "csys")
        throw zorC_ScriptError("\"select\" takes nodes, part or csys, not " + quoted(what));
      // A name with blanks in it has to be quoted in the script, or it arrives as several words
      // and is refused here.
      if (what != "nodes" && args.size() != 2)
        throw zorC_ScriptError("\"select " + what + "\" takes one name, not " + std::to_string(args.size() - 1));
      if (what != "csys") requireTypable("select " + what, typedLength(args));  // typed into the node panel
      break;
    }
    case PICK: {
      // The words face and node are tried first, because everything after these two blocks is read
      // as screen coordinates.
      if (args[0] == "face") {
        if (args.size() < 2) throw zorC_ScriptError("\"pick face\" takes the faces to pick");
        // readFace needs somewhere to put its result; the face is overwritten on each turn and not
        // used, as only the spelling matters here.
        zorK_OffsetFaces::Face face{0, 0};
        for (size_t i = 1; i < args.size(); ++i)
          if (!zorK_OffsetFaces::readFace(args[i], face))
            throw zorC_ScriptError("\"pick face\" takes faces as ELEMENT or ELEMENT:FACE (labels and face numbers), not " +
                                   quoted(args[i]));
        break;
      }
      if (args[0] == "node") {
        if (args.size() < 2) throw zorC_ScriptError("\"pick node\" takes the labels of the nodes to pick");
        for (size_t i = 1; i < args.size(); ++i) {
          const std::string& s = args[i];
          // Ten digits are as many as 2147483647, the largest 32-bit int, has; the length test
          // keeps strtoll far from overflow, and the comparison then refuses 2147483648 and above.
          bool digits = !s.empty() && s.size() <= 10 && s.find_first_not_of("0123456789") == std::string::npos;
          if (!digits || std::strtoll(s.c_str(), nullptr, 10) > 2147483647)
            throw zorC_ScriptError("\"pick node\" takes node labels as whole numbers from 0, not " + quoted(s));
        }
        break;
      }
      // The table allows 1000 arguments for the sake of node and face lists; screen points need at
      // most four coordinates and one closing word.
      if (args.size() > 5)
        throw zorC_ScriptError("\"pick\" takes one or two screen points (X Y, or X Y X2 Y2), then add or remove");
      // Counts coordinates, not points: "10 20 30 40 add" leaves 4 and "10 20 add" leaves 2, while
      // "10 add" leaves 1 and is refused.
      size_t points = args.size();
      if (args.back() == "add" || args.back() == "remove") --points;
      if (points != 2 && points != 4)
        throw zorC_ScriptError("\"pick\" takes one or two screen points (X Y, or X Y X2 Y2), then add or remove");
      for (size_t i = 0; i < points; ++i) {
        const std::string& s = args[i];
        // Six digits at most, so a coordinate never exceeds 999999; signs and decimal points are
        // refused.
        bool digits = !s.empty() && s.size() <= 6;
        for (char c : s) digits = digits && c >= '0' && c <= '9';
        if (!digits) throw zorC_ScriptError("\"pick\" takes pixels as whole numbers from 0, not " + quoted(s));
      }
      break;
    }
    case OPEN:
    case SAVE:
      // save may come without a file name, and then there is no args[0] to measure.
      if (!args.empty() && args[0].size() > PATH_LIMIT)
        throw zorC_ScriptError(std::string("\"") + rule.name + "\" takes a file name of at most " +
                               std::to_string(PATH_LIMIT) + " bytes, not " + std::to_string(args[0].size()));
      break;
    case VIEW:
      checkView(args);
      break;
    case MOVE:
      if (args[0] != "node") throw zorC_ScriptError("\"move\" is written move node N X Y [Z], not move " + quoted(args[0]));
      // Only the joined length of label and coordinates is tested; whether they are numbers is not
      // checked here.
      requireTypable("move node", typedLength(args));
      break;
    case FACES: {
      const std::string& what = args[0];
      // How many arguments the form takes, its own first word included; 0 marks a word that is not
      // known. "faces set" alone therefore has 1 where 2 are needed.
      const size_t words = what == "part" || what == "picked" ? 1 : what == "set" || what == "surface" || what == "pick" ? 2 : 0;
      if (words == 0)
        throw zorC_ScriptError("\"faces\" takes part, set NAME, surface NAME, picked or pick on|off, not " + quoted(what));
      if (args.size() != words)
        throw zorC_ScriptError("\"faces " + what + "\" takes " + (words == 1 ? std::string("nothing more") : "one word more") +
                               ", not " + std::to_string(args.size() - 1));
      if (what == "pick") requireOnOff("faces pick", args[1]);
      break;
    }
    case KERNEL: {
      const std::vector<std::string> whats{KERNEL_REFUSE_REPLY, KERNEL_ACTIVATE_AGAIN, KERNEL_DATA_DURING_REPLY};
      if (std::find(whats.begin(), whats.end(), args[0]) != whats.end()) break;
      // An empty result means that no word was close enough, and the suggestion is left out.
      const std::string near = zorC_Words::closest(args[0], whats);
      throw zorC_ScriptError("\"kernel\" takes refuse-reply, activate-again or data-during-reply, not " +
                             quoted(args[0]) + (near.empty() ? "" : "; did you mean " + near + "?"));
    }
    // activate, choose, press, answer, undo and redo have no rule beyond their argument count.
    default:
      break;
  }
}

// Returns false for a line with nothing to play and throws for a malformed one; in both cases out
// keeps its old value, since it is assigned only after check has passed.
bool zorC_ScriptLine::parse(const std::string& text, zorC_ScriptLine& out) {
  size_t first = 0;
  while (first < text.size() && isBlank(text[first])) ++first;
  if (first >= text.size() || text[first] == '#') return false;
  // The test above found a character that is not blank, so split returns at least one word and
  // parts[0] exists.
  std::vector<std::string> parts = split(text);
  const std::string& name = parts[0];
  for (const VerbRule& rule : rules) {
    if (name != rule.name) continue;
    std::vector<std::string> args(parts.begin() + 1, parts.end());
    check(rule.verb, args);
    out = zorC_ScriptLine(rule.verb, std::move(args));
    return true;
  }
  std::string known;
  for (const VerbRule& rule : rules) known += std::string(known.empty() ? "" : ", ") + rule.name;
  const std::string near = zorC_Words::closest(name, verbNames());
  throw zorC_ScriptError("unknown action " + quoted(name) + (near.empty() ? "" : "; did you mean " + near + "?") +
                         " (actions: " + known + ")");
}

// The verb is written by its name in the table, where parse looks it up. Each argument goes
// through zorC_Words::quote, whose quoting has to stay within the escapes split knows for the line
// to be read back.
std::string zorC_ScriptLine::toText() const {
  std::string out = verbName(action);
  for (const std::string& w : words) out += " " + zorC_Words::quote(w);
  return out;
}
