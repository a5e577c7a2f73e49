// The pipe of profile.geo in 3D: the half-section turned about the Y axis,
// meshed in 4-node tetrahedra (zirf-tools gmsh writes them as 5-function rows).
//   gmsh -3 pipe.geo -format msh41 -bin -o pipe.msh
Include "profile.geo";
out[] = Extrude{{0, 1, 0}, {0, 0, 0}, 2 * Pi}{ Surface{1}; };
MeshSize{:} = 0.16;
Physical Volume("fluid") = {out[1]};
Physical Surface("inlet") = Surface In BoundingBox{-1, -0.01, -1, 1, 0.01, 1};
Physical Surface("outlet") = Surface In BoundingBox{-1, 4.99, -1, 1, 5.01, 1};
walls[] = Abs(Boundary{ Volume{out[1]}; });
walls[] -= Surface In BoundingBox{-1, -0.01, -1, 1, 0.01, 1};
walls[] -= Surface In BoundingBox{-1, 4.99, -1, 1, 5.01, 1};
Physical Surface("wall") = walls[];
