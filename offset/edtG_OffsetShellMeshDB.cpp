/*
 * Builds the shell-layer dialog on top of edtG_OffsetLayersDB: the constructor hands the base a
 * constant description and adds the set options, the handlers keep dependent widgets enabled in
 * step with what is typed or checked, and the overrides answer what the base asks. The layer count
 * governs the distance field; the distance and the initial offset's check button together govern
 * "Share nodes". Values are judged by edtG_OffsetChecks and the reply is put together by
 * edtG_OffsetReply, so the overrides mostly gather widget state for them.
 */
#include "offset/edtG_OffsetShellMeshDB.h"

#include "toolkit/KUIAliasMap.h"
#include "toolkit/KUITextField.h"

#include <exception>

// edtG_OffsetLayersDB is passed over in the lookup, so its handlers onInitialOffset and
// onDirection are listed here too; without their rows those messages would not reach them.
FXDEFMAP(edtG_OffsetShellMeshDB) edtG_OffsetShellMeshDBMap[] = {
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetShellMeshDB::ID_INITIAL_OFFSET, edtG_OffsetShellMeshDB::onInitialOffset),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetShellMeshDB::ID_INITIAL_OFFSET, edtG_OffsetShellMeshDB::onInitialOffset),
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetShellMeshDB::ID_THICKNESS, edtG_OffsetShellMeshDB::onThickness),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetShellMeshDB::ID_DIRECTION, edtG_OffsetShellMeshDB::onDirection),
    FXMAPFUNC(SEL_CHANGED, edtG_OffsetShellMeshDB::ID_LAYERS, edtG_OffsetShellMeshDB::onLayers),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetShellMeshDB::ID_SAVE_SET, edtG_OffsetShellMeshDB::onSaveSet),
    FXMAPFUNC(SEL_COMMAND, edtG_OffsetShellMeshDB::ID_LAYER_SETS, edtG_OffsetShellMeshDB::onLayerSets),
};

// The base class has no messages of its own: what this map does not hold goes to modG_QCDialog.
FXIMPLEMENT(edtG_OffsetShellMeshDB, modG_QCDialog, edtG_OffsetShellMeshDBMap, ARRAYNUMBER(edtG_OffsetShellMeshDBMap))

const char* const edtG_OffsetShellMeshDB::PROCEDURE = "edtK_OffsetShellMesh";

namespace {
const char* const SET_NAME_LABEL = "Set name:";
const char* const SET_PREFIX_LABEL = "Set name prefix:";

// The values are matched to Kind's members by position, so their order matters. PROCEDURE is
// defined above in this same file, which gives it its value before it is read here.
const edtG_OffsetLayersDB::Kind SHELL_LAYERS = {
    "Offset Mesh - Shell Layers",
    edtG_OffsetShellMeshDB::PROCEDURE,
    true,  // the number of layers above the distance
    "Distance between layers:",
    true,  // the initial offset's check button on
    SET_NAME_LABEL,
    edtG_OffsetChecks::SHELL,
};
}  // namespace

edtG_OffsetShellMeshDB::edtG_OffsetShellMeshDB() = default;

edtG_OffsetShellMeshDB::edtG_OffsetShellMeshDB(KUIForm* f, bool registerAliases)
    : edtG_OffsetLayersDB(f, SHELL_LAYERS) {
  listen(layersField, ID_LAYERS);
  saveSetButton = checkButton(optionsGroup, "Save offset elements to a set", ID_SAVE_SET);
  layerSetsButton = checkButton(optionsGroup, "Separate set for each layer", ID_LAYER_SETS);
  layerSetsButton->setPadLeft(INDENT);
  setNameField = nameField(optionsGroup, SET_NAME_LABEL);
  setNameField->setPadLeft(INDENT);
  finishBuilding(registerAliases);
  KUIAliasMap* aliases = KUIAliasMap::instance();
  aliases->setName(saveSetButton, "Create set btn");
  aliases->setName(layerSetsButton, "Create layer set btn");
  aliases->setName(setNameField, "Setname text");
}

edtG_OffsetShellMeshDB::~edtG_OffsetShellMeshDB() = default;

// One layer needs no distance: its field starts disabled.
void edtG_OffsetShellMeshDB::resetOptions() {
  saveSetButton->setCheck(FALSE);
  thicknessField->disable();
}

bool edtG_OffsetShellMeshDB::isThicknessPositive() {
  if (!thicknessField->hasValue()) return false;
  try {
    // Strictly above 0: 0.5 counts, 0 and -0.5 do not.
    return thicknessField->getFloatValue() > 0.0;
  } catch (const std::exception&) {
    // Text that is no number counts as not positive, and the exception ends here because
    // onThickness may ask while the entry is still being typed.
    thicknessField->setSelection(thicknessField->getText().length(), 0);
    return false;
  }
}

// A positive distance leaves "Share nodes" as it is when a side is chosen.
bool edtG_OffsetShellMeshDB::distanceKeepsNodesApart() { return isThicknessPositive(); }

long edtG_OffsetShellMeshDB::onThickness(FXObject*, FXSelector, void*) {
  // The initial offset's check button comes first: while it is on, the distance is not even looked
  // at. Otherwise a distance of 0.2 disables "Share nodes" and 0 enables it.
  if (initialOffsetField->getCheck())
    shareNodesButton->disable();
  else
    setEnabled(shareNodesButton, !isThicknessPositive());
  return 1;
}

// One layer needs no distance: the field is enabled for more, or while the count is unknown.
long edtG_OffsetShellMeshDB::onLayers(FXObject*, FXSelector, void*) {
  edtG_OffsetEntry layers = edtG_OffsetEntry::integerOf(*layersField);
  // 3 enables the field; 1 disables it, and so do 0 and negative counts. noteFor relies on this
  // state to decide whether the distance counts.
  setEnabled(thicknessField, !layers.hasValue() || layers.value > 1);
  return 1;
}

long edtG_OffsetShellMeshDB::onSaveSet(FXObject*, FXSelector, void*) {
  bool on = checked(saveSetButton);
  setEnabled(layerSetsButton, on);
  setEnabled(setNameField, on);
  return 0;
}

long edtG_OffsetShellMeshDB::onLayerSets(FXObject*, FXSelector, void*) {
  bool prefix = checked(layerSetsButton);
  setNameField->setLabelText(text(prefix ? SET_PREFIX_LABEL : SET_NAME_LABEL));
  return 0;
}

bool edtG_OffsetShellMeshDB::nameWanted() const { return checked(saveSetButton); }

atr_String edtG_OffsetShellMeshDB::valueError(const Entries& e) const {
  return edtG_OffsetChecks::shellValueError(e.layers, e.thickness, initialOffsetField->getCheck() == TRUE,
                                            e.initialOffset);
}

// The distance counts while its field is enabled, the initial offset while its check button is on.
edtG_OffsetChecks::Note edtG_OffsetShellMeshDB::noteFor(const Entries& e) const {
  // With a distance of 0.5 and an initial offset of 0.2 the total is 0.7; for one layer the
  // distance field is disabled and 0.2 is left.
  double total = 0.0;
  if (thicknessField->isEnabled()) total += e.thickness.value;
  if (initialOffsetField->getCheck()) total += e.initialOffset.value;
  return edtG_OffsetChecks::shellWarns(total, hasSharpEdges, sharpEdgesAccepted, checked(constantThicknessButton))
             ? edtG_OffsetChecks::SHARP_EDGES_NOTE
             : edtG_OffsetChecks::NO_NOTE;
}

omu_PrimTuple edtG_OffsetShellMeshDB::replyOf(const Entries& e) const {
  edtG_OffsetReply::Widgets w = widgetsOf(e);
  // The set button belongs to this class, so its state is added here to what widgetsOf gathers.
  w.createSet = checked(saveSetButton);
  return edtG_OffsetReply::shell(w);
}
