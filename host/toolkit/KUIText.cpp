#include "toolkit/KUIText.h"

#include <cstring>

FXString KUIText::display(const char* raw) {
  FXString out;
  if (!raw) return out;
  const char* p = raw;
  while (*p) {
    if (p[0] == '\\' && p[1] == '@') {
      while (*p && *p != '\t') ++p;  // skip the context up to the tooltip, if any
      continue;
    }
    out.append(*p++);
  }
  return out;
}
