// A curved shell with a fold, for the offset examples. Its section is drawn as Gmsh's first
// tutorial draws its rectangle (points with a mesh size, lines between them, a named physical
// surface), in the x-z plane: a cone's side from (0.1, 0, 0.1) down to (0.2, 0, 0), then a flat
// flange out to (0.3, 0, 0). As in Gmsh's third tutorial, a rotation extrudes it, here a
// quarter turn about the z axis in 8 layers of quadrilaterals (recombined). The cone and the
// flange meet at 45 degrees along the circle of radius 0.2: 8 sharp edges at the usual angle
// of 30 degrees. Licence: LGPL-2.1-or-later, as the rest of the project.
lc = 5e-2;
Point(1) = {0.1, 0, 0.1, lc};
Point(2) = {0.2, 0, 0, lc};
Point(3) = {0.3, 0, 0, lc};
Line(1) = {1, 2};
Line(2) = {2, 3};
Transfinite Curve{1} = 4;
Transfinite Curve{2} = 3;
shell[] = Extrude {{0, 0, 1}, {0, 0, 0}, Pi/2} { Curve{1, 2}; Layers{8}; Recombine; };
Physical Surface("Shell") = {shell[1], shell[5]};
