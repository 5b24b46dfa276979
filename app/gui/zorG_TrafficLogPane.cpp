#include "zorG_TrafficLogPane.h"

FXIMPLEMENT(zorG_TrafficLogPane, FXText, nullptr, 0)

zorG_TrafficLogPane::zorG_TrafficLogPane(FXComposite* parent, size_t most)
    : FXText(parent, nullptr, 0, TEXT_READONLY | TEXT_WORDWRAP | LAYOUT_FILL_X | LAYOUT_FILL_Y), mostLines(most) {
  setVisibleColumns(36);  // what it asks for; the window gives it more when there is room
  setVisibleRows(24);
}

void zorG_TrafficLogPane::appendLine(const std::string& line) {
  // Full: the oldest quarter goes in one cut, so each line costs the same however long the run.
  if (mostLines > 0 && held >= mostLines) {
    FXint drop = (FXint)(mostLines - mostLines * 3 / 4);
    removeText(0, nextLine(0, drop));
    held -= (size_t)drop;
  }
  FXString text(line.c_str());
  text.append('\n');
  appendText(text.text(), text.length());
  ++held;
  setCursorPos(getLength());
  makePositionVisible(getLength());
}
