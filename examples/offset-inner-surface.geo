// A piece whose file holds an inner surface: two boxes, [0, 1]^3 and [1, 2] x [0, 1]^2, glued
// along x = 1 by OpenCASCADE's fragments, so that they share the face between them. Their
// volumes are deleted and their faces kept: the file holds the triangles of the ten outer
// faces (the physical surface "Outer") and of the face between the boxes ("Inner"), on shared
// nodes, and no solids. Where the inner face meets the outer ones an edge has three faces.
// Licence: LGPL-2.1-or-later, as the rest of the project.
SetFactory("OpenCASCADE");
Box(1) = {0, 0, 0, 1, 1, 1};
Box(2) = {1, 0, 0, 1, 1, 1};
BooleanFragments{ Volume{1}; Delete; }{ Volume{2}; Delete; }
inner[] = Surface In BoundingBox{0.999, -0.001, -0.001, 1.001, 1.001, 1.001};
all[] = Surface{:};
outer[] = all[];
outer[] -= inner[];
Delete { Volume{:}; }
Mesh.MeshSizeMax = 0.35;
Physical Surface("Outer") = {outer[]};
Physical Surface("Inner") = {inner[]};
