#ifndef ZORC_SCRIPT_H
#define ZORC_SCRIPT_H

#include "zorC_ScriptLine.h"

#include <istream>
#include <string>
#include <vector>

// A script file read whole: its actions with their line numbers. A malformed line (a NUL
// byte among them) makes reading fail before anything is played; a UTF-8 byte-order mark
// before the first line is skipped.
class zorC_Script {
public:
  struct Step {
    int line;  // from 1
    zorC_ScriptLine action;
  };

  // Reads a file; throws zorC_ScriptError naming the file and line, or the file alone when
  // it is missing, a folder or cannot be read.
  static zorC_Script load(const std::string& path);
  // Reads a stream that fileName stands for in messages.
  static zorC_Script read(std::istream& in, const std::string& fileName);

  const std::string& file() const { return fileName; }
  const std::vector<Step>& steps() const { return actions; }

private:
  std::string fileName;
  std::vector<Step> actions;
};

#endif
