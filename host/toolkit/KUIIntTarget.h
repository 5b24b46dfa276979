#ifndef KUIINTTARGET_H
#define KUIINTTARGET_H

#include <fx.h>

// An integer the widgets bound to it show and set.
//  - A widget with message identifier n > 0 (a radio button) is checked while the value is n
//    and sets the value to n when chosen.
//  - A list with identifier 0 selects the item whose item data is the value and sets the
//    value to the item data of the item the user selects.
//  - Any other widget with identifier 0 exchanges the value as its integer value.
// A change made through a widget is passed on to the target's own target, if it has one.
class KUIIntTarget : public FXObject {
  FXDECLARE(KUIIntTarget)
public:
  explicit KUIIntTarget(FXint value = 0, FXObject* target = nullptr, FXSelector sel = 0);

  long onCmdValue(FXObject*, FXSelector, void*);
  long onUpdValue(FXObject*, FXSelector, void*);

  FXint getValue() const { return value; }
  // Sets the value directly, without messages; bound widgets follow at their next update.
  void setValue(FXint v) { value = v; }

  void setTarget(FXObject* t) { target = t; }
  void setSelector(FXSelector s) { message = s; }

private:
  FXint value;
  FXObject* target;
  FXSelector message;
};

#endif
