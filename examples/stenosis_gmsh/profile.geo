// The half-section of a pipe of radius 0.5 along the Y axis, X the radius:
// straight from Y = 0 to 3, a stenosis narrowing it to radius 0.3 at Y = 3.5
// (r = 0.5 - 0.1 (1 + cos(2 pi (Y - 3.5)))), straight again from Y = 4 to 5.
// pipe.geo turns it about the axis; axisym.geo meshes it as it is.
SetFactory("OpenCASCADE");
R = 0.5;
Point(1) = {0, 0, 0};
Point(2) = {R, 0, 0};
Point(3) = {R, 3, 0};
n = 10;
For i In {1:n-1}
  y = 3 + i / n;
  Point(10 + i) = {R - 0.1 * (1 + Cos(2 * Pi * (y - 3.5))), y, 0};
EndFor
Point(4) = {R, 4, 0};
Point(5) = {R, 5, 0};
Point(6) = {0, 5, 0};
Line(1) = {1, 2};                              // inlet
Line(2) = {2, 3};                              // wall, straight
Spline(3) = {3, 11:10 + n - 1, 4};             // wall, stenosis
Line(4) = {4, 5};                              // wall, straight
Line(5) = {5, 6};                              // outlet
Line(6) = {6, 1};                              // axis
Curve Loop(1) = {1, 2, 3, 4, 5, 6};
Plane Surface(1) = {1};
