#ifndef EDTG_OFFSETWIDGETS_H
#define EDTG_OFFSETWIDGETS_H

#include "offset/edtG_OffsetChecks.h"
#include "offset/edtG_OffsetDirectionRow.h"
#include "offset/edtG_OffsetReply.h"

#include <fx.h>

class KUITextField;
class edtG_OffsetMeshForm;

// The widgets both offset dialogs have, each dialog building them in its own order, with
// its own labels and targets. It gives them their alias names, resets them for a new show
// and reads what they hold for the reply; the widgets one dialog alone has stay with it.
class edtG_OffsetWidgets {
public:
  // The alias names of the shared widgets ("Create set btn" for the set button).
  void registerNames() const;
  // Back to a first show: the first side, no thickness, one layer, nothing checked but the
  // initial offset's button as given; the name field disabled with the default name and its
  // label. Without a choice of direction the buttons are hidden and deleting the base is off.
  void reset(bool noDirection, bool initialOffsetChecked, const char* defaultName, const char* nameLabel);
  // The name field's error for a dialog of that kind, a name asked for or not; names are
  // looked up in form.
  atr_String nameError(edtG_OffsetChecks::Kind kind, bool nameWanted, edtG_OffsetMeshForm* form) const;
  // Fills what the shared widgets hold into w; the rest of w is the dialog's.
  void read(edtG_OffsetReply::Widgets& w) const;

  edtG_OffsetDirectionRow direction;
  KUITextField* thicknessField = nullptr;
  KUITextField* layersField = nullptr;
  KUITextField* initialOffsetField = nullptr;
  FXCheckButton* constantThicknessButton = nullptr;
  FXCheckButton* shareNodesButton = nullptr;
  FXCheckButton* deleteBaseButton = nullptr;
  FXCheckButton* setButton = nullptr;  // solid: "Create a set for new elements"; shell: "Save offset elements to a set"
  FXCheckButton* layerSetsButton = nullptr;
  KUITextField* setNameField = nullptr;
};

#endif
