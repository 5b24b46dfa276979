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
// ran before), it checks that both trees print the same (BenchWidgetTree), then times, in turn
// and alternating which goes first, one cycle of each: built, created, shown as the host shows
// it (FOX: PLACEMENT_OWNER), laid out, painted, hidden and destroyed, with the X queue drained;
// the constructor's share is reported as well (counters build_...).
class BenchDialogPair {
public:
  virtual ~BenchDialogPair() = default;
  // Puts the module in the state each cycle starts from.
  virtual void reset() = 0;
  virtual FXDialogBox* buildModule() = 0;
  virtual FXDialogBox* buildFox() = 0;
  // Shows the module's dialog as the toolkit does (its show(), which may place and size it),
  // and the bare one the same way (PLACEMENT_OWNER, as the toolkit's first show places).
  virtual void showModule(FXDialogBox* dialog) { dialog->show(); }
  virtual void showFox(FXDialogBox* dialog) { dialog->show(PLACEMENT_OWNER); }

  static void add(const char* name, std::function<std::unique_ptr<BenchDialogPair>()> make);
};

#define ZOR_DIALOG_PAIR(Name, PairClass)                                                  \
  static const bool zorDialogPair##Name = (BenchDialogPair::add(#Name, [] {             \
                                             return std::unique_ptr<BenchDialogPair>(new PairClass); \
                                           }),                                            \
                                           true)

#endif
