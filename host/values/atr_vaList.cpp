/*
 * Formats into a stack buffer first and goes to the heap only when the result is too long. A null
 * format gives an empty text.
 */
#include "values/atr_vaList.h"

#include <cstdio>
#include <cstring>
#include <vector>

atr_String atr_vaList::Format(const char* format, va_list args) {
  if (!format) return atr_String();
  // A fixed text passed as the one argument, the most common format, is the text itself.
  if (std::strcmp(format, "%s") == 0) {
    const char* text = va_arg(args, const char*);
    return atr_String(std::string(text ? text : "(null)"));
  }
  char small[256];
  va_list again;
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_copy(again, args);
  int n = std::vsnprintf(small, sizeof(small), format, args);
  if (n < 0) {
    va_end(again);
    return atr_String();
  }
  // n excludes the terminator: 255 characters still fit, 256 take the second pass.
  if (static_cast<size_t>(n) < sizeof(small)) {
    va_end(again);
    return atr_String(std::string(small, static_cast<size_t>(n)));
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, again);
  va_end(again);
  return atr_String(std::string(big.data(), static_cast<size_t>(n)));
}
