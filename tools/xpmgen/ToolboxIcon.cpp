#include "ToolboxIcon.h"

namespace xpmgen {

XpmImage toolboxIcon() {
  XpmImage icon;
  icon.name = "edtG_toolboxIconXpm";
  icon.width = 24;
  icon.height = 24;
  // The icon only paints black, red, pale yellow and transparent; white
  // and dark grey stay in the table for the toolbox's other icons.
  icon.colours = {{' ', "Gray0"},   {'.', "Gray100"}, {'$', "#3f3f3f"},
                  {'=', "#c51616"}, {'-', "#f3ec95"}, {'X', "None"}};
  // A wrench and a screwdriver, crossed in front of a staircase of mesh
  // cells, with three sparkles. The screwdriver passes in front: the
  // wrench handle breaks off one pixel each side of it.
  // clang-format off
  icon.rows = {
      "XXXXXXXXXXXXXXXXXXXXXXXX",
      "XXXXXXXXX=XXXXXXXXXXXXXX",
      "XXXXXXXX=-=XXXXXXXXXXXXX",
      "XXXXXXX=---=XXX    =====",
      "XX=XXXXX=-=XXX    =----=",
      "X=-=X  XX=XXX    X=- --=",
      "=---=   XXXXX   XX=  --=",
      "X=-=XX   XXXX   XX   --=",
      "XX=XXXX   XXX        ===",
      "XXXXXXXX   XX       ---=",
      "XXXXXXXXX   X      ----=",
      "XXX=XXXXXX   =----=----=",
      "XX=-=XXXXXX    ---=----=",
      "X=---=XX=  =    ========",
      "XX=-=XXX   -     -=----=",
      "XXX=XXX   ---     =----=",
      "XXXXXX   ----=     ----=",
      "XXXXX   =----=-     ---=",
      "XXX=   =========     ===",
      "XXX   --=----=---     -=",
      "XX   ---=----=----    -=",
      "XXX ----=----=----=   -=",
      "XXX=----=----=----=----=",
      "XXX====================="
  };
  // clang-format on
  icon.validate();
  return icon;
}

} // namespace xpmgen
