#ifndef EDTG_OFFSETSETNAMES_H
#define EDTG_OFFSETSETNAMES_H

#include "values/cow_String.h"

#include <functional>
#include <string>

// The names of what an offset procedure creates. With a set or surface requested, the
// dialogs send a name (or name prefix) N; the procedure then makes the set N or the layer
// sets "N-Layer-1", "N-Layer-2", ..., and the surfaces "N-TopSurf" and a bottom surface.
// The offset form looks at N and "N-Layer-1" among the set names and at N and "N-TopSurf"
// among the surface names.
//
// The two rules below differ on purpose: the default name does not look for the bare name
// among the surfaces, while the check of a typed name does.
class edtG_OffsetSetNames {
public:
  // Answers whether a name is in one of the model's name lists.
  typedef std::function<bool(const cow_String& name)> Lookup;

  static const char* const LAYER_SUFFIX;        // "-Layer-1"
  static const char* const TOP_SURFACE_SUFFIX;  // "-TopSurf"

  // "OffsetElements-n" for the first n = 1, 2, ... for which neither that name nor its
  // "-Layer-1" name is a set and its "-TopSurf" name is not a surface.
  static std::string defaultName(const Lookup& isSet, const Lookup& isSurface);
  // True when name or name"-Layer-1" is a set, or name or name"-TopSurf" is a surface.
  static bool nameExists(const std::string& name, const Lookup& isSet, const Lookup& isSurface);

  // The template with n written in decimal in place of "$NUM".
  static cow_String substitute(const char* pattern, unsigned long n);
};

#endif
