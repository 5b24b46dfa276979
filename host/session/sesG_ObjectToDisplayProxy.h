#ifndef SESG_OBJECTTODISPLAYPROXY_H
#define SESG_OBJECTTODISPLAYPROXY_H

#include "session/sesG_VpContext.h"

// What the current viewport displays, as the session has it when asked.
class sesG_ObjectToDisplayProxy {
public:
  // The current viewport's context (model name, type displayed); an empty one without viewport.
  sesG_VpContext ConstGet() const;
};

#endif
