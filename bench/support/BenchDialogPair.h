#ifndef BENCHDIALOGPAIR_H
#define BENCHDIALOGPAIR_H

#include <fx.h>

#include <functional>
#include <memory>
#include <string>

// A dialog of the module and the same widget tree built with FOX alone, to be measured side by
// side. A dialog's benchmark is one source file in bench/dialogs/ with a pair class and
//   ZOR_DIALOG_PAIR(Name, PairClass)
// which registers BM_Dialog/Name: after reset() (the state the benchmark starts from, whatever
// ran before), it checks that both trees print the same (BenchWidgetTree: the dialog and the
// dialogs it owns, created or not), then times, in turn and alternating which goes first, one
// cycle of each as the host has it:
//  - a dialog the host makes at every use, or at its first: built, handed what its form hands
//    it before the toolkit makes its windows (hand...: the procedure's data), created, shown as
//    the host shows it (FOX: PLACEMENT_OWNER), laid out, painted, hidden and destroyed, with
//    the X queue drained;
//  - a dialog the host makes once and shows again (keptByHost()): made and created once, then
//    at every cycle made ready for its next use (prepare...), shown, laid out, painted and
//    hidden, with the X queue drained.
// The constructor is reported on its own as well (counters build_...). ZOR_BENCH_CYCLES, when
// set, fixes the number of cycles (a run under callgrind, which counts instructions).
class BenchDialogPair {
public:
  virtual ~BenchDialogPair() = default;
  // Puts the module in the state each cycle starts from.
  virtual void reset() = 0;
  virtual FXDialogBox* buildModule() = 0;
  virtual FXDialogBox* buildFox() = 0;
  // What the form does with a new dialog before it returns it to the toolkit, which then
  // creates and shows it (the Edit Nodes form loads the procedure's data, the offset form
  // fills the entries); the bare side does the same to its widgets.
  virtual void handModule(FXDialogBox*) {}
  virtual void handFox(FXDialogBox*) {}
  // Shows the module's dialog as the toolkit does (its show(), which may place and size it),
  // and the bare one the same way (PLACEMENT_OWNER, as the toolkit's first show places).
  virtual void showModule(FXDialogBox* dialog) { dialog->show(); }
  virtual void showFox(FXDialogBox* dialog) { dialog->show(PLACEMENT_OWNER); }
  // True for a dialog the host makes once and shows again at every use.
  virtual bool keptByHost() const { return false; }
  // A kept dialog made ready for its cycle-th use (cycle 0, 1, 2, ...), as the host does
  // before it shows the dialog again.
  virtual void prepareModule(FXDialogBox*, int) {}
  virtual void prepareFox(FXDialogBox*, int) {}

  static void add(const char* name, std::function<std::unique_ptr<BenchDialogPair>()> make);
};

#define ZOR_DIALOG_PAIR(Name, PairClass)                                                  \
  static const bool zorDialogPair##Name = (BenchDialogPair::add(#Name, [] {             \
                                             return std::unique_ptr<BenchDialogPair>(new PairClass); \
                                           }),                                            \
                                           true)

#endif
