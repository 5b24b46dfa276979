/*
 * Turns a file or stream into numbered steps: load checks and opens the path, read passes each
 * line to zorC_ScriptLine::parse, and a failure leaves as a zorC_ScriptError naming the file.
 */
#include "zorC_Script.h"
#include "zorC_ScriptError.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {
const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string cannotRead(const std::string& path, int error) {
  return path + ": cannot be read (" + std::strerror(error) + ")";
}
}

zorC_Script zorC_Script::load(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) throw zorC_ScriptError(cannotRead(path, errno));
  // Checked before opening, because some systems open a folder as a stream without complaint.
  if (S_ISDIR(info.st_mode)) throw zorC_ScriptError(path + ": is a folder, not a script");
  std::ifstream in(path);
  if (!in) throw zorC_ScriptError(cannotRead(path, errno));
  zorC_Script script = read(in, path);
  // getline stops the same way at the end and at a read error; without this check a half-read
  // script would pass as whole.
  if (in.bad()) throw zorC_ScriptError(cannotRead(path, errno));
  return script;
}

zorC_Script zorC_Script::read(std::istream& in, const std::string& name) {
  zorC_Script script;
  script.fileName = name;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    // Editors that save UTF-8 may put a byte-order mark before the first line; it is not text.
    if (number == 1 && text.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0)
      text.erase(0, BYTE_ORDER_MARK.size());
    size_t nul = text.find('\0');
    if (nul != std::string::npos)
      throw zorC_ScriptError(name, number,
                             "a NUL byte at column " + std::to_string(nul + 1) + "; a script is a text file");
    zorC_ScriptLine action;
    try {
      // Blank and comment lines give no step but still count in number.
      if (zorC_ScriptLine::parse(text, action)) script.actions.push_back({number, action});
    } catch (const zorC_ScriptError& e) {
      // parse knows only the text, so the place is added here.
      throw e.at(name, number);
    }
  }
  return script;
}
