#ifndef MESSAGEWATCH_H
#define MESSAGEWATCH_H

#include "zor_test_support.h"

#include "toolkit/KUIMessageDialog.h"
#include "toolkit/KUIObserver.h"

#include <functional>
#include <utility>

// Hears, while it is on, the message dialogs the toolkit shows and the answers to them, as
// one of the test application's observers.
class MessageWatch : public KUIObserver {
public:
  typedef std::function<void(const KUIMessageDialog& dialog)> Hear;

  void start(Hear onShown, Hear onAnswered = nullptr) {
    shown = std::move(onShown);
    answered = std::move(onAnswered);
    zorTestApp().addObserver(this);
  }
  void stop() {
    if (getObserved()) getObserved()->removeObserver(this);
  }

  void dialogShown(KUIDialog& dialog) override {
    const KUIMessageDialog* message = dynamic_cast<const KUIMessageDialog*>(&dialog);
    if (message && shown) shown(*message);
  }
  void messageAnswered(KUIMessageDialog& dialog) override {
    if (answered) answered(dialog);
  }

private:
  Hear shown, answered;
};

#endif
