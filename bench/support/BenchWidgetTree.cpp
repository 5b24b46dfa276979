#include "BenchWidgetTree.h"

#include <cstring>
#include <sstream>

namespace {
void describeIcon(std::ostringstream& out, FXIcon* icon) {
  if (icon) out << " icon " << icon->getWidth() << "x" << icon->getHeight();
}

void describeOne(std::ostringstream& out, FXWindow* w, int depth) {
  out << std::string(2 * depth, ' ') << BenchWidgetTree::foxClassOf(w) << (w->shown() ? "" : " hidden") << " "
      << w->getWidth() << "x" << w->getHeight() << " hints " << std::hex << w->getLayoutHints() << std::dec;
  if (auto* top = dynamic_cast<FXTopWindow*>(w)) out << " title \"" << top->getTitle().text() << "\" decor " << std::hex
                                                    << top->getDecorations() << std::dec;
  if (auto* frame = dynamic_cast<FXFrame*>(w))
    out << " frame " << std::hex << frame->getFrameStyle() << std::dec << " pad " << frame->getPadLeft() << ","
        << frame->getPadRight() << "," << frame->getPadTop() << "," << frame->getPadBottom();
  if (auto* packer = dynamic_cast<FXPacker*>(w))
    out << " frame " << std::hex << packer->getFrameStyle() << " pack " << packer->getPackingHints() << std::dec
        << " pad " << packer->getPadLeft() << "," << packer->getPadRight() << "," << packer->getPadTop() << ","
        << packer->getPadBottom() << " spacing " << packer->getHSpacing() << "," << packer->getVSpacing();
  if (auto* group = dynamic_cast<FXGroupBox*>(w)) out << " text \"" << group->getText().text() << "\"";
  if (auto* label = dynamic_cast<FXLabel*>(w)) {
    out << " text \"" << label->getText().text() << "\" tip \"" << label->getTipText().text() << "\"";
    describeIcon(out, label->getIcon());
  }
  if (auto* command = dynamic_cast<FXMenuCaption*>(w)) {
    out << " text \"" << command->getText().text() << "\"";
    describeIcon(out, command->getIcon());
  }
  if (auto* list = dynamic_cast<FXList*>(w)) {
    out << " style " << std::hex << list->getListStyle() << std::dec << " visible " << list->getNumVisible()
        << " items";
    for (FXint i = 0; i < list->getNumItems(); ++i) out << " \"" << list->getItemText(i).text() << "\"";
  }
  out << "\n";
  for (FXWindow* child = w->getFirst(); child; child = child->getNext()) describeOne(out, child, depth + 1);
}
}  // namespace

const char* BenchWidgetTree::foxClassOf(const FXObject* object) {
  const FXMetaClass* meta = object->getMetaClass();
  while (meta && std::strncmp(meta->getClassName(), "FX", 2) != 0) meta = meta->getBaseClass();
  return meta ? meta->getClassName() : "?";
}

std::string BenchWidgetTree::describe(FXWindow* top) {
  std::ostringstream out;
  describeOne(out, top, 0);
  return out.str();
}
