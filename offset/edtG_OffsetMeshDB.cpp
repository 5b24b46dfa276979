/*
 * Adds the solid dialog's own options to the shared layers dialog: a set, a set per layer, and top
 * and bottom surfaces, with one name field for them. The handlers only enable and disable widgets
 * as check buttons change and store nothing themselves. On OK the base class calls nameWanted,
 * valueError, noteFor and replyOf, which combine the entries already read with the check and
 * enabled states of the widgets.
 */
#include "offset/edtG_OffsetMeshDB.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUITextField.h"

// onInitialOffset has to be named through this class: it is not virtual, and the base's handler
// knows nothing of onShareNodes.
FXDEFMAP(edtG_OffsetMeshDB) edtG_OffsetMeshDBMap[] = {
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_DIRECTION, edtG_OffsetMeshDB::onDirection),
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetMeshDB::ID_INITIAL_OFFSET, edtG_OffsetMeshDB::onInitialOffset),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_INITIAL_OFFSET, edtG_OffsetMeshDB::onInitialOffset),
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetMeshDB::ID_THICKNESS, edtG_OffsetMeshDB::onThickness),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_CREATE_SET, edtG_OffsetMeshDB::onCreateSet),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_LAYER_SETS, edtG_OffsetMeshDB::onLayerSets),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_CREATE_SURFACES, edtG_OffsetMeshDB::onCreateSurfaces),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetMeshDB::ID_SHARE_NODES, edtG_OffsetMeshDB::onShareNodes),
};

// The base class has no messages of its own: what this map does not hold goes to modG_QCDialog.
FXIMPLEMENT(edtG_OffsetMeshDB, modG_QCDialog, edtG_OffsetMeshDBMap, ARRAYNUMBER(edtG_OffsetMeshDBMap))

const char* const edtG_OffsetMeshDB::PROCEDURE = "edtK_OffsetSolidMesh";

namespace {
const char* const SET_NAME_LABEL = "Set/surface name or prefix:";
const FXuint SEPARATOR_OPTIONS = SEPARATOR_GROOVE | LAYOUT_FILL_X;

const edtG_OffsetLayersDB::Kind SOLID_LAYERS = {
    "Offset Mesh - Solid Layers",
    edtG_OffsetMeshDB::PROCEDURE,
    false,  // the thickness above the number of layers
    "Total thickness:",
    false,  // the initial offset's check button off
    SET_NAME_LABEL,
    edtG_OffsetChecks::SOLID,
};
}  // namespace

edtG_OffsetMeshDB::edtG_OffsetMeshDB() = default;

// The base constructor has already made optionsGroup and shareNodesButton, so both can be used
// here. FOX lays children out in the order they are made, which fixes the order of the options.
// finishBuilding follows the last option and precedes the alias names, since it sets up the alias
// prefix.
edtG_OffsetMeshDB::edtG_OffsetMeshDB(KUIForm* f, bool registerAliases) : edtG_OffsetLayersDB(f, SOLID_LAYERS) {
  listen(shareNodesButton, ID_SHARE_NODES);
  new FXHorizontalSeparator(optionsGroup, SEPARATOR_OPTIONS, 0, 0, 0, 0, 1, 1, 0, 0);
  createSetButton = checkButton(optionsGroup, "Create a set for new elements", ID_CREATE_SET);
  layerSetsButton = checkButton(optionsGroup, "Separate set for each layer", ID_LAYER_SETS);
  layerSetsButton->setPadLeft(INDENT);
  createSurfacesButton = checkButton(optionsGroup, "Create top and bottom surfaces", ID_CREATE_SURFACES);
  setNameField = nameField(optionsGroup, SET_NAME_LABEL);
  finishBuilding(registerAliases);
  KUIAliasMap* aliases = KUIAliasMap::instance();
  aliases->setName(createSetButton, "Create set btn");
  aliases->setName(layerSetsButton, "Create layer set btn");
  aliases->setName(createSurfacesButton, "Create surfs btn");
  aliases->setName(setNameField, "Setname text");
}

edtG_OffsetMeshDB::~edtG_OffsetMeshDB() = default;

// setCheck does not run the handlers, so the enabled state is set by hand. Without a choice of
// direction, shared nodes start checked and the surfaces disabled, the same pairing onShareNodes
// keeps.
void edtG_OffsetMeshDB::resetOptions() {
  createSetButton->setCheck(FALSE);
  createSurfacesButton->setCheck(FALSE);
  setEnabled(createSurfacesButton, !noDirection);
  if (noDirection) shareNodesButton->setCheck(TRUE);
}

// The thickness has no say in sharing nodes: only the initial offset has.
bool edtG_OffsetMeshDB::distanceKeepsNodesApart() { return false; }

long edtG_OffsetMeshDB::onInitialOffset(FXObject* sender, FXSelector sel, void* ptr) {
  // The base goes first because onShareNodes reads the enabled state of "Share nodes", which
  // depends on the initial offset.
  edtG_OffsetLayersDB::onInitialOffset(sender, sel, ptr);
  onShareNodes(nullptr, 0, nullptr);
  return 1;
}

// Typing a thickness changes nothing; the message stays out of the base dialog's handling.
long edtG_OffsetMeshDB::onThickness(FXObject*, FXSelector, void*) { return 0; }

long edtG_OffsetMeshDB::onCreateSet(FXObject*, FXSelector, void*) {
  if (checked(createSetButton)) {
    layerSetsButton->enable();
    setNameField->enable();
  } else {
    layerSetsButton->disable();
    // The name serves the surfaces too: with the set unchecked and the surfaces checked, the field
    // stays enabled.
    if (!checked(createSurfacesButton)) setNameField->disable();
  }
  return 0;
}

long edtG_OffsetMeshDB::onLayerSets(FXObject*, FXSelector, void*) { return 0; }

long edtG_OffsetMeshDB::onCreateSurfaces(FXObject*, FXSelector, void*) {
  if (checked(createSurfacesButton))
    setNameField->enable();
  else if (!checked(createSetButton))
    setNameField->disable();
  return 0;
}

// Shared nodes without a choice of direction leave no room for the surfaces.
long edtG_OffsetMeshDB::onShareNodes(FXObject*, FXSelector, void*) {
  // A disabled "Share nodes" counts as unchecked here. Disabling the surfaces button keeps its
  // check, so it comes back as the user left it.
  if (enabledAndChecked(shareNodesButton) && noDirection) {
    createSurfacesButton->disable();
    if (!checked(createSetButton)) setNameField->disable();
  } else {
    createSurfacesButton->enable();
  }
  return 0;
}

bool edtG_OffsetMeshDB::nameWanted() const {
  // The surfaces count only while their button is enabled, as a disabled one may still be checked;
  // the set button is never disabled.
  return checked(createSetButton) || enabledAndChecked(createSurfacesButton);
}

atr_String edtG_OffsetMeshDB::valueError(const Entries& e) const {
  return edtG_OffsetChecks::solidValueError(e.thickness, e.layers, initialOffsetField->getCheck() == TRUE,
                                            e.initialOffset);
}

edtG_OffsetChecks::Note edtG_OffsetMeshDB::noteFor(const Entries& e) const {
  return edtG_OffsetChecks::solidNote(e.thickness.value, createSurfacesButton->isEnabled(),
                                      checked(createSurfacesButton), zeroThicknessAccepted, hasSharpEdges,
                                      sharpEdgesAccepted, checked(constantThicknessButton));
}

omu_PrimTuple edtG_OffsetMeshDB::replyOf(const Entries& e) const {
  // widgetsOf knows only the shared widgets. The three fields set below default to false, so
  // leaving one out would report its option as off.
  edtG_OffsetReply::Widgets w = widgetsOf(e);
  w.createSet = checked(createSetButton);
  w.createSurfacesEnabled = createSurfacesButton->isEnabled();
  w.createSurfacesChecked = checked(createSurfacesButton);
  return edtG_OffsetReply::solid(w);
}
