#ifndef HOSTWINDOWTEST_H
#define HOSTWINDOWTEST_H

#include "MessageWatch.h"
#include "zor_test_support.h"

#include "zorC_TrafficLog.h"
#include "zorG_HostWindow.h"
#include "zorK_Kernel.h"

#include "automation/KUIInputDriver.h"
#include "modes/mmgG_ModeStack.h"
#include "session/sesG_SessionState.h"
#include "toolkit/KUIMessageDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The sample host's window on the standard sample models, shown, with "Bracket" the session's
// model and parts displayed; the texts of the messages shown while it is up go into messages.
// Whatever message is still shown at the end is answered "OK" before the window goes.
class HostWindowTest : public ::testing::Test {
protected:
  HostWindowTest() : kernel(log, zorK_ProcedureRegistry::standard(), zorK_ModelDatabase::standard()) {}
  void SetUp() override {
    mmgG_ModeStack::Instance().Clear();
    sesG_SessionState::Instance().Reset();
    sesG_SessionState::Instance().SetModelName("Bracket");
    sesG_SessionState::Instance().SetDisplayedType("Part");
    messageWatch.start([this](const KUIMessageDialog& d) { messages.push_back(d.getText().text()); });
    window = new zorG_HostWindow(&zorTestApp(), log, kernel);
    window->create();
    window->show(PLACEMENT_SCREEN);
    settle();
  }
  void TearDown() override {
    while (KUIMessageDialog::shownCount() > 0)
      if (!KUIInputDriver::answerMessage("OK")) break;
    settle();
    messageWatch.stop();
    delete window;
    sesG_SessionState::Instance().Reset();
    settle();
  }

  zorC_TrafficLog log;
  zorK_Kernel kernel;
  zorG_HostWindow* window = nullptr;
  std::vector<std::string> messages;
  MessageWatch messageWatch;
};

#endif
