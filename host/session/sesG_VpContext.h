#ifndef SESG_VPCONTEXT_H
#define SESG_VPCONTEXT_H

#include "values/cow_String.h"

// What one viewport shows: the model and the kind of object displayed ("Part", "Assembly", ...).
class sesG_VpContext {
public:
  sesG_VpContext() = default;
  sesG_VpContext(const cow_String& modelName, const cow_String& typeToDisplay)
      : modelName(modelName), typeToDisplay(typeToDisplay) {}
  const cow_String& ModelName() const { return modelName; }
  const cow_String& TypeToDisplay() const { return typeToDisplay; }
  void SetModelName(const cow_String& name) { modelName = name; }
  void SetTypeToDisplay(const cow_String& type) { typeToDisplay = type; }
private:
  cow_String modelName;
  cow_String typeToDisplay;
};

#endif
