#include "zorG_TrafficLogPane.h"

#include "zorC_TrafficLog.h"

FXIMPLEMENT(zorG_TrafficLogPane, FXText, nullptr, 0)

zorG_TrafficLogPane::zorG_TrafficLogPane(FXComposite* parent, size_t most)
    : FXText(parent, nullptr, 0, TEXT_READONLY | TEXT_WORDWRAP | LAYOUT_FILL_X | LAYOUT_FILL_Y), mostLines(most) {
  setVisibleColumns(36);  // what it asks for; the window gives it more when there is room
  setVisibleRows(24);
}

void zorG_TrafficLogPane::appendLine(const std::string& line) {
  // Full: the oldest quarter goes in one cut, so each line costs the same however long the run.
  if (mostLines > 0 && shownLengths.size() >= mostLines) {
    FXint cut = 0;
    for (size_t drop = mostLines - mostLines * 3 / 4; drop > 0; --drop) {
      cut += shownLengths.front();
      shownLengths.pop_front();
    }
    removeText(0, cut);
  }
  std::string shown = zorC_TrafficLog::readableLine(line);
  shown += '\n';
  appendText(shown.data(), (FXint)shown.size());
  shownLengths.push_back((FXint)shown.size());
  setCursorPos(getLength());
  makePositionVisible(getLength());
  // Scrolling copies what is on the screen: where a dialog has just gone (answered in the same
  // turn of the event loop), that is the dialog's leftover, not yet painted over, and the
  // copy would carry it along with the text. The whole pane is painted anew instead.
  update();
}
