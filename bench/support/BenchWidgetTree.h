#ifndef BENCHWIDGETTREE_H
#define BENCHWIDGETTREE_H

#include <fx.h>

#include <string>

// A widget tree as text, one line per window, by FOX class (a toolkit class counts as the FOX
// class it derives from): shown or hidden, size, layout hints, frame, padding and spacing,
// texts, icon sizes, list items and title. Two trees that print the same are built and laid
// out the same.
class BenchWidgetTree {
public:
  static std::string describe(FXWindow* top);
  // The FOX class of an object: its own, or the first FOX ancestor of a class of ours.
  static const char* foxClassOf(const FXObject* object);
};

#endif
