#ifndef EDTG_OFFSETLAYERSDB_H
#define EDTG_OFFSETLAYERSDB_H

#include "offset/edtG_OffsetChecks.h"
#include "offset/edtG_OffsetEntry.h"
#include "offset/edtG_OffsetReply.h"

#include "modes/modG_QCDialog.h"
#include "values/atr_String.h"
#include "values/omu_PrimTuple.h"

#include <string>

class KUIForm;
class KUIRadioBox;
class KUITextField;
class edtG_OffsetMeshForm;
class edtG_WarningWithBackupDB;

// What the solid layers dialog (edtG_OffsetMeshDB) and the shell layers dialog
// (edtG_OffsetShellMeshDB) share: the "Controls" group (the direction row, the number of layers
// and the thickness or distance, the initial offset, constant thickness), the first two
// options, the set name field, the warning dialog with its notes, and the OK button.
//
// OK reads each entry once, checks the name and the values the subclass judges, shows at most
// one note, and commits the very values it checked. A note (the sharp-edge warning, the
// zero-thickness note) belongs to the show it was given in: it goes down when the dialog
// commits, resets (each activation of the form resets it), is hidden or its form is deactivated
// (which hides the dialog), as do the errors the dialog showed, and its "Continue" acts only
// while the dialog is still the form's shown dialog in that same show. A commit comes from the
// form's shown dialog only, which goes down with it (so once per show); a commit the kernel
// refuses brings the same show back.
//
// The class has no messages of its own: the subclasses' message maps name its handlers and
// hand what they do not map to modG_QCDialog, the base of their metaclasses.
class edtG_OffsetLayersDB : public modG_QCDialog {
public:
  enum { ID_DIRECTION = modG_QCDialog::ID_LAST, ID_INITIAL_OFFSET, ID_THICKNESS, ID_LAST };
  // Which note the warning dialog shows.
  enum { SHARP_EDGES_PENDING = 0, ZERO_THICKNESS_PENDING = 1 };

  // What tells the two dialogs apart where the base does the work.
  struct Kind {
    const char* title;
    const char* procedure;           // the mode the dialog's procedure runs under
    bool layersFirst;                // "Number of layers:" above the thickness field
    const char* thicknessLabel;      // the thickness field's label after a reset
    bool initialOffsetOn;            // the initial offset's check button after a reset
    const char* setNameLabel;        // the set name field's label after a reset
    edtG_OffsetChecks::Kind checks;  // whose messages the name check gives
  };

  ~edtG_OffsetLayersDB() override;

  long onDirection(FXObject*, FXSelector, void*);
  long onInitialOffset(FXObject*, FXSelector, void*);

  // The procedure's three flags; an empty tuple, or one that cannot be read, changes nothing.
  void receiveProcedureData(omu_PrimTuple data);
  void prepareForShow();
  // A new run: every widget back to its default, what the last run asked or accepted gone.
  void resetValues();
  // The thirteen values as the widgets hold them now.
  omu_PrimTuple getUserData();
  bool validateValues();

  void processUpdates() override;
  long okBtnPressed() override;
  long cancelBtnPressed() override;

  // The warning dialog's callback for both buttons; dialog is the offset dialog.
  static void onWarningClosed(void* dialog, unsigned int id);

  bool hasNoDirection() const { return noDirection; }
  bool reportsSharpEdges() const { return hasSharpEdges; }
  edtG_WarningWithBackupDB* getWarningDialog() const { return warningDialog; }

protected:
  // The entries of one press, each read once.
  struct Entries {
    edtG_OffsetEntry thickness;
    edtG_OffsetEntry layers;
    edtG_OffsetEntry initialOffset;
    std::string name;
  };
  static const FXint INDENT;  // of "Separate set for each layer" (and the shell's set name)
  enum { BOTH_SIDES = 2 };    // the direction button "Both"

  edtG_OffsetLayersDB();
  // Builds the "Controls" group and the "Options" group with its first two check buttons. The
  // subclass's constructor then adds its options to optionsGroup and calls finishBuilding.
  edtG_OffsetLayersDB(KUIForm* form, const Kind& kind);
  // The warning dialog, the note at the foot, the alias prefix (when registerAliases) and the
  // alias names of the shared widgets: what needs the subclass's class name or its options.
  void finishBuilding(bool registerAliases);

  // What the subclass decides. On its widgets: the rest of a reset (its options), and whether a
  // side chosen leaves "Share nodes" as it is (the layers stand off the base).
  virtual void resetOptions() = 0;
  virtual bool distanceKeepsNodesApart() = 0;
  // On the entries of a press (OK, "Continue"), in the order OK asks: whether the name counts
  // (a set or surfaces are asked for), the value error (empty when none), the note to show
  // first, and the thirteen values.
  virtual bool nameWanted() const = 0;
  virtual atr_String valueError(const Entries& entries) const = 0;
  virtual edtG_OffsetChecks::Note noteFor(const Entries& entries) const = 0;
  virtual omu_PrimTuple replyOf(const Entries& entries) const = 0;

  Entries readEntries() const;
  // The values both dialogs send alike, from entries and the widgets' states.
  edtG_OffsetReply::Widgets widgetsOf(const Entries& entries) const;
  // The dialog as target of w with id.
  void listen(FXWindow* w, FXSelector id);
  FXCheckButton* checkButton(FXComposite* parent, const char* label, FXSelector id = 0);
  KUITextField* nameField(FXComposite* parent, const char* label);
  // Hidden (by Cancel, a commit or the form's deactivation), the dialog takes its note down.
  void shownChanged(bool shown) override;

  static atr_String text(const char* s);
  static void setEnabled(FXWindow* w, bool on);
  static bool checked(const FXCheckButton* b);
  static bool enabledAndChecked(const FXCheckButton* b);

  edtG_OffsetMeshForm* form = nullptr;
  KUITextField* thicknessField = nullptr;
  KUITextField* layersField = nullptr;
  FXHorizontalFrame* directionFrame = nullptr;
  KUIRadioBox* directionBox = nullptr;
  KUITextField* initialOffsetField = nullptr;
  FXCheckButton* constantThicknessButton = nullptr;
  FXCheckButton* shareNodesButton = nullptr;
  FXCheckButton* deleteBaseButton = nullptr;
  FXRadioButton* directionButtons[3] = {};
  FXLabel* swatches[2] = {};
  FXGroupBox* optionsGroup = nullptr;
  FXCheckButton* layerSetsButton = nullptr;
  KUITextField* setNameField = nullptr;
  edtG_WarningWithBackupDB* warningDialog = nullptr;
  bool noDirection = false;
  bool hasSharpEdges = false;
  bool sharpEdgesAccepted = false;
  bool zeroThicknessAccepted = false;  // the solid dialog's note only
  int pendingWarning = SHARP_EDGES_PENDING;

private:
  edtG_OffsetLayersDB(const edtG_OffsetLayersDB&) = delete;
  edtG_OffsetLayersDB& operator=(const edtG_OffsetLayersDB&) = delete;

  void buildControls();
  void buildDirectionRow(FXComposite* parent);
  KUITextField* numberField(FXComposite* parent, const char* label, FXuint kind);
  void showDirectionChoice(bool shown);
  bool isShownDialog() const;
  atr_String nameError(const Entries& entries) const;
  bool passes(const atr_String& error);
  void showNote(edtG_OffsetChecks::Note note);
  void takeNoteDown();
  void takeMessagesDown();
  void warningClosed(unsigned int id);

  Kind kind = {};
  // Each show is a run of the procedure: it commits once at most (the dialog goes down as it
  // commits), and a note answers only in the run it was given in.
  unsigned long run = 0;
  unsigned long noteRun = 0;
};

#endif
