/*
 * Collects the variable arguments and leaves the formatting itself to atr_vaList.
 */
#include "values/atr_String.h"
#include "values/atr_vaList.h"

atr_String atr_String::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  atr_String result = atr_vaList::Format(format, args);
  va_end(args);
  return result;
}
