/*
 * Lines up the entries of labelled children by fixing all their labels to the widest natural
 * width. Both layout and the default width query first measure with labelWidth and then apply the
 * result through alignLabels, so the size asked for and the size laid out agree.
 */
#include "toolkit/KUIVerticalAligner.h"
#include "toolkit/KUIComboBox.h"
#include "toolkit/KUITextField.h"

FXIMPLEMENT(KUIVerticalAligner, FXVerticalFrame, nullptr, 0)

namespace {
// Gives null for a child that is neither a text field nor a combo box; callers skip such children.
FXLabel* labelOf(FXWindow* child) {
  if (KUITextField* field = dynamic_cast<KUITextField*>(child)) return field->getLabel();
  if (KUIComboBox* combo = dynamic_cast<KUIComboBox*>(child)) return combo->getLabel();
  return nullptr;
}

// The natural width of a label, whatever width it was given.
FXint naturalWidth(FXLabel* label) { return label->getDefaultWidth(); }
}

KUIVerticalAligner::KUIVerticalAligner(FXComposite* p, FXuint opts, FXint x, FXint y, FXint w, FXint h, FXint pl,
                                       FXint pr, FXint pt, FXint pb, FXint hs, FXint vs)
    : FXVerticalFrame(p, opts, x, y, w, h, pl, pr, pt, pb, hs, vs) {}

FXint KUIVerticalAligner::labelWidth() const {
  // Only shown children are measured. Visible labels of 40 and 65 give 65 even if a hidden child's
  // label needs 90; alignLabels still gives that hidden label 65. With no labels the result is 0.
  FXint widest = 0;
  for (FXWindow* child = getFirst(); child; child = child->getNext())
    if (FXLabel* label = labelOf(child))
      if (child->shown() && naturalWidth(label) > widest) widest = naturalWidth(label);
  return widest;
}

// Gives every label the common width; a child whose label changed is laid out again.
static void alignLabels(const KUIVerticalAligner* aligner, FXint width) {
  for (FXWindow* child = aligner->getFirst(); child; child = child->getNext()) {
    FXLabel* label = labelOf(child);
    if (!label) continue;
    // Labels already at the common width are skipped, so a repeated pass does not mark children
    // for layout again.
    if ((label->getLayoutHints() & LAYOUT_FIX_WIDTH) && label->getWidth() == width) continue;
    label->setLayoutHints(label->getLayoutHints() | LAYOUT_FIX_WIDTH);
    label->setWidth(width);
    child->recalc();
  }
}

void KUIVerticalAligner::layout() {
  alignLabels(this, labelWidth());
  FXVerticalFrame::layout();
}

FXint KUIVerticalAligner::getDefaultWidth() {
  // The parent may ask for the width before any layout has run, so the labels must be widened
  // first.
  alignLabels(this, labelWidth());
  return FXVerticalFrame::getDefaultWidth();
}
