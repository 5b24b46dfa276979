/*
 * Cancels modes from the top down until the procedure's mode is on top or a cancel fails.
 */
#include "offset/edtG_OffsetModeStack.h"

#include "modes/mmgG_ModeStack.h"

void edtG_OffsetModeStack::cancelModesAbove(const char* procedure) {
  mmgG_ModeStack& stack = mmgG_ModeStack::Instance();
  const cow_String name(procedure);
  while (stack.Contains(name) && stack.TopModeName() != name)
    if (!stack.CancelTopMode()) break;
}
