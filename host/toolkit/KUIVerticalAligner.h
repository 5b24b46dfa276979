#ifndef KUIVERTICALALIGNER_H
#define KUIVERTICALALIGNER_H

#include <fx.h>

// A vertical frame whose labelled children (KUITextField, KUIComboBox) get one common label
// width, the widest of their labels, so that their entries line up in a column.
class KUIVerticalAligner : public FXVerticalFrame {
  FXDECLARE(KUIVerticalAligner)
public:
  KUIVerticalAligner(FXComposite* parent, FXuint opts = 0, FXint x = 0, FXint y = 0, FXint w = 0, FXint h = 0,
                     FXint pl = DEFAULT_SPACING, FXint pr = DEFAULT_SPACING, FXint pt = DEFAULT_SPACING,
                     FXint pb = DEFAULT_SPACING, FXint hs = DEFAULT_SPACING, FXint vs = DEFAULT_SPACING);

  void layout() override;
  FXint getDefaultWidth() override;

  // The common label width the children get now.
  FXint labelWidth() const;

protected:
  KUIVerticalAligner() = default;
};

#endif
