/*
 * Reads a script into numbered actions; load() opens the file and hands the stream to read(),
 * which stops at the first malformed line.
 */
#include "zorC_Script.h"
#include "zorC_ScriptError.h"

#include <fstream>

zorC_Script zorC_Script::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw zorC_ScriptError(path + ": cannot be read");
  return read(in, path);
}

zorC_Script zorC_Script::read(std::istream& in, const std::string& name) {
  zorC_Script script;
  script.fileName = name;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Counted before parsing, so lines that yield no action count too: an action on the file's
    // third line keeps number 3.
    ++number;
    zorC_ScriptLine action;
    try {
      if (zorC_ScriptLine::parse(text, action)) script.actions.push_back({number, action});
    } catch (const zorC_ScriptError& e) {
      throw e.at(name, number);
    }
  }
  return script;
}
