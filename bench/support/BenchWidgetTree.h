#ifndef BENCHWIDGETTREE_H
#define BENCHWIDGETTREE_H

#include <fx.h>

#include <string>

// A widget tree as text, one line per window, by FOX class (a toolkit class counts as the FOX
// class it derives from): shown or hidden, created or not, size, layout hints, frame, padding
// and spacing, texts and their fonts, icon sizes, list items, text fields' texts, columns and
// styles, combo boxes' items, and title; after a top-level window's children, the dialogs it
// owns, each with its tree. Two trees that print the same are built, created and laid out the
// same.
class BenchWidgetTree {
public:
  static std::string describe(FXWindow* top);
  // The FOX class of an object: its own, or the first FOX ancestor of a class of ours.
  static const char* foxClassOf(const FXObject* object);
};

#endif
