/*
 * Builds the chooser's two boxes and keeps them in step with the form and the session. The radio
 * buttons and lists are bound to the form's targets, so a user's choice goes straight to the form,
 * and processUpdates reads the category back from there to turn the switcher's page. The same
 * method asks the session which method set applies, stores the answer in the form and refills the
 * lists from it. The form therefore holds the state both sides share, and the boxes must exist
 * before the lists are filled.
 */
#include "editmesh/edtG_EditMeshDB.h"
#include "editmesh/edtG_EditMeshForm.h"
#include "editmesh/edtG_MethodChoice.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUIIntTarget.h"
#include "toolkit/KUIList.h"
#include "toolkit/KUIText.h"
#include "values/atr_String.h"
#include "values/omu_PrimType.h"
#include "session/sesG_CurrentPartProxy.h"
#include "session/sesG_SessionState.h"

#include <new>

// No messages of its own: the widgets talk to the form's targets.
FXIMPLEMENT(edtG_EditMeshDB, KUIDataDialog, nullptr, 0)

namespace {
const FXuint METHOD_LIST_OPTIONS = LIST_BROWSESELECT | HSCROLLING_OFF | LAYOUT_FILL;

FXString displayed(const atr_String& label) { return KUIText::display(label.Text()); }

// Gives null for a mode of another class. The builders then bind their widgets to no target, and
// processUpdates does nothing.
edtG_EditMeshForm* editMeshFormOf(KUIGuiMode* mode) { return dynamic_cast<edtG_EditMeshForm*>(mode); }

// Tolerates a null target, since the form allocates its targets with a non-throwing new.
void setValue(KUIIntTarget* target, FXint value) {
  if (target) target->setValue(value);
}
}  // namespace

edtG_EditMeshDB::edtG_EditMeshDB() = default;

edtG_EditMeshDB::edtG_EditMeshDB(KUIGuiMode* mode)
    : KUIDataDialog(mode, atr_String::Format("%s", "Edit Mesh"),
                    KUIDialog::BUTTON_OK | KUIDialog::BUTTON_APPLY | KUIDialog::BUTTON_CANCEL, 0, 0, 0, 0, 0),
      form(editMeshFormOf(mode)) {
  KUIAliasMap::instance()->setPrefix(this, getClassName());
  buildCategoryBox();
  buildMethodBox();
  // Comes after both boxes: it fills the lists and shows or hides the radio buttons they created,
  // and returns early without a switcher.
  fillMethodLists();
  currentPartProxy = new (std::nothrow) sesG_CurrentPartProxy();
}

// The dialog owns only the proxy among its pointers. The form is borrowed, and the widgets are
// deleted by FOX along with their parent.
edtG_EditMeshDB::~edtG_EditMeshDB() { delete currentPartProxy; }

void edtG_EditMeshDB::buildCategoryBox() {
  FXGroupBox* box = new FXGroupBox(this, displayed(atr_String::Format("%s", "Category")),
                                   FRAME_GROOVE | LAYOUT_FILL_Y | LAYOUT_SIDE_LEFT, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  KUIAliasMap::instance()->setName(box, "Category");
  nodeRadio = buildCategoryRadio(box, "Node\\@FE mesh", edtG_MethodChoice::NODE, "NodeCat");
  elementRadio = buildCategoryRadio(box, "Element\\@FE mesh", edtG_MethodChoice::ELEMENT, "ElementCat");
  meshRadio = buildCategoryRadio(box, "Mesh", edtG_MethodChoice::MESH, "MeshCat");
  refinementRadio = buildCategoryRadio(box, "Refinement", edtG_MethodChoice::REFINEMENT, "RefinementCat");
}

FXRadioButton* edtG_EditMeshDB::buildCategoryRadio(FXComposite* box, const char* label, FXSelector category,
                                                   const char* alias) {
  // The radio button with identifier n is checked while the category is n.
  KUIIntTarget* target = form ? form->getCategoryTarget() : nullptr;
  FXRadioButton* radio = new FXRadioButton(box, displayed(atr_String::Format("%s", label)), target, category);
  KUIAliasMap::instance()->setName(radio, alias);
  return radio;
}

void edtG_EditMeshDB::buildMethodBox() {
  FXGroupBox* box = new FXGroupBox(this, displayed(atr_String::Format("%s", "Method")), FRAME_GROOVE | LAYOUT_FILL_Y, 0,
                                   0, 0, 0, 4, 4, 4, 4, 4, 4);
  methodSwitcher = new FXSwitcher(box, LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  // The switcher numbers its pages in order of creation: node 0, element 1, mesh 2, refinement 3.
  // edtG_MethodChoice::pageOfCategory has to agree with this order, so a page added or moved here
  // needs the same change there.
  nodeList = buildMethodPage(5, form ? form->getNodeMethodTarget() : nullptr, "Node");
  elementList = buildMethodPage(9, form ? form->getElementMethodTarget() : nullptr, "Element");
  // The mesh and refinement lists are the same in both method sets.
  fillList(buildMethodPage(4, form ? form->getMeshMethodTarget() : nullptr, "Mesh"), false, edtG_MethodChoice::MESH);
  fillList(buildMethodPage(3, form ? form->getRefinementMethodTarget() : nullptr, "Refinement"), false,
           edtG_MethodChoice::REFINEMENT);
}

KUIList* edtG_EditMeshDB::buildMethodPage(FXint visibleRows, KUIIntTarget* target, const char* alias) {
  FXVerticalFrame* page = new FXVerticalFrame(methodSwitcher, FRAME_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  // Identifier 0: the list selects the item whose data is the target's value.
  KUIList* list = new KUIList(page, target, 0, METHOD_LIST_OPTIONS, visibleRows);
  KUIAliasMap::instance()->setName(list, alias);
  return list;
}

void edtG_EditMeshDB::fillList(KUIList* list, bool restricted, int category) {
  if (!list) return;
  // FALSE clears without notifying the target, so a refill does not pass for a choice by the user.
  list->clearItems(FALSE);
  for (int value = 1; value <= edtG_MethodChoice::methodCount(restricted, category); ++value) {
    const edtG_MethodChoice::Method* method = edtG_MethodChoice::method(restricted, category, value);
    // The item's data carries the method's number, which starts at 1 while list positions start at
    // 0: the first item has position 0 and data 1. The bound target holds the data value, not the
    // position. The cast through FXival widens the int to pointer size.
    list->appendItem(atr_String::Format("%s", method->label), nullptr, (void*)(FXival)value);
  }
}

void edtG_EditMeshDB::fillMethodLists() {
  if (!methodSwitcher) return;  // made by the class registry: no contents
  bool restricted = form && form->hasRestrictedMethods();
  fillList(nodeList, restricted, edtG_MethodChoice::NODE);
  fillList(elementList, restricted, edtG_MethodChoice::ELEMENT);
  // The restricted set offers no mesh or refinement category, so only their radio buttons are
  // hidden; their lists stay filled for a return to the full set.
  for (FXRadioButton* radio : {meshRadio, refinementRadio}) {
    if (!radio) continue;
    if (restricted)
      radio->hide();
    else
      radio->show();
  }
  resizeToDefault();
}

void edtG_EditMeshDB::show() {
  resizeToDefault();
  KUIDialog::show();
}

bool edtG_EditMeshDB::restrictedSetApplies() const {
  const sesG_SessionState& session = sesG_SessionState::Instance();
  // Stays in force when the lookup below throws, so the set is then decided for a viewport that
  // displays nothing.
  int type = omu_DISPLAY_NONE;
  try {
    const sesG_VpContext& context = session.VpContexts().ConstGet(session.CurrentViewportName());
    type = omu_PrimType::ConverStringToType(context.TypeToDisplay());
  } catch (...) {
    // A current viewport without a context displays nothing.
  }
  // Without a proxy, whose allocation may have failed, the part counts as not being an orphan
  // mesh.
  return edtG_MethodChoice::restrictedFor(type, currentPartProxy && currentPartProxy->IsOrphanMesh());
}

void edtG_EditMeshDB::processUpdates() {
  if (!form || !methodSwitcher) return;
  // The page follows the category before the set is decided: a reset below shows a turn late.
  FXint page = edtG_MethodChoice::pageOfCategory(form->getCategoryTarget() ? form->getCategoryTarget()->getValue() : 0);
  // A negative page leaves the current one showing, and the comparison avoids switching to the
  // page already up.
  if (page >= 0 && page != methodSwitcher->getCurrent()) methodSwitcher->setCurrent(page, FALSE);

  bool restricted = restrictedSetApplies();
  // Ends the update while the set is unchanged, so the lists are not cleared and the dialog is not
  // resized on every pass.
  if (restricted == form->hasRestrictedMethods()) return;
  // Must precede the refill, because fillMethodLists reads the set from the form.
  form->setRestrictedMethods(restricted);
  fillMethodLists();
  if (!restricted) return;
  // Choices made in the full set may have no counterpart in the restricted one. With Mesh chosen,
  // for example, its radio button has just been hidden; the category goes back to 1, and the next
  // update turns the page to match. A change to the full set returns above and keeps the choices.
  setValue(form->getNodeMethodTarget(), 1);
  setValue(form->getElementMethodTarget(), 1);
  setValue(form->getMeshMethodTarget(), 1);
  setValue(form->getRefinementMethodTarget(), 1);
  setValue(form->getCategoryTarget(), 1);
}
