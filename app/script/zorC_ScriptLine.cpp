/*
 * Converts between a script line and a checked action. parse splits the text into words, finds the
 * first in the rules table and lets check judge the rest before it builds the result; toText goes
 * the other way, quoting words so that split reads them back unchanged. The rules table also
 * supplies the verb names, the usages and the argument counts in messages. User text in messages
 * mostly goes through shown, which shortens it and makes control characters visible. Errors raised
 * here carry a reason alone, and the caller adds the place.
 */
#include "zorC_ScriptLine.h"
#include "zorC_ScriptError.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {
struct VerbRule {
  zorC_ScriptLine::Verb verb;
  const char* name;
  size_t minArgs;
  size_t maxArgs;
  const char* usage;
};

// The counts leave out the verb itself, and both bounds are allowed. A verb without a row here
// cannot be parsed.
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
    {zorC_ScriptLine::PICK, "pick", 2, 5, "pick X Y [X2 Y2] [add|remove]"},
    {zorC_ScriptLine::UNDO, "undo", 0, 0, "undo"},
    {zorC_ScriptLine::REDO, "redo", 0, 0, "redo"},
};

const VerbRule& ruleOf(zorC_ScriptLine::Verb verb) {
  for (const VerbRule& r : rules)
    if (r.verb == verb) return r;
  // A verb without a row gets the first rule, so the reference is valid for any value.
  return rules[0];
}

std::string quoted(const std::string& word) { return zorC_ScriptLine::shown(word); }

void requireOnOff(const char* verb, const std::string& value) {
  if (value != "on" && value != "off")
    throw zorC_ScriptError(std::string("\"") + verb + "\" takes on or off, not " + quoted(value));
}

// The carriage return counts as blank, so lines ending in CR LF read like those ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}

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

namespace {
std::string lowered(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The edit distance (insertions, deletions, substitutions, swaps of neighbours) of a and b,
// or limit + 1 when it is more than limit.
size_t distance(const std::string& a, const std::string& b, size_t limit) {
  const size_t n = a.size(), m = b.size();
  // The distance is at least the difference in length, so such words need no table.
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  // Three rows of the table are enough: a swap looks back two rows, the other edits one.
  std::vector<size_t> before(m + 1), previous(m + 1), row(m + 1);
  // Making the first j characters of b out of nothing takes j insertions.
  for (size_t j = 0; j <= m; ++j) previous[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    row[0] = i;
    size_t best = row[0];
    for (size_t j = 1; j <= m; ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      // In order: a deletion, an insertion, and a match or substitution.
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
      // Two crossed neighbours cost one edit instead of two: for "sanp" and "snap" at i = j = 3,
      // before[1] is 0 and the cell becomes 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
      best = std::min(best, row[j]);
    }
    // No later row can come back within the limit. The smallest value grows by at most one per
    // row, so the row before this one is at least limit, and a swap starting from it adds one
    // more.
    if (best > limit) return limit + 1;
    // After both swaps before and previous are the last two rows, and row is old storage to
    // overwrite.
    before.swap(previous);
    previous.swap(row);
  }
  return previous[m];
}
}

std::string zorC_ScriptLine::closest(const std::string& word, const std::vector<std::string>& names) {
  // A third of the word's last part (after its last slash) may be wrong, at least one
  // character and at most six: a short name is not taken for another short one.
  const size_t slash = word.rfind('/');
  const size_t last = slash == std::string::npos ? word.size() : word.size() - slash - 1;
  // A last part of 2 characters allows 1 error, one of 12 allows 4 and one of 30 allows 6.
  const size_t limit = std::max<size_t>(1, std::min<size_t>(6, last / 3));
  // A word that is already right gets no suggestion.
  if (std::find(names.begin(), names.end(), word) != names.end()) return std::string();
  // Case is ignored here, so a word wrong only in its case has distance 0.
  const std::string wanted = lowered(word);
  std::string best;
  // This is also what distance returns for a name too far off, so such a name never gets below it.
  // Among equally near names the first stays.
  size_t bestDistance = limit + 1;
  for (const std::string& name : names) {
    size_t d = distance(wanted, lowered(name), limit);
    if (d < bestDistance) {
      bestDistance = d;
      best = name;
    }
  }
  return best;
}

// Names match with their case. The message in check spells the same list out and has to change
// with it.
const std::vector<std::string>& zorC_ScriptLine::displayTypes() {
  static const std::vector<std::string> types = {"Part", "Assembly", "Sketch", "Results", "Plot", "None"};
  return types;
}

std::vector<std::string> zorC_ScriptLine::split(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0, n = text.size();
  while (true) {
    while (i < n && isBlank(text[i])) ++i;
    if (i >= n) break;
    std::string word;
    // Quotes allow blanks in a word and also an empty word: "" adds an empty string to the result.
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
        // A backslash at the very end leaves closed false and is reported as an open quote.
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
      // Refuses "a"b, which could otherwise be read as one word or as two.
      if (i < n && !isBlank(text[i])) throw zorC_ScriptError("a closing quote must end its word");
    } else {
      while (i < n && !isBlank(text[i])) {
        if (text[i] == '"') throw zorC_ScriptError("a quote inside a word; quote the whole word");
        word += text[i++];
      }
    }
    out.push_back(word);
  }
  return out;
}

std::string zorC_ScriptLine::quote(const std::string& word) {
  // An empty word would vanish without quotes, and a # at the start of a line would make it a
  // comment.
  bool plain = !word.empty() && word[0] != '#';
  for (char c : word)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\\') plain = false;
  return plain ? word : inQuotes(word);
}

// Escapes the same four characters that split turns back; other bytes go through as they are.
std::string zorC_ScriptLine::inQuotes(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

namespace {
// How many bytes of text a message repeats: all of a short one, the first whole UTF-8
// characters within SHOWN_HEAD bytes of a long one.
size_t shownLength(const std::string& text) {
  if (text.size() <= zorC_ScriptLine::SHOWN_LIMIT) return text.size();
  // A byte of the form 10xxxxxx continues a character. If a two-byte character has its second byte
  // at index keep, one step back leaves the whole character out. SHOWN_HEAD must not exceed
  // SHOWN_LIMIT, or the index could pass the end of the text.
  size_t keep = zorC_ScriptLine::SHOWN_HEAD;
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  return keep;
}

// Gives the full length in bytes, or nothing when the text was not cut.
std::string cutNote(const std::string& text, size_t keep) {
  return keep < text.size() ? "... (" + std::to_string(text.size()) + " bytes)" : std::string();
}
}

std::string zorC_ScriptLine::shown(const std::string& word, bool always) {
  // Cut before quoting, so the cut cannot fall inside an escape and the closing quote stays.
  const size_t keep = shownLength(word);
  const std::string head = word.substr(0, keep);
  std::string out;
  for (char c : always ? inQuotes(head) : quote(head)) {
    unsigned char u = static_cast<unsigned char>(c);
    // Byte 0x1B becomes \x1b. Bytes from 0x80 pass, which keeps UTF-8 readable. split does not
    // know \x, so this form is for messages and not for scripts.
    if (u < 0x20 || u == 0x7F) {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out + cutNote(word, keep);
}

// Cuts like shown but adds no quotes or escapes.
std::string zorC_ScriptLine::shortened(const std::string& text) {
  const size_t keep = shownLength(text);
  return text.substr(0, keep) + cutNote(text, keep);
}

void zorC_ScriptLine::check(Verb verb, const std::vector<std::string>& args) {
  const VerbRule& rule = ruleOf(verb);
  // Counts come first because the cases below index args without looking at its size; only
  // optional arguments are tested again.
  if (args.size() < rule.minArgs || args.size() > rule.maxArgs)
    throw zorC_ScriptError(std::string("\"") + rule.name + "\" is written " + rule.usage + ", with " +
                           (rule.minArgs == rule.maxArgs ? std::to_string(rule.minArgs)
                                                         : std::to_string(rule.minArgs) + " or " +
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
      if (args[1].size() > TYPE_LIMIT)
        throw zorC_ScriptError("\"type\" takes a text of at most " + std::to_string(TYPE_LIMIT) + " bytes, not " +
                               std::to_string(args[1].size()));
      break;
    case DISPLAY: {
      bool known = false;
      for (const std::string& t : displayTypes()) known = known || t == args[0];
      if (!known)
        throw zorC_ScriptError("\"display\" takes Part, Assembly, Sketch, Results, Plot or None, not " + quoted(args[0]));
      break;
    }
    case SHAPE: {
      const std::string& s = args[0];
      char* end = nullptr;
      // strtol alone would accept leading blanks and a sign, which the digits test refuses. A
      // number too large for a long comes back as the largest long and fails the range test.
      long n = std::strtol(s.c_str(), &end, 10);
      bool digits = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
      if (!digits || *end || n < 1 || n > 12)
        throw zorC_ScriptError("\"shape\" takes a number from 1 to 12, not " + quoted(s));
      break;
    }
    case SNAP: {
      const std::string& s = args[0];
      // The length test keeps the subtraction from wrapping and also refuses a bare ".png".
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
      // The size includes the word part or csys itself, so 2 means one name.
      if (what != "nodes" && args.size() != 2)
        throw zorC_ScriptError("\"select " + what + "\" takes one name, not " + std::to_string(args.size() - 1));
      break;
    }
    case PICK: {
      size_t points = args.size();
      // The rule guarantees two arguments, so back() exists. "pick 10 20 add" has three arguments
      // and two numbers, one point.
      if (args.back() == "add" || args.back() == "remove") --points;
      if (points != 2 && points != 4)
        throw zorC_ScriptError("\"pick\" takes one or two screen points (X Y, or X Y X2 Y2), then add or remove");
      for (size_t i = 0; i < points; ++i) {
        const std::string& s = args[i];
        // Six digits at most, so no value is above 999999.
        bool digits = !s.empty() && s.size() <= 6;
        for (char c : s) digits = digits && c >= '0' && c <= '9';
        if (!digits) throw zorC_ScriptError("\"pick\" takes pixels as whole numbers from 0, not " + quoted(s));
      }
      break;
    }
    case MOVE:
      if (args[0] != "node") throw zorC_ScriptError("\"move\" is written move node N X Y [Z], not move " + quoted(args[0]));
      break;
    default:
      break;
  }
}

// False for a blank or comment line. Then, and when an error is thrown, out stays as it was.
bool zorC_ScriptLine::parse(const std::string& text, zorC_ScriptLine& out) {
  size_t first = 0;
  while (first < text.size() && isBlank(text[first])) ++first;
  if (first >= text.size() || text[first] == '#') return false;
  std::vector<std::string> parts = split(text);
  // A character that is not blank was found above, so split returns at least one word.
  const std::string& name = parts[0];
  for (const VerbRule& rule : rules) {
    if (name != rule.name) continue;
    std::vector<std::string> args(parts.begin() + 1, parts.end());
    check(rule.verb, args);
    // Built only after check has accepted the arguments.
    out = zorC_ScriptLine(rule.verb, std::move(args));
    return true;
  }
  std::string known;
  for (const VerbRule& rule : rules) known += std::string(known.empty() ? "" : ", ") + rule.name;
  // "prses" is one swap away from "press", within the limit of 1 for five characters, so press is
  // suggested.
  const std::string near = closest(name, verbNames());
  throw zorC_ScriptError("unknown action " + quoted(name) + (near.empty() ? "" : "; did you mean " + near + "?") +
                         " (actions: " + known + ")");
}

// Blanks between words come out as single spaces, and quotes appear only where a word needs them.
std::string zorC_ScriptLine::toText() const {
  std::string out = verbName(action);
  for (const std::string& w : words) out += " " + quote(w);
  return out;
}
