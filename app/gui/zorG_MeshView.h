#ifndef ZORG_MESHVIEW_H
#define ZORG_MESHVIEW_H

#include <fx.h>

#include <string>

class zorK_Kernel;

// The current part's mesh seen from above (x to the right, y up): element edges, the nodes
// with their labels, the chosen nodes marked in red. It draws the kernel's nodes as they are
// now, so a snapshot shows a move where the log says it went. It looks nodes up by label in
// an index and computes places in doubles, so neither the model's size nor its coordinates
// make it slow or overflow.
class zorG_MeshView : public FXCanvas {
  FXDECLARE(zorG_MeshView)
public:
  zorG_MeshView(FXComposite* parent, zorK_Kernel& kernel, FXint width, FXint height);

  long onPaint(FXObject*, FXSelector, void*);
  long onUpdate(FXObject*, FXSelector, void*);

  // The model and part drawn last ("Model/Part"), for a change check.
  const std::string& drawnPart() const { return drawn; }

  // A place computed in doubles as the pixel handed to the window: rounded, and held within
  // what X draws (16-bit coordinates), a number that is none taken as the lowest.
  static constexpr FXint PIXEL_LIMIT = 30000;
  static FXint pixel(double place);

protected:
  zorG_MeshView() = default;

private:
  zorK_Kernel* kernel = nullptr;
  std::string drawn;
};

#endif
