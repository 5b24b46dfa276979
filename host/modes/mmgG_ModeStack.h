#ifndef MMGG_MODESTACK_H
#define MMGG_MODESTACK_H

#include "values/cow_String.h"

#include <functional>
#include <vector>

// The modes running now, the most recent on top. A mode may come with a cancel action, run
// when the mode is cancelled from the top; an action that returns false refuses, and the mode
// stays. Both Instance().X() and Instance()->X() reach the one stack.
class mmgG_ModeStack {
public:
  // Runs when the mode is cancelled; false keeps the mode running.
  typedef std::function<bool()> CancelAction;

  static mmgG_ModeStack& Instance();
  mmgG_ModeStack* operator->() { return this; }

  void Push(const cow_String& mode);
  void Push(const cow_String& mode, CancelAction onCancel);
  // Removes the top mode when it is name (or any top mode when name is empty), without its action.
  bool Pop(const cow_String& name = cow_String());
  // The name of the top mode, "" when none runs.
  cow_String TopModeName() const;
  // Cancels the top mode: runs its action, removes it and tells the kernel. False when nothing
  // was cancelled (no mode runs, or the action refused): a loop that cancels until some mode
  // is on top must end on false.
  bool CancelTopMode();
  // Whether a mode of that name runs.
  bool Contains(const cow_String& name) const;
  int Depth() const { return static_cast<int>(modes.size()); }
  void Clear() { modes.clear(); }

private:
  struct Mode {
    cow_String name;
    CancelAction onCancel;
    unsigned long serial;
  };
  std::vector<Mode> modes;
  unsigned long nextSerial = 1;
};

#endif
