/*
 * Handles the widgets that both offset dialogs have, through public pointers which each dialog
 * fills as it builds them. The pointers are used without a null test, so the dialog must have
 * built all its shared widgets before it calls a method here. No entries are stored: the name
 * check and the reply read the widgets afresh at each call.
 */
#include "offset/edtG_OffsetWidgets.h"
#include "offset/edtG_OffsetDialogSteps.h"
#include "offset/edtG_OffsetEntry.h"
#include "offset/edtG_OffsetLayout.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIRadioBox.h"
#include "toolkit/KUITextField.h"

#include <string>

void edtG_OffsetWidgets::registerNames() const {
  KUIAliasMap* aliases = KUIAliasMap::instance();
  aliases->setName(thicknessField, "Total thickness");
  aliases->setName(layersField, "Number of layers");
  aliases->setName(initialOffsetField, "Specify initial offset");
  aliases->setName(shareNodesButton, "Share nodes");
  aliases->setName(deleteBaseButton, "Delete base shell elements");
  aliases->setName(constantThicknessButton, "Constant thickness around corners");
  aliases->setName(setButton, "Create set btn");
  aliases->setName(layerSetsButton, "Create layer set btn");
  aliases->setName(setNameField, "Setname text");
}

void edtG_OffsetWidgets::reset(bool noDirection, bool initialOffsetChecked, const char* defaultName,
                               const char* nameLabel) {
  direction.box->setCurrentButton(edtG_OffsetDirectionRow::FIRST_SIDE, FALSE);
  // Only the value is cleared; whether this field is enabled, and its label, are left to the
  // dialog.
  thicknessField->clearValue();
  layersField->setValue(1);
  // An earlier show may have left this field or the share button disabled, so both are enabled
  // before they are set.
  initialOffsetField->enable();
  initialOffsetField->setCheck(initialOffsetChecked ? TRUE : FALSE);
  initialOffsetField->clearValue();
  shareNodesButton->enable();
  shareNodesButton->setCheck(FALSE);
  deleteBaseButton->enable();
  deleteBaseButton->setCheck(FALSE);
  constantThicknessButton->setCheck(FALSE);
  setButton->setCheck(FALSE);
  layerSetsButton->setCheck(FALSE);
  // The set button starts unchecked, and the layer sets and the name are of use only with it.
  layerSetsButton->disable();
  setNameField->setValue(defaultName);
  setNameField->setLabelText(edtG_OffsetLayout::text(nameLabel));
  setNameField->disable();
  direction.showChoice(!noDirection);
  // Has the last word over the enabling above: without a direction the button ends up disabled and
  // unchecked.
  edtG_OffsetLayout::setEnabled(deleteBaseButton, !noDirection);
}

atr_String edtG_OffsetWidgets::nameError(edtG_OffsetChecks::Kind kind, bool nameWanted,
                                         edtG_OffsetMeshForm* form) const {
  // The text is read even when no name is wanted; nameWanted tells the check whether it counts.
  std::string name = setNameField->getText().text();
  return edtG_OffsetChecks::nameError(kind, nameWanted, edtG_OffsetLayout::checked(layerSetsButton), name,
                                      edtG_OffsetDialogSteps::nameTakenIn(form));
}

void edtG_OffsetWidgets::read(edtG_OffsetReply::Widgets& w) const {
  using Layout = edtG_OffsetLayout;
  // noDirection and thicknessEnabled are not filled in here, so the dialog has to set them itself.
  w.direction = direction.box->getCurrentButton();
  w.thickness = edtG_OffsetEntry::realOf(*thicknessField).value;
  w.layers = static_cast<int>(edtG_OffsetEntry::integerOf(*layersField).value);
  w.initialOffsetEnabled = initialOffsetField->isEnabled();
  w.initialOffsetChecked = initialOffsetField->getCheck() == TRUE;
  w.initialOffset = edtG_OffsetEntry::realOf(*initialOffsetField).value;
  w.constantThickness = Layout::checked(constantThicknessButton);
  w.shareNodesEnabled = shareNodesButton->isEnabled();
  w.shareNodesChecked = Layout::checked(shareNodesButton);
  w.deleteBaseShown = deleteBaseButton->shown();
  w.deleteBaseChecked = Layout::checked(deleteBaseButton);
  w.createSet = Layout::checked(setButton);
  w.layerSets = Layout::checked(layerSetsButton);
  w.name = setNameField->getText().text();
}
