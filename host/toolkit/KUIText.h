#ifndef KUITEXT_H
#define KUITEXT_H

#include <fx.h>

// How the toolkit shows a label: the translation context, from the two characters
// backslash and at-sign up to a tab or the end, is dropped ("Create\@general" shows
// "Create"); "&" mnemonics and the text/tooltip tab are left for FOX.
class KUIText {
public:
  static FXString display(const char* raw);
};

#endif
