#ifndef ZORK_CREATEELEMENTPROCEDURE_H
#define ZORK_CREATEELEMENTPROCEDURE_H

#include "zorK_Procedure.h"

// edtK_CreateElement: shows the node numbering of the element shape the host has chosen by
// asking the toolset for "edtG_CreateElemTipForm<n>" and activating it, then waits for
// node picks until its mode is cancelled, which closes the tip.
class zorK_CreateElementProcedure : public zorK_Procedure {
public:
  using zorK_Procedure::zorK_Procedure;
  void start(zorK_Kernel& kernel) override;
  bool ownsForm(const KUIForm& form) const override;
  void cancelled(zorK_Kernel& kernel) override;

  // The name under which the tip of element shape n is asked for.
  static std::string tipFormName(int shape);

private:
  std::string tipForm;
};

#endif
