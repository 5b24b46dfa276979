/*
 * Points a query proxy at the root assembly of the displayed model and reads one member from it.
 * The path is set at construction and again by followCurrentModel, which a long-lived owner has to
 * call when the model may have changed.
 */
#include "editnodes/edtG_EditNodeCoordsProxy.h"

#include "session/sesG_SessionState.h"
#include "values/cow_List.h"

const char* const edtG_EditNodeCoordsProxy::MEMBER = "_getEditNodeCoords";

edtG_EditNodeCoordsProxy::edtG_EditNodeCoordsProxy() : qryG_Proxy(true) {
  ResetPath(rootAssemblyPath(currentModelName()));
}

edtG_EditNodeCoordsProxy::~edtG_EditNodeCoordsProxy() = default;

cow_String edtG_EditNodeCoordsProxy::currentModelName() {
  return sesG_SessionState::Instance()->GetObjectToDisplayProxy().ConstGet().ModelName();
}

omu_PrimPath edtG_EditNodeCoordsProxy::rootAssemblyPath(const cow_String& modelName) {
  cow_List<cow_String> names;
  names.Append(cow_String("mdb"));
  names.Append(cow_String("models"));
  names.Append(modelName);
  names.Append(cow_String("rootAssembly"));
  return omu_PrimPath(names);
}

void edtG_EditNodeCoordsProxy::getNodeCoords(omu_PrimTuple& coords) const {
  static const cow_String member(MEMBER);  // made once: a refresh allocates only its tuple
  if (IsMember(member)) Get(member, coords);
}

void edtG_EditNodeCoordsProxy::followCurrentModel() {
  omu_PrimPath now = rootAssemblyPath(currentModelName());
  // The path is reset on a real change only; for the same model the proxy is left alone.
  if (!(now == Path())) ResetPath(now);
}
