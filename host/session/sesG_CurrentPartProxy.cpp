/*
 * The orphan mesh query goes to the session each time, as a proxy stores no part state of its own.
 */
#include "session/sesG_CurrentPartProxy.h"
#include "session/sesG_SessionState.h"

namespace {
int live = 0;
}

sesG_CurrentPartProxy::sesG_CurrentPartProxy() { ++live; }
sesG_CurrentPartProxy::~sesG_CurrentPartProxy() { --live; }
bool sesG_CurrentPartProxy::IsOrphanMesh() const { return sesG_SessionState::Instance().CurrentPartIsOrphanMesh(); }
int sesG_CurrentPartProxy::liveCount() { return live; }
