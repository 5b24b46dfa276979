// The offset and Edit Nodes dialogs' validation with any entries: the dialog is brought up with
// sound data from the kernel, its enabled fields get the texts of the input (format directives,
// expressions, anything), some of its check buttons are switched, and OK is clicked. Whatever
// the entries, nothing crashes and no exception gets out; when the dialog reports an entry
// error, it stays open with every entry as it was typed.
//
// Input: a byte that picks the dialog (0 solid offset, 1 shell offset, 2 Edit Nodes), a byte
// whose bits switch the dialog's check buttons, then the entries, one per line, in the order
// of the dialog's fields. Needs a display (Xvfb under scripts/fuzz).
#include "FuzzApp.h"
#include "FuzzCheck.h"

#include "frame/edtG_EditMeshToolsetGui.h"

#include "automation/KUIInputDriver.h"
#include "modes/kerC_Kernel.h"
#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIApp.h"
#include "toolkit/KUIDialog.h"
#include "toolkit/KUIForm.h"
#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIObserver.h"
#include "toolkit/KUITextField.h"
#include "values/omu_PrimTuple.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

class FuzzKernel : public kerC_Kernel {
public:
  void procedureStarted(const cow_String&, const cow_String&, bool) override {}
  void procedureData(KUIForm&, int, const omu_PrimTuple&) override {}
};

struct DialogCase {
  const char* form;
  const char* prefix;
  std::vector<const char*> fields;
  std::vector<const char*> checks;
  omu_PrimTuple (*data)();
};

omu_PrimTuple offsetFlags(bool solid) {
  omu_PrimTuple t('(', 3);
  t.Put(solid);
  t.Put(false);
  t.Put(false);
  return t;
}

omu_PrimTuple nodeData() {
  omu_PrimTuple t('(', 14);
  for (int v : {0, 3, 0, 5, 5, 0, 5, 5, 0, 1, 0, 1, 0, 1}) t.Put(v);
  return t;
}

const DialogCase cases[3] = {
    {"edtG_OffsetMeshForm", "edtG_OffsetMeshDB",
     {"Total thickness", "Number of layers", "Specify initial offset", "Setname text"},
     {"Create set btn", "Create layer set btn", "Create surfs btn", "Share nodes"},
     [] { return offsetFlags(true); }},
    {"edtG_OffsetMeshForm", "edtG_OffsetShellMeshDB",
     {"Total thickness", "Number of layers", "Specify initial offset", "Setname text"},
     {"Create set btn", "Create layer set btn", "Share nodes"},
     [] { return offsetFlags(false); }},
    {"edtG_EditNodesForm", "edtG_EditNodesDB", {"Coord 1", "Coord 2", "Coord 3"}, {"ProjectToGeometry"}, nodeData},
};

std::vector<const KUIMessageDialog*> shownErrors;
std::vector<KUIMessageDialog*> shownMessages;

// Keeps the message dialogs that come up, the errors apart too.
class MessageKeeper : public KUIObserver {
public:
  void dialogShown(KUIDialog& dialog) override {
    KUIMessageDialog* message = dynamic_cast<KUIMessageDialog*>(&dialog);
    if (!message) return;
    shownMessages.push_back(message);
    if (message->getKind() == KUIMessageDialog::KIND_ERROR) shownErrors.push_back(message);
  }
};

template <class W>
W* widget(const DialogCase& c, const char* name) {
  return dynamic_cast<W*>(KUIAliasMap::instance()->resolve((std::string(c.prefix) + "/" + name).c_str()));
}

void answerMessages() {
  KUIApp::getKUIApp()->settle();
  std::vector<KUIMessageDialog*> shown;
  shown.swap(shownMessages);
  for (KUIMessageDialog* dialog : shown) {
    for (FXuint button : {KUIDialog::BUTTON_OK, KUIDialog::BUTTON_NO, KUIDialog::BUTTON_CANCEL}) {
      if (dialog->getActionButton(button)) {
        dialog->actionPressed(button);
        break;
      }
    }
  }
  KUIApp::getKUIApp()->settle();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The application, the kernel and the toolset live until the process ends.
  KUIApp* app = FuzzApp::init();
  app->create();
  kerC_Kernel::Install(new FuzzKernel);
  static MessageKeeper keeper;
  app->addObserver(&keeper);
  FuzzApp::startModule();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const DialogCase& c = cases[data[0] % 3];
  const unsigned checkBits = data[1];
  std::vector<std::string> entries;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  text = text.substr(0, text.find('\0'));
  for (std::size_t start = 0; entries.size() < c.fields.size();) {
    const std::size_t end = text.find('\n', start);
    entries.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }

  kerC_Kernel::PutProcedureData(c.form, c.data());
  kerC_Kernel::ActivateForm(c.form);
  answerMessages();
  KUIForm* form = kerC_Kernel::FindForm(c.form);
  FUZZ_CHECK(form != nullptr);
  KUIDialog* dialog = form->currentDialog();
  FUZZ_CHECK(dialog && dialog->shown());

  for (std::size_t i = 0; i < c.checks.size(); ++i) {
    if (FXCheckButton* check = widget<FXCheckButton>(c, c.checks[i]))
      if (check->isEnabled() && ((checkBits >> i) & 1) != static_cast<unsigned>(check->getCheck())) KUIInputDriver::click(check);
  }
  KUIApp::getKUIApp()->settle();
  std::vector<std::pair<KUITextField*, std::string>> typed;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    KUITextField* field = widget<KUITextField>(c, c.fields[i]);
    if (!field || !field->getTextField()->isEnabled()) continue;
    field->setText(FXString(entries[i].c_str()), TRUE);
    typed.emplace_back(field, entries[i]);
  }
  KUIApp::getKUIApp()->settle();

  shownErrors.clear();
  FUZZ_CHECK(KUIInputDriver::click(dialog->getActionButton(KUIDialog::BUTTON_OK)));
  KUIApp::getKUIApp()->settle();
  if (!shownErrors.empty()) {
    // An entry error: the dialog stays up with the entries as they were typed.
    FUZZ_CHECK(dialog->shown());
    for (const auto& t : typed) FUZZ_CHECK(std::string(t.first->getText().text()) == t.second);
  }
  answerMessages();
  if (form->isActive()) form->deactivate();
  answerMessages();
  return 0;
}
