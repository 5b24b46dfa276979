#ifndef MMGG_MODESTACK_H
#define MMGG_MODESTACK_H

#include "values/cow_String.h"

#include <vector>

// The modes running now, the most recent on top.
class mmgG_ModeStack {
public:
  static mmgG_ModeStack& Instance();
  void Push(const cow_String& mode);
  // Removes the top mode when it is name (or any top mode when name is empty).
  bool Pop(const cow_String& name = cow_String());
  cow_String TopModeName() const;
  // Cancels the top mode; false when no mode was running.
  bool CancelTopMode();
  int Depth() const { return static_cast<int>(modes.size()); }
  void Clear() { modes.clear(); }
private:
  std::vector<cow_String> modes;
};

#endif
