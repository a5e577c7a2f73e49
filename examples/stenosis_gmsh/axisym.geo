// The axisymmetric twin of pipe.geo: the half-section of profile.geo (X the
// radius, Y the axis) in 9-node quadrilaterals.
//   gmsh -2 -order 2 axisym.geo -format msh22 -o axisym.msh
Include "profile.geo";
MeshSize{:} = 0.1;
Mesh.RecombineAll = 1;
Mesh.SecondOrderIncomplete = 0;
Physical Surface("fluid") = {1};
Physical Curve("inlet") = {1};
Physical Curve("wall") = {2, 3, 4};
Physical Curve("outlet") = {5};
Physical Curve("axis") = {6};
