/*
 * Looks up the current viewport afresh at each call, and checks that it has a context before
 * fetching it.
 */
#include "session/sesG_ObjectToDisplayProxy.h"
#include "session/sesG_SessionState.h"

sesG_VpContext sesG_ObjectToDisplayProxy::ConstGet() const {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  if (!session.VpContexts().Contains(session.CurrentViewportName())) return sesG_VpContext();
  return session.VpContexts().ConstGet(session.CurrentViewportName());
}
