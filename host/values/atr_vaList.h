#ifndef ATR_VALIST_H
#define ATR_VALIST_H

#include "values/atr_String.h"

#include <cstdarg>

// The shared formatter behind every text shown to the user.
class atr_vaList {
public:
  static atr_String Format(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
};

#endif
