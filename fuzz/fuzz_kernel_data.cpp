// What the kernel hands the module, as any tuple: the offset form's three flags (the first
// data and later data), the Edit Nodes form's data tuple (first and later), and the result of
// the Edit Nodes dialog's live coordinate query. Whatever the tuple (short, long, values of
// the wrong kind, NaN and infinities), the forms neither crash nor let an exception out, and
// each round ends with no more dialogs alive than it started with.
//
// Input: a byte that picks the path (0 offset flags, 1 node data, 2 query result), then the
// tuple, value after value: a tag byte (0 int: 4 bytes, 1 real: 8 bytes, 2 bool: 1 byte,
// 3 string: a length byte, up to 31, and its bytes). Needs a display (Xvfb under scripts/fuzz).
#include "FuzzApp.h"
#include "FuzzCheck.h"

#include "editnodes/edtG_EditNodeCoordsProxy.h"
#include "editnodes/edtG_EditNodesForm.h"
#include "frame/edtG_EditMeshToolsetGui.h"
#include "offset/edtG_OffsetMeshForm.h"

#include "modes/kerC_Kernel.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIObserver.h"
#include "values/omu_PrimTuple.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Takes the replies and answers the coordinate query with the tuple given.
class FuzzKernel : public kerC_Kernel {
public:
  void procedureStarted(const cow_String&, const cow_String&, bool) override {}
  void procedureData(KUIForm&, int, const omu_PrimTuple&) override {}
  bool answerMember(const omu_PrimPath&, const cow_String& name, omu_PrimTuple* value) override {
    if (name.Str() != edtG_EditNodeCoordsProxy::MEMBER) return false;
    if (value) *value = coords;
    return true;
  }
  omu_PrimTuple coords;
};

FuzzKernel* kernel = nullptr;
edtG_EditMeshToolsetGui* toolset = nullptr;
std::vector<KUIMessageDialog*> shownMessages;

// Keeps the message dialogs that come up.
class MessageKeeper : public KUIObserver {
public:
  void dialogShown(KUIDialog& dialog) override {
    if (KUIMessageDialog* message = dynamic_cast<KUIMessageDialog*>(&dialog)) shownMessages.push_back(message);
  }
};

// A tuple from the bytes, at most 32 values.
omu_PrimTuple tupleOf(const std::uint8_t*& p, const std::uint8_t* end) {
  omu_PrimTuple t('(');
  for (int n = 0; n < 32 && p < end; ++n) {
    const int tag = *p++ % 4;
    if (tag == 0 && end - p >= 4) {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      p += 4;
      t.Put(static_cast<int>(v));
    } else if (tag == 1 && end - p >= 8) {
      double v;
      std::memcpy(&v, p, 8);
      p += 8;
      t.Put(v);
    } else if (tag == 2 && end - p >= 1) {
      t.Put((*p++ & 1) != 0);
    } else if (tag == 3 && end - p >= 1) {
      const std::size_t wanted = *p++ % 32;
      const std::size_t length = std::min<std::size_t>(wanted, static_cast<std::size_t>(end - p));
      t.Put(std::string(reinterpret_cast<const char*>(p), length).c_str());
      p += length;
    } else {
      break;
    }
  }
  return t;
}

// Closes every message dialog the round showed, as a user answering it would.
void answerMessages() {
  KUIApp::getKUIApp()->settle();
  std::vector<KUIMessageDialog*> shown;
  shown.swap(shownMessages);
  for (KUIMessageDialog* dialog : shown) {
    for (FXuint button : {KUIDialog::BUTTON_OK, KUIDialog::BUTTON_NO, KUIDialog::BUTTON_CANCEL, KUIDialog::BUTTON_DISMISS}) {
      if (dialog->getActionButton(button)) {
        dialog->actionPressed(button);
        break;
      }
    }
  }
  KUIApp::getKUIApp()->settle();
}

omu_PrimTuple nodeData() {
  omu_PrimTuple t('(', 14);
  for (int v : {0, 3, 0, 5, 5, 0, 5, 5, 0, 1, 0, 1, 0, 1}) t.Put(v);
  return t;
}

// One round: the form gets first, then later data, then is deactivated.
void round(const char* formName, KUIForm* form, const omu_PrimTuple& first, const omu_PrimTuple& later) {
  kerC_Kernel::PutProcedureData(formName, first);
  kerC_Kernel::ActivateForm(formName);
  answerMessages();
  if (auto* qc = dynamic_cast<modG_QCStepForm*>(form)) qc->unpackageUserData(later);
  answerMessages();
  if (form->isActive()) form->deactivate();
  answerMessages();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The application, the kernel and the toolset live until the process ends.
  KUIApp* app = FuzzApp::init();
  app->create();
  kernel = new FuzzKernel;
  kerC_Kernel::Install(kernel);
  static MessageKeeper keeper;
  app->addObserver(&keeper);
  toolset = &FuzzApp::startModule();
  // The forms make their dialogs on first use and keep them: made here, before any round.
  auto flags = [](bool solid) {
    omu_PrimTuple t('(', 3);
    t.Put(solid);
    t.Put(false);
    t.Put(false);
    return t;
  };
  round("edtG_OffsetMeshForm", toolset->getOffsetMeshForm(), flags(true), omu_PrimTuple('('));
  round("edtG_OffsetMeshForm", toolset->getOffsetMeshForm(), flags(false), omu_PrimTuple('('));
  round("edtG_EditNodesForm", toolset->getEditNodesForm(), nodeData(), omu_PrimTuple('('));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t* p = data + 1;
  const std::uint8_t* end = data + size;
  const int path = data[0] % 3;
  const omu_PrimTuple first = tupleOf(p, end);
  const omu_PrimTuple later = tupleOf(p, end);
  const int dialogsBefore = KUIDialog::liveCount();
  const int messagesBefore = KUIMessageDialog::shownCount();
  if (path == 0) {
    round("edtG_OffsetMeshForm", toolset->getOffsetMeshForm(), first, later);
  } else if (path == 1) {
    round("edtG_EditNodesForm", toolset->getEditNodesForm(), first, later);
  } else {
    // The dialog is up with sound data; the query then answers with the tuple.
    kernel->coords = first;
    kerC_Kernel::PutProcedureData("edtG_EditNodesForm", nodeData());
    kerC_Kernel::ActivateForm("edtG_EditNodesForm");
    answerMessages();
    kerC_Kernel::AnnounceChange(edtG_EditNodeCoordsProxy::rootAssemblyPath(edtG_EditNodeCoordsProxy::currentModelName()));
    answerMessages();
    kernel->coords = later;
    kerC_Kernel::AnnounceChange(edtG_EditNodeCoordsProxy::rootAssemblyPath(edtG_EditNodeCoordsProxy::currentModelName()));
    answerMessages();
    KUIForm* form = toolset->getEditNodesForm();
    if (form->isActive()) form->deactivate();
    answerMessages();
  }
  // Anything made in the round is gone again (the forms' dialogs were made beforehand).
  FUZZ_CHECK(KUIDialog::liveCount() <= dialogsBefore);
  FUZZ_CHECK(KUIMessageDialog::shownCount() == messagesBefore);
  return 0;
}
