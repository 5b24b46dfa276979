#include "toolkit/KUIGuiMode.h"

FXIMPLEMENT_ABSTRACT(KUIGuiMode, FXObject, nullptr, 0)

KUIGuiMode::KUIGuiMode() = default;
KUIGuiMode::~KUIGuiMode() = default;
