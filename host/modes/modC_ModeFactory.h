#ifndef MODC_MODEFACTORY_H
#define MODC_MODEFACTORY_H

#include "values/cow_String.h"

class modC_Procedure;

// Makes the procedures of a library on request of the mode manager.
class modC_ModeFactory {
public:
  modC_ModeFactory() = default;
  virtual ~modC_ModeFactory();
  virtual modC_Procedure* MakeProcedure(const cow_String& name) const;
  modC_ModeFactory(const modC_ModeFactory&) = delete;
  modC_ModeFactory& operator=(const modC_ModeFactory&) = delete;
};

#endif
