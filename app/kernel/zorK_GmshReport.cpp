/*
 * Turns a report into one escaped text line and back, so that a text holding line ends still fills
 * a single line; parse() takes apart what line() builds, once the closing line end is off.
 */
#include "zorK_GmshReport.h"

namespace {
// Indexed by Kind, so the order must follow the enum; UNKNOWN lies past the end.
const char* const NAMES[] = {"done", "failed", "note", "refused", "exited", "memory", "files", "write-error"};
const int KINDS = (int)(sizeof(NAMES) / sizeof(NAMES[0]));
}

std::string zorK_GmshReport::line(Kind kind, const std::string& text) {
  std::string out = kind >= 0 && kind < KINDS ? NAMES[kind] : "unknown";
  out += ' ';
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  out += '\n';
  return out;
}

zorK_GmshReport::Kind zorK_GmshReport::parse(const std::string& line, std::string& text) {
  const std::size_t space = line.find(' ');
  if (space == std::string::npos) return UNKNOWN;
  const std::string name = line.substr(0, space);
  int kind = 0;
  while (kind < KINDS && name != NAMES[kind]) ++kind;
  if (kind == KINDS) return UNKNOWN;
  text.clear();
  for (std::size_t i = space + 1; i < line.size(); ++i) {
    // A lone backslash at the very end is kept as it stands.
    if (line[i] == '\\' && i + 1 < line.size()) {
      ++i;
      text += line[i] == 'n' ? '\n' : line[i];
    } else {
      text += line[i];
    }
  }
  return (Kind)kind;
}
