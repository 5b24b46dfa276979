/*
 * Joins path names with slashes: a, b, c become a/b/c, and an empty path gives empty text.
 */
#include "values/omu_PrimPath.h"

std::string omu_PrimPath::ToText() const {
  std::string out;
  for (int i = 0; i < names.Length(); ++i) {
    if (i) out += '/';
    out += names.Get(i).Str();
  }
  return out;
}
