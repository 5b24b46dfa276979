#include "offset/edtG_OffsetSetNames.h"

#include <cstdio>

const char* const edtG_OffsetSetNames::LAYER_SUFFIX = "-Layer-1";
const char* const edtG_OffsetSetNames::TOP_SURFACE_SUFFIX = "-TopSurf";

namespace {
const char* const NUMBER_TOKEN = "$NUM";
const char* const SET_TEMPLATE = "OffsetElements-$NUM";
const char* const LAYER_SET_TEMPLATE = "OffsetElements-$NUM-Layer-1";
const char* const TOP_SURFACE_TEMPLATE = "OffsetElements-$NUM-TopSurf";

bool found(const edtG_OffsetSetNames::Lookup& lookup, const std::string& name) { return lookup && lookup(name); }
}  // namespace

std::string edtG_OffsetSetNames::substitute(const char* pattern, unsigned long n) {
  std::string text(pattern);
  const std::string token(NUMBER_TOKEN);
  size_t at = text.find(token);
  char digits[24];
  std::snprintf(digits, sizeof(digits), "%lu", n);
  if (at != std::string::npos) text.replace(at, token.size(), digits);
  return text;
}

std::string edtG_OffsetSetNames::defaultName(const Lookup& isSet, const Lookup& isSurface) {
  // Ends because the lists are finite: some n is in neither.
  for (unsigned long n = 1;; ++n) {
    std::string name = substitute(SET_TEMPLATE, n);
    if (found(isSet, name)) continue;
    if (found(isSet, substitute(LAYER_SET_TEMPLATE, n))) continue;
    if (found(isSurface, substitute(TOP_SURFACE_TEMPLATE, n))) continue;
    return name;
  }
}

bool edtG_OffsetSetNames::nameExists(const std::string& name, const Lookup& isSet, const Lookup& isSurface) {
  if (found(isSet, name) || found(isSet, name + LAYER_SUFFIX)) return true;
  return found(isSurface, name) || found(isSurface, name + TOP_SURFACE_SUFFIX);
}
