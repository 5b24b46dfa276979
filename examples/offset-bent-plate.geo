// A plate 10 by 10 bent up by 60 degrees along its middle line x = 5, meshed in 2 x 2
// quadrilaterals on each side of the fold: the two edges on the fold are sharp. The sharp-edge
// example opens it. Licence: LGPL-2.1-or-later, as the rest of the project.
Point(1) = {0, 0, 0};
Point(2) = {5, 0, 0};
Point(3) = {5 + 5 * Cos(Pi / 3), 0, 5 * Sin(Pi / 3)};
Line(1) = {1, 2};
Line(2) = {2, 3};
Transfinite Curve{1, 2} = 3;
plate[] = Extrude {0, 10, 0} { Curve{1, 2}; Layers{2}; Recombine; };
Physical Surface("Plate") = {plate[1], plate[5]};
