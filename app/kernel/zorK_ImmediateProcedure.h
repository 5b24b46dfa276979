#ifndef ZORK_IMMEDIATEPROCEDURE_H
#define ZORK_IMMEDIATEPROCEDURE_H

#include "zorK_Procedure.h"

// A procedure whose work needs nothing from the GUI here: it ends as soon as it starts.
class zorK_ImmediateProcedure : public zorK_Procedure {
public:
  using zorK_Procedure::zorK_Procedure;
  void start(zorK_Kernel& kernel) override;
};

#endif
