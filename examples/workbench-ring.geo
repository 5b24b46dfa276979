// A quarter of a flat ring, inner radius 10, outer radius 20, meshed in quadrilaterals; the
// workbench examples open it. Licence: LGPL-2.1-or-later, as the rest of the project.
lc = 2.5;
Point(1) = {0, 0, 0, lc};
Point(2) = {10, 0, 0, lc}; Point(3) = {20, 0, 0, lc};
Point(4) = {0, 20, 0, lc}; Point(5) = {0, 10, 0, lc};
Line(1) = {2, 3};
Circle(2) = {3, 1, 4};
Line(3) = {4, 5};
Circle(4) = {5, 1, 2};
Curve Loop(1) = {1, 2, 3, 4};
Plane Surface(1) = {1};
Transfinite Curve{1, 3} = 3;
Transfinite Curve{2, 4} = 7;
Transfinite Surface{1};
Recombine Surface{1};
Physical Surface("Ring") = {1};
Physical Curve("Outer-Rim") = {2};
Physical Curve("Inner-Rim") = {4};
