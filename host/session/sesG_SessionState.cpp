/*
 * Holds the one session, made on first use and filled by Reset. The shortcuts look up the context
 * of the current viewport, so SetCurrentViewport adds a context for an unknown name before making
 * it current.
 */
#include "session/sesG_SessionState.h"

sesG_SessionState& sesG_SessionState::Instance() {
  static sesG_SessionState state;
  return state;
}

sesG_SessionState::sesG_SessionState() { Reset(); }

void sesG_SessionState::Reset() {
  contexts = cow_Map<cow_String, sesG_VpContext>();
  currentViewport = "View 1";
  contexts.Put(currentViewport, sesG_VpContext("Bracket", "Part"));
  currentPartOrphanMesh = false;
}

void sesG_SessionState::SetCurrentViewport(const cow_String& name) {
  // A new viewport starts with "None" of "Bracket"; a known one keeps what it shows.
  if (!contexts.Contains(name)) contexts.Put(name, sesG_VpContext("Bracket", "None"));
  currentViewport = name;
}

void sesG_SessionState::SetDisplayedType(const cow_String& type) { contexts.Get(currentViewport).SetTypeToDisplay(type); }

const cow_String& sesG_SessionState::DisplayedType() const {
  return contexts.ConstGet(currentViewport).TypeToDisplay();
}

void sesG_SessionState::SetModelName(const cow_String& name) { contexts.Get(currentViewport).SetModelName(name); }
