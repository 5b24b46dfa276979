#ifndef EDTG_OFFSETCHECKS_H
#define EDTG_OFFSETCHECKS_H

#include "offset/edtG_OffsetEntry.h"

#include "values/atr_String.h"

#include <functional>
#include <string>

// The decisions of the two offset dialogs before they commit: name errors, value errors
// and which note to show first. Each check gives the message to show, or an empty text.
class edtG_OffsetChecks {
public:
  enum Kind { SOLID, SHELL };
  enum Note { NO_NOTE, ZERO_THICKNESS_NOTE, SHARP_EDGES_NOTE };

  // Below this total thickness a solid layer counts as of zero thickness.
  static const double ZERO_THICKNESS;
  // Within this of 0 an initial offset counts as 0 (the base's nodes may then be shared).
  static const double ZERO_OFFSET;

  static const char* const ZERO_THICKNESS_TEXT;
  static const char* const SHARP_EDGES_TEXT;
  // Our own message for a number of layers that cannot be read as an integer.
  static const char* const LAYERS_INVALID_TEXT;

  // With a name asked for (nameWanted): an empty name, then a name already taken.
  static atr_String nameError(Kind kind, bool nameWanted, bool layerSets, const std::string& name,
                              const std::function<bool(const std::string&)>& isTaken);

  // The solid dialog: thickness, number of layers, initial offset (while its check button is on).
  static atr_String solidValueError(const edtG_OffsetEntry& thickness, const edtG_OffsetEntry& layers,
                                    bool initialOffsetChecked, const edtG_OffsetEntry& initialOffset);
  // The shell dialog: number of layers, the distance only with more than one layer, initial offset.
  static atr_String shellValueError(const edtG_OffsetEntry& layers, const edtG_OffsetEntry& distance,
                                    bool initialOffsetChecked, const edtG_OffsetEntry& initialOffset);

  // The solid dialog's note for a valid thickness t, the zero-thickness note first.
  static Note solidNote(double t, bool surfacesEnabled, bool surfacesChecked, bool zeroThicknessAccepted,
                        bool hasSharpEdges, bool sharpEdgesAccepted, bool constantThickness);
  // Whether an initial offset is a number other than 0 (which keeps the base's nodes apart).
  static bool nonZeroOffset(const edtG_OffsetEntry& offset);
  // Whether the shell dialog warns of sharp edges for a total offset.
  static bool shellWarns(double totalOffset, bool hasSharpEdges, bool sharpEdgesAccepted, bool constantThickness);
};

#endif
