#include "zorG_TrafficLogPane.h"

FXIMPLEMENT(zorG_TrafficLogPane, FXText, nullptr, 0)

zorG_TrafficLogPane::zorG_TrafficLogPane(FXComposite* parent)
    : FXText(parent, nullptr, 0, TEXT_READONLY | TEXT_WORDWRAP | LAYOUT_FILL_X | LAYOUT_FILL_Y) {
  setVisibleColumns(36);  // what it asks for; the window gives it more when there is room
  setVisibleRows(24);
}

void zorG_TrafficLogPane::appendLine(const std::string& line) {
  FXString text(line.c_str());
  text.append('\n');
  appendText(text.text(), text.length());
  setCursorPos(getLength());
  makePositionVisible(getLength());
}
