// The surface of a sphere of radius 1 about the origin, in triangles of about 0.3, for the
// offset example that goes past its centre. OpenCASCADE makes the sphere; its volume is
// deleted, so that the surface alone is meshed: the file holds shells and no solids. Licence:
// LGPL-2.1-or-later, as the rest of the project.
SetFactory("OpenCASCADE");
Sphere(1) = {0, 0, 0, 1};
Delete { Volume{1}; }
Mesh.MeshSizeMax = 0.3;
Physical Surface("Skin") = {1};
