#include "toolkit/KUIProcedureForm.h"

FXIMPLEMENT_ABSTRACT(KUIProcedureForm, KUIForm, nullptr, 0)
