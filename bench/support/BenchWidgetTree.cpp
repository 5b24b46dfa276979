/*
 * Prints a window tree depth first into one stream, so that two trees can be compared as plain
 * text. describeOne writes a window's line, calls itself for the children and, for a top-level
 * window, hands over to describeOwned, which calls describeOne again for the dialogs that window
 * owns. Depth grows by one at each step and gives two spaces of indentation per level. Hexadecimal
 * output is sticky on a stream, so each switch to it is undone before decimal numbers follow.
 */
#include "BenchWidgetTree.h"

#include <cstring>
#include <sstream>

namespace {
// Compares icons by size alone: two different pictures of 16x16 print the same. No icon prints
// nothing.
void describeIcon(std::ostringstream& out, FXIcon* icon) {
  if (icon) out << " icon " << icon->getWidth() << "x" << icon->getHeight();
}

// A font by what it draws: the application's normal font, or its face, size, weight, slant;
// and whether it is created.
void describeFont(std::ostringstream& out, FXFont* font) {
  if (!font) return;
  out << " font ";
  // Pointer comparison: a separate font object with the same face and size as the normal font is
  // still printed in full.
  if (font == font->getApp()->getNormalFont()) {
    out << "normal";
  } else {
    FXFontDesc desc;
    font->getFontDesc(desc);
    out << "\"" << desc.face << "\" " << desc.size << " weight " << desc.weight << " slant " << desc.slant
        << (font->id() ? "" : " uncreated");
  }
}

void describeOne(std::ostringstream& out, FXWindow* w, int depth);

// The dialogs a top-level window owns: windows of their own (children of the root window), each
// with its tree.
void describeOwned(std::ostringstream& out, FXWindow* owner, int depth) {
  // FOX makes every top-level window a child of the root window, so the walk over a dialog's own
  // children cannot reach the dialogs it owns; they are found by scanning the root's children for
  // a matching owner.
  for (FXWindow* top = owner->getApp()->getRootWindow()->getFirst(); top; top = top->getNext()) {
    if (top->getOwner() != owner || !dynamic_cast<FXTopWindow*>(top)) continue;
    out << std::string(2 * depth, ' ') << "owned:\n";
    describeOne(out, top, depth + 1);
  }
}

void describeOne(std::ostringstream& out, FXWindow* w, int depth) {
  out << std::string(2 * depth, ' ') << BenchWidgetTree::foxClassOf(w) << (w->shown() ? "" : " hidden")
      << (w->id() ? "" : " uncreated") << " "
      << w->getWidth() << "x" << w->getHeight() << " hints " << std::hex << w->getLayoutHints() << std::dec;
  // The casts from here on are independent tests, not alternatives, and a widget collects the text
  // of each class it derives from. A label is also an FXFrame, so it prints its frame and padding
  // first and then its text, tip, icon and font.
  if (auto* top = dynamic_cast<FXTopWindow*>(w)) out << " title \"" << top->getTitle().text() << "\" decor " << std::hex
                                                    << top->getDecorations() << std::dec;
  if (auto* frame = dynamic_cast<FXFrame*>(w))
    out << " frame " << std::hex << frame->getFrameStyle() << std::dec << " pad " << frame->getPadLeft() << ","
        << frame->getPadRight() << "," << frame->getPadTop() << "," << frame->getPadBottom();
  if (auto* packer = dynamic_cast<FXPacker*>(w))
    out << " frame " << std::hex << packer->getFrameStyle() << " pack " << packer->getPackingHints() << std::dec
        << " pad " << packer->getPadLeft() << "," << packer->getPadRight() << "," << packer->getPadTop() << ","
        << packer->getPadBottom() << " spacing " << packer->getHSpacing() << "," << packer->getVSpacing();
  if (auto* group = dynamic_cast<FXGroupBox*>(w)) {
    out << " text \"" << group->getText().text() << "\"";
    describeFont(out, group->getFont());
  }
  if (auto* label = dynamic_cast<FXLabel*>(w)) {
    out << " text \"" << label->getText().text() << "\" tip \"" << label->getTipText().text() << "\"";
    describeIcon(out, label->getIcon());
    describeFont(out, label->getFont());
  }
  if (auto* field = dynamic_cast<FXTextField*>(w)) {
    out << " field \"" << field->getText().text() << "\" columns " << field->getNumColumns() << " style " << std::hex
        << field->getTextStyle() << std::dec << (field->isEditable() ? "" : " read-only");
    describeFont(out, field->getFont());
  }
  // A combo box keeps its list in a popup, which is a child of the root window and no FXTopWindow,
  // so neither the child walk nor describeOwned would show the items; they are read through the
  // combo box itself.
  if (auto* combo = dynamic_cast<FXComboBox*>(w)) {
    out << " combo style " << std::hex << combo->getComboStyle() << std::dec << " visible " << combo->getNumVisible()
        << " current " << combo->getCurrentItem() << " items";
    for (FXint i = 0; i < combo->getNumItems(); ++i) out << " \"" << combo->getItem(i).text() << "\"";
  }
  // FXMenuCaption is the base of FOX's menu commands and is not an FXLabel, so menu entries need
  // this test of their own.
  if (auto* command = dynamic_cast<FXMenuCaption*>(w)) {
    out << " text \"" << command->getText().text() << "\"";
    describeIcon(out, command->getIcon());
  }
  if (auto* list = dynamic_cast<FXList*>(w)) {
    out << " style " << std::hex << list->getListStyle() << std::dec << " visible " << list->getNumVisible()
        << " items";
    for (FXint i = 0; i < list->getNumItems(); ++i) out << " \"" << list->getItemText(i).text() << "\"";
    describeFont(out, list->getFont());
  }
  out << "\n";
  // Children are printed in sibling order, so the same widgets created in another order give a
  // different text.
  for (FXWindow* child = w->getFirst(); child; child = child->getNext()) describeOne(out, child, depth + 1);
  if (dynamic_cast<FXTopWindow*>(w)) describeOwned(out, w, depth + 1);
}
}  // namespace

const char* BenchWidgetTree::foxClassOf(const FXObject* object) {
  // Climbs the metaclass chain until a name starts with "FX". For edtG_EditMeshDB it passes that
  // class and KUIDataDialog before it can stop; a plain FXLabel stops at once. If the chain ends
  // without a match, the result is "?".
  const FXMetaClass* meta = object->getMetaClass();
  while (meta && std::strncmp(meta->getClassName(), "FX", 2) != 0) meta = meta->getBaseClass();
  return meta ? meta->getClassName() : "?";
}

std::string BenchWidgetTree::describe(FXWindow* top) {
  std::ostringstream out;
  describeOne(out, top, 0);
  return out.str();
}
