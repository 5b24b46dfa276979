// The 24 x 24 toolbox icon of the element tips.
#pragma once

#include "Xpm.h"

namespace xpmgen {

XpmImage toolboxIcon();

} // namespace xpmgen
