#ifndef SESG_SESSIONSTATE_H
#define SESG_SESSIONSTATE_H

#include "values/cow_Map.h"
#include "values/cow_String.h"
#include "session/sesG_ObjectToDisplayProxy.h"
#include "session/sesG_VpContext.h"

// The session: viewports with their contexts, the current viewport and the current part.
class sesG_SessionState {
public:
  static sesG_SessionState& Instance();
  sesG_SessionState* operator->() { return this; }
  const sesG_SessionState* operator->() const { return this; }

  // What the current viewport displays.
  const sesG_ObjectToDisplayProxy& GetObjectToDisplayProxy() const { return objectToDisplay; }

  const cow_Map<cow_String, sesG_VpContext>& VpContexts() const { return contexts; }
  const cow_String& CurrentViewportName() const { return currentViewport; }
  void SetCurrentViewport(const cow_String& name);
  void SetVpContext(const cow_String& viewport, const sesG_VpContext& context) { contexts.Put(viewport, context); }

  // Shortcuts on the current viewport, for the host's panels and for tests.
  void SetDisplayedType(const cow_String& type);
  const cow_String& DisplayedType() const;
  void SetModelName(const cow_String& name);

  // Whether the current part is an orphan mesh (a part made of mesh only).
  bool CurrentPartIsOrphanMesh() const { return currentPartOrphanMesh; }
  void SetCurrentPartIsOrphanMesh(bool value) { currentPartOrphanMesh = value; }

  // Back to one viewport "View 1" showing "Part" of "Bracket", current part not orphan.
  void Reset();

private:
  sesG_SessionState();
  cow_Map<cow_String, sesG_VpContext> contexts;
  cow_String currentViewport;
  bool currentPartOrphanMesh = false;
  sesG_ObjectToDisplayProxy objectToDisplay;
};

#endif
