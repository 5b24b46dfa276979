// What typing a long text into a text field costs through the input driver, by length:
// into an empty field, and over a field that already holds the same text (which typing
// empties first). The cost per character should stay flat as the text grows.
// Needs a display (DISPLAY=:99 under Xvfb).
#include "automation/KUIInputDriver.h"
#include "toolkit/KUIApp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A text of printable characters with a word break now and then, as a person would type.
std::string textOf(size_t length) {
  std::string text;
  text.reserve(length);
  for (size_t i = 0; i < length; ++i) text += (i % 8 == 7) ? ' ' : static_cast<char>('a' + i % 26);
  return text;
}

FXTextField* freshField(FXMainWindow*& window) {
  window = new FXMainWindow(KUIApp::getKUIApp(), "typing", nullptr, nullptr, DECOR_ALL, 0, 0, 400, 60);
  FXTextField* field = new FXTextField(window, 30, nullptr, 0, TEXTFIELD_NORMAL | LAYOUT_FILL_X);
  window->create();
  window->show();
  KUIApp::getKUIApp()->settle();
  return field;
}

// Arg: the number of characters; counter per_char, the time per character.
void BM_TypeIntoEmptyField(benchmark::State& state) {
  const std::string text = textOf(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    FXMainWindow* window = nullptr;
    FXTextField* field = freshField(window);
    state.ResumeTiming();
    KUIInputDriver::typeText(field, text);
    state.PauseTiming();
    if (field->getText().text() != text) state.SkipWithError("the field does not hold the typed text");
    delete window;
    state.ResumeTiming();
  }
  state.counters["per_char"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypeIntoEmptyField)->Arg(1000)->Arg(16000)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same text typed again over itself: emptied, then typed.
void BM_RetypeField(benchmark::State& state) {
  const std::string text = textOf(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    FXMainWindow* window = nullptr;
    FXTextField* field = freshField(window);
    field->setText(text.c_str());
    state.ResumeTiming();
    KUIInputDriver::typeText(field, text);
    state.PauseTiming();
    if (field->getText().text() != text) state.SkipWithError("the field does not hold the typed text");
    delete window;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RetypeField)->Arg(1000)->Arg(16000)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
