#include "toolkit/KUIText.h"

#include <cstring>

FXString KUIText::display(const char* raw) {
  FXString out;
  if (!raw) return out;
  // Appended a run at a time: a FOX string grows to its exact length at every append.
  const char* p = raw;
  while (*p) {
    const char* run = p;
    while (*p && !(p[0] == '\\' && p[1] == '@')) ++p;
    if (p > run) out.append(run, static_cast<FXint>(p - run));
    while (*p && *p != '\t') ++p;  // skip the context up to the tooltip, if any
  }
  return out;
}
