// The names a host asks the Edit Mesh toolset for: whatever the name, getForm returns the tip
// form for a numbered tip name and the base lookup's answer otherwise, and the open tip
// dialog always shows one of its twelve pictures. Needs a display (Xvfb under scripts/fuzz).
#include "FuzzApp.h"
#include "FuzzCheck.h"

#include "elemtip/edtG_CreateElemTipDB.h"
#include "elemtip/edtG_CreateElemTipForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "frame/edtG_Initialize.h"

#include "toolkit/KUIApp.h"

#include <cstdint>
#include <cstring>

namespace {
edtG_EditMeshToolsetGui* toolset = nullptr;
edtG_CreateElemTipDB* tipDialog = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The application, the toolset and its dialog live until the process ends.
  KUIApp* app = FuzzApp::init();
  app->create();
  int count = 0;
  edtG_initialize(count);
  toolset = &omi_Singleton<edtG_EditMeshToolsetGui>::Instance();
  // With the tip dialog open, a tip name also changes the picture shown.
  edtG_CreateElemTipForm* tipForm = toolset->getCreateElemTipForm();
  FUZZ_CHECK(toolset->getForm("edtG_CreateElemTipForm1") == tipForm);
  tipForm->handle(nullptr, FXSEL(SEL_COMMAND, 0), nullptr);
  app->settle();
  tipDialog = tipForm->getTipDialog();
  FUZZ_CHECK(tipDialog != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FXString name(reinterpret_cast<const FXchar*>(data), static_cast<FXint>(size));
  KUIForm* form = toolset->getForm(name);
  const char prefix[] = "edtG_CreateElemTipForm";
  if (form == toolset->getCreateElemTipForm())
    FUZZ_CHECK(std::strncmp(name.text(), prefix, sizeof prefix - 1) == 0);
  const int shown = tipDialog->getTipNumber();
  FUZZ_CHECK(shown >= 1 && shown <= edtG_CreateElemTipDB::TIP_COUNT);
  FUZZ_CHECK(tipDialog->getPictureLabel()->getIcon() == tipDialog->getTipIcon(shown));
  return 0;
}
