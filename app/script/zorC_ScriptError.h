#ifndef ZORC_SCRIPTERROR_H
#define ZORC_SCRIPTERROR_H

#include <stdexcept>
#include <string>

// Why a script cannot go on: the file, the line (from 1) and the reason. what() reads
// "FILE:LINE: REASON"; without a file it is the reason alone.
class zorC_ScriptError : public std::runtime_error {
public:
  explicit zorC_ScriptError(const std::string& reason);
  zorC_ScriptError(const std::string& file, int line, const std::string& reason);

  const std::string& file() const { return fileName; }
  int line() const { return lineNumber; }
  const std::string& reason() const { return why; }

  // The same reason, placed at a line of a file.
  zorC_ScriptError at(const std::string& file, int line) const;

private:
  std::string fileName;
  int lineNumber = 0;
  std::string why;
};

#endif
