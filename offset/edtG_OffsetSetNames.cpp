/*
 * Builds the names an offset run may give its sets and surfaces and tests them against the model,
 * which is reached only through the two lookup functions passed in. substitute fills a template
 * with a number, and defaultName counts upward until its three candidates are free. Nothing is
 * kept between calls, so an answer holds only for the lists as they were when asked.
 */
#include "offset/edtG_OffsetSetNames.h"

#include <cstring>
#include <utility>

const char* const edtG_OffsetSetNames::LAYER_SUFFIX = "-Layer-1";
const char* const edtG_OffsetSetNames::TOP_SURFACE_SUFFIX = "-TopSurf";

namespace {
const char* const NUMBER_TOKEN = "$NUM";
const char* const SET_TEMPLATE = "OffsetElements-$NUM";
const char* const LAYER_SET_TEMPLATE = "OffsetElements-$NUM-Layer-1";
const char* const TOP_SURFACE_TEMPLATE = "OffsetElements-$NUM-TopSurf";

// Calling an empty std::function would throw, so a missing lookup counts as a list that holds no
// names.
bool found(const edtG_OffsetSetNames::Lookup& lookup, const cow_String& name) { return lookup && lookup(name); }
}  // namespace

cow_String edtG_OffsetSetNames::substitute(const char* pattern, unsigned long n) {
  const char* at = std::strstr(pattern, NUMBER_TOKEN);
  if (!at) return cow_String(pattern);
  // Decimal digits, written from the end: called once per candidate name.
  char digits[24];
  // A 64-bit number has at most 20 digits, so the buffer is long enough; no terminator is needed
  // because the length is passed on.
  char* first = digits + sizeof(digits);
  // The body runs before the test so that 0 still gives one digit.
  do {
    *--first = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  const size_t length = static_cast<size_t>(digits + sizeof(digits) - first);
  std::string text;
  text.reserve(std::strlen(pattern) + length);
  text.append(pattern, static_cast<size_t>(at - pattern));
  text.append(first, length);
  text.append(at + std::strlen(NUMBER_TOKEN));
  return cow_String(std::move(text));
}

std::string edtG_OffsetSetNames::defaultName(const Lookup& isSet, const Lookup& isSurface) {
  // Ends because the lists are finite: some n is in neither.
  for (unsigned long n = 1;; ++n) {
    cow_String name = substitute(SET_TEMPLATE, n);
    if (found(isSet, name)) continue;
    if (found(isSet, substitute(LAYER_SET_TEMPLATE, n))) continue;
    if (found(isSurface, substitute(TOP_SURFACE_TEMPLATE, n))) continue;
    return name.Str();
  }
}

bool edtG_OffsetSetNames::nameExists(const std::string& name, const Lookup& isSet, const Lookup& isSurface) {
  const cow_String bare(name);
  if (found(isSet, bare) || found(isSet, cow_String(name + LAYER_SUFFIX))) return true;
  return found(isSurface, bare) || found(isSurface, cow_String(name + TOP_SURFACE_SUFFIX));
}
