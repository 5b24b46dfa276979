/*
 * Turns the entries of the offset dialogs into a message to show, or an empty text when they pass.
 * The value checks go field by field and return at the first error, so the user sees one message
 * at a time. Both dialogs share the helpers for the number of layers and the initial offset. The
 * notes are decided apart from the errors, from plain numbers and flags, and no state is kept
 * between calls.
 */
#include "offset/edtG_OffsetChecks.h"

#include "values/gsl_RealEqual.h"

const double edtG_OffsetChecks::ZERO_THICKNESS = 1e-5;
const double edtG_OffsetChecks::ZERO_OFFSET = 1e-8;

const char* const edtG_OffsetChecks::ZERO_THICKNESS_TEXT =
    "When generating a solid layer of zero thickness, the set\n"
    "and surface creation options are recommended because\n"
    "they will simplify region selection during model creation.";

const char* const edtG_OffsetChecks::SHARP_EDGES_TEXT =
    "The mesh edges highlighted in yellow reveal\n"
    "sharp edges in the selected surface.\n"
    "\n"
    "Use of the Constant thickness around corners option\n"
    "is recommended to avoid large offset magnitudes\n"
    "at these locations.";

const char* const edtG_OffsetChecks::LAYERS_INVALID_TEXT = "The number of layers entry is invalid.";

namespace {
// The message is an argument of "%s", so a percent sign in it is printed and not read as a format.
atr_String text(const char* message) { return atr_String::Format("%s", message); }

// The initial offset is checked whenever its check button is on, also while the field is disabled.
atr_String initialOffsetError(bool checked, const edtG_OffsetEntry& offset) {
  if (!checked) return atr_String();
  if (offset.status == edtG_OffsetEntry::UNREADABLE) return text("The initial offset entry is invalid.");
  if (offset.status == edtG_OffsetEntry::EMPTY) return text("The initial offset must be specified.");
  return atr_String();
}

atr_String layersError(const edtG_OffsetEntry& layers) {
  // The status is tested before the value, so that only a number really read from the field is
  // compared with 0.
  if (layers.status == edtG_OffsetEntry::EMPTY) return text("The number of layers must be specified.");
  if (layers.status == edtG_OffsetEntry::UNREADABLE) return text(edtG_OffsetChecks::LAYERS_INVALID_TEXT);
  if (layers.value <= 0) return text("The number of layers must be greater than zero.");
  return atr_String();
}
}  // namespace

atr_String edtG_OffsetChecks::nameError(Kind kind, bool nameWanted, bool layerSets, const std::string& name,
                                        const std::function<bool(const std::string&)>& isTaken) {
  if (!nameWanted) return atr_String();
  if (name.empty()) return text(layerSets ? "A set name prefix must be entered." : "A set name must be entered.");
  // An empty isTaken means that no name counts as taken; calling an empty std::function would
  // throw.
  if (!isTaken || !isTaken(name)) return atr_String();
  // The name is the user's: only ever an argument.
  if (kind == SOLID) return atr_String::Format("\"%s\" already exists as a set/surface name or name prefix.", name.c_str());
  return atr_String::Format("\"%s\" already exists as a set name or set name prefix.", name.c_str());
}

atr_String edtG_OffsetChecks::solidValueError(const edtG_OffsetEntry& thickness, const edtG_OffsetEntry& layers,
                                              bool initialOffsetChecked, const edtG_OffsetEntry& initialOffset) {
  if (thickness.status == edtG_OffsetEntry::UNREADABLE) return text("The total thickness entry is invalid.");
  if (thickness.status == edtG_OffsetEntry::EMPTY) return text("The total thickness must be specified.");
  // A thickness of exactly 0 passes here; solidNote deals with it later as a note, not as an
  // error.
  if (thickness.value < 0.0) return text("The total thickness cannot be negative.");
  atr_String error = layersError(layers);
  if (!error.IsEmpty()) return error;
  return initialOffsetError(initialOffsetChecked, initialOffset);
}

atr_String edtG_OffsetChecks::shellValueError(const edtG_OffsetEntry& layers, const edtG_OffsetEntry& distance,
                                              bool initialOffsetChecked, const edtG_OffsetEntry& initialOffset) {
  atr_String error = layersError(layers);
  if (!error.IsEmpty()) return error;
  // A single layer has no distance to a next one, so even an unreadable distance is ignored then.
  if (layers.value > 1) {
    if (distance.status == edtG_OffsetEntry::UNREADABLE) return text("The distance between layers entry is invalid.");
    if (distance.status == edtG_OffsetEntry::EMPTY) return text("The distance between layers must be specified.");
    if (distance.value < 0.0) return text("The distance between layers cannot be negative.");
  }
  return initialOffsetError(initialOffsetChecked, initialOffset);
}

edtG_OffsetChecks::Note edtG_OffsetChecks::solidNote(double t, bool surfacesEnabled, bool surfacesChecked,
                                                     bool zeroThicknessAccepted, bool hasSharpEdges,
                                                     bool sharpEdgesAccepted, bool constantThickness) {
  // An accepted zero-thickness note lets the sharp-edge test below have its turn. With t =
  // 0.000005, surfaces enabled but unchecked and sharp edges present, the first call gives
  // ZERO_THICKNESS_NOTE; once that is accepted, the next gives SHARP_EDGES_NOTE, as t is still
  // above 0. With t = 0 the second call gives NO_NOTE.
  if (t < ZERO_THICKNESS && surfacesEnabled && !surfacesChecked && !zeroThicknessAccepted) return ZERO_THICKNESS_NOTE;
  if (hasSharpEdges && !sharpEdgesAccepted && !constantThickness && t > 0.0) return SHARP_EDGES_NOTE;
  return NO_NOTE;
}

bool edtG_OffsetChecks::shellWarns(double totalOffset, bool hasSharpEdges, bool sharpEdgesAccepted,
                                   bool constantThickness) {
  return hasSharpEdges && !sharpEdgesAccepted && !constantThickness && totalOffset > 0.0;
}

bool edtG_OffsetChecks::nonZeroOffset(const edtG_OffsetEntry& offset) {
  // An empty or unreadable entry gives false, the same as 0. A value of 1e-9 counts as 0 too,
  // while -0.5 does not.
  return offset.hasValue() && !gsl_RealEqual(offset.value, 0.0, ZERO_OFFSET);
}
