// Two square sheets of quadrilaterals, 2 by 2, one above the other and not joined; the
// element-pick example builds solids between them by picking nodes. Licence:
// LGPL-2.1-or-later, as the rest of the project.
Point(1) = {0, 0, 0}; Point(2) = {2, 0, 0}; Point(3) = {2, 2, 0}; Point(4) = {0, 2, 0};
Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};
Curve Loop(1) = {1, 2, 3, 4};
Plane Surface(1) = {1};
upper[] = Translate {0, 0, 1} { Duplicata { Surface{1}; } };
Transfinite Curve{:} = 3;
Transfinite Surface{:};
Recombine Surface{:};
Physical Surface("Lower") = {1};
Physical Surface("Upper") = {upper[0]};
