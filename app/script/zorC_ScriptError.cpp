/*
 * Composes the full message at construction but keeps the bare reason beside it, so that at can
 * place an error without repeating an earlier place.
 */
#include "zorC_ScriptError.h"

namespace {
std::string placed(const std::string& file, int line, const std::string& reason) {
  // Without a file the line number is left out too.
  if (file.empty()) return reason;
  return file + ":" + std::to_string(line) + ": " + reason;
}
}

zorC_ScriptError::zorC_ScriptError(const std::string& reason) : std::runtime_error(reason), why(reason) {}

zorC_ScriptError::zorC_ScriptError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(placed(file, line, reason)), fileName(file), lineNumber(line), why(reason) {}

zorC_ScriptError zorC_ScriptError::at(const std::string& file, int line) const {
  return zorC_ScriptError(file, line, why);
}
