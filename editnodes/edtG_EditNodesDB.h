#ifndef EDTG_EDITNODESDB_H
#define EDTG_EDITNODESDB_H

#include "editnodes/edtG_NodeEditState.h"

#include "modes/modG_QCDialog.h"

#include <string>

class KUIComboBox;
class KUIIntTarget;
class KUIRadioBox;
class KUITextField;
class edtG_EditNodeCoordsProxy;
class edtG_EditNodesForm;

// The "Edit Nodes" dialog of edtK_EditNode: the current coordinates of the nodes (one value
// per coordinate for one node, minimum and maximum for several), the coordinate system in
// use, and up to three values that move the nodes by offsets or to coordinates. A coordinate
// the nodes do not share offers "As is" or "Specify" in Coordinates mode. A live query keeps
// the shown coordinates up to date.
//
// What goes to the kernel is what the user saw checked: OK, Apply and the answers read each
// row's shown entry and check it at that moment; at most one question is up, and it (like an
// error shown) goes when the dialog is pressed again, commits, resets or hides; a reply the
// kernel refuses leaves everything as it was.
class edtG_EditNodesDB : public modG_QCDialog {
  FXDECLARE(edtG_EditNodesDB)
public:
  enum {
    ID_DISCARD_REPLY = modG_QCDialog::ID_LAST,
    ID_OVERLAP_REPLY,
    ID_SELECT_CSYS,
    ID_COORD_COMBO,
    ID_METHOD,
    ID_LAST
  };

  explicit edtG_EditNodesDB(edtG_EditNodesForm* form);
  ~edtG_EditNodesDB() override;

  long onCmdMethod(FXObject*, FXSelector, void*);
  long onCmdCoordCombo(FXObject*, FXSelector, void*);
  long onCmdSelectCsys(FXObject*, FXSelector, void*);
  long onCmdDiscardReply(FXObject*, FXSelector, void*);
  long onCmdOverlapReply(FXObject*, FXSelector, void*);

  long okBtnPressed() override;
  long applyBtnPressed() override;

  // Reads the form's data tuple into the state and the widgets.
  void loadProcedureData();
  // The reply to the procedure: the selection request, or the edit of the rows as they are now.
  // The state stays as it is. Throws nex_Exception when a row's entry cannot be read: no
  // stand-in value goes out.
  omu_PrimTuple buildReply();

  // The coordinate query's callback; data is the dialog.
  static void onNodeCoordsChanged(void* data, bool changed);
  // Takes a 9-element coordinate summary; anything else is ignored.
  void applyNodeCoords(const omu_PrimTuple& coords);

  void updateVisibility();
  // Puts every shown row back to its reset value, taking down the messages about the entries;
  // refreshLabels rewrites the minimum and maximum labels.
  void resetRows(bool refreshLabels);
  // The moment the dialog's question or errors were shown in is over: they go, unanswered.
  void takeMessagesDown() { withdrawMessages(); }

  // Row decisions (row 1 to 3) on the entry of the widget each row shows since its last reset,
  // read at the call. An entry that cannot be read supplies the largest single-precision float
  // to getRowValue and isRowChanged, and makes validateRow show the reader's message. OK, Apply
  // and the overlap answer read each row once and decide on what they read.
  bool getRowValue(int row, double& value) const;
  bool validateRow(int row);
  bool isRowChanged(int row) const;
  bool verifyEdit();

  const edtG_NodeEditState::Values& getState() const { return state.values(); }
  bool isCsysRequested() const { return csysRequested; }
  bool isApplyPending() const { return applyPending; }
  // Whether a question of this dialog is up (at most one is).
  bool isAsking() const { return asked != NO_QUESTION; }
  edtG_EditNodeCoordsProxy* getCoordsProxy() const { return coordsProxy; }

  // The last "Project to geometry" choice sent, kept for the process.
  static bool lastProjectChoice;

protected:
  edtG_EditNodesDB();
  // A question or an error goes with the dialog that showed it.
  void shownChanged(bool shown) override;

private:
  edtG_EditNodesDB(const edtG_EditNodesDB&) = delete;
  edtG_EditNodesDB& operator=(const edtG_EditNodesDB&) = delete;

  struct Row {
    FXSwitcher* switcher = nullptr;
    KUITextField* field = nullptr;
    KUIComboBox* combo = nullptr;
    FXLabel* minLabel = nullptr;
    FXLabel* maxLabel = nullptr;
    bool comboShown = false;  // which of the two the row shows, set where the switcher is
    FXint choice = 0;         // the combo box's item the dialog acted on last
  };
  // The rows' entries as read from the widgets they show, each row once: what each supplies,
  // or why it cannot be read. Rows that take no part supply nothing.
  struct Readings {
    edtG_NodeEditState::RowEntry entries[3];
    bool readable[3] = {true, true, true};
    std::string errors[3];
  };
  // A reply, and what the dialog takes on once the kernel has it.
  struct Reply {
    omu_PrimTuple tuple;
    bool edit = false;          // the edit of the rows, not the selection request
    edtG_NodeEditState moved;   // the state the edit leaves
    bool projectChoice = true;  // the "Project to geometry" choice it carries
  };
  enum Question { NO_QUESTION, OVERLAP_QUESTION, DISCARD_QUESTION };

  void buildMethodBox(FXComposite* packer);
  void buildRow(int row);
  void buildProjectCheck();
  void buildHeader(FXComposite* packer);
  void buildCsysBox(FXComposite* packer);
  void resetRow(int row, bool refreshLabels);
  void comboChosen(FXObject* sender);
  void readRow(int row, Readings& into) const;
  Readings readRows() const;
  bool rowValid(int row, const Readings& readings);
  bool rowsValid(const Readings& readings);
  bool verifyEdit(const Readings& readings);
  Reply replyOf(const Readings& readings) const;
  void ask(Question question);
  void withdrawMessages();
  bool answers(FXObject* sender, Question question, void* ptr);
  void sendReply(bool apply, const Readings& readings);
  void requestCsys(bool dropEntries);
  static void showIf(FXWindow* window, bool visible);

  edtG_NodeEditState state;
  bool csysRequested = false;
  bool applyPending = false;
  edtG_EditNodesForm* form = nullptr;
  KUIIntTarget* projectTarget = nullptr;
  edtG_EditNodeCoordsProxy* coordsProxy = nullptr;

  unsigned long loads = 0;  // data and summaries taken so far

  Question asked = NO_QUESTION;
  const FXObject* question = nullptr;  // the message dialog of the question asked, compared only

  KUIRadioBox* methodBox = nullptr;
  Row rows[3];
  FXCheckButton* projectCheck = nullptr;
  FXLabel* minimumHeader = nullptr;
  FXLabel* maximumHeader = nullptr;
  FXLabel* csysName = nullptr;
  const char* shownCsysName = nullptr;  // the name csysName shows (a csysName() constant)
  FXButton* selectButton = nullptr;
};

#endif
