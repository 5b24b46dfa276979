#include "modes/modC_ModeFactory.h"
#include "modes/mmgG_ModeFactory.h"
#include "values/omi_Singleton.h"

// A factory that goes away leaves the registry, so no key points at a dead object.
modC_ModeFactory::~modC_ModeFactory() {
  if (omi_SingletonBase<mmgG_ModeFactory>::instance) mmgG_ModeFactory::instance->Unregister(this);
}

modC_Procedure* modC_ModeFactory::MakeProcedure(const cow_String&) const { return nullptr; }
