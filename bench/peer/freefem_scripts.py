"""The FreeFEM scripts of the peer benchmark, written for it: the same flows
as zirf_decks.py, Stokes flow first, then Newton steps from it until the
largest change of the velocities is below 1e-6 of the largest velocity,
every linear system by MUMPS (sequential). Each script writes what the
benchmark measures the accuracy by."""
from reference import ghia_points
from zirf_decks import CAVITY_MU, DUCT_G, DUCT_MU

CAVITY = """load "MUMPS_seq"
int n = %(n)d;
real nu = %(mu)r;
mesh Th = square(n, n);  // P2 on it has the nodes of n x n 9-node quadrilaterals
fespace Xh(Th, [P2, P2, P1]);
Xh [u1, u2, p], [d1, d2, dp], [v1, v2, q];
macro grad(w) [dx(w), dy(w)] //
macro div(a1, a2) (dx(a1) + dy(a2)) //
// The pressure level: a vanishing penalty, as the lid and walls hold every velocity.
real eps = 1e-10;
solve stokes([u1, u2, p], [v1, v2, q], solver = sparsesolver)
  = int2d(Th)(nu * (grad(u1)' * grad(v1) + grad(u2)' * grad(v2)) - p * div(v1, v2)
              - q * div(u1, u2) - eps * p * q)
  + on(3, u1 = 1, u2 = 0) + on(1, 2, 4, u1 = 0, u2 = 0);
int solves = 1;
for (int it = 1; it < 50; ++it) {
  solve newton([d1, d2, dp], [v1, v2, q], solver = sparsesolver)
    = int2d(Th)(nu * (grad(d1)' * grad(v1) + grad(d2)' * grad(v2))
                + ([u1, u2]' * grad(d1) + [d1, d2]' * grad(u1)) * v1
                + ([u1, u2]' * grad(d2) + [d1, d2]' * grad(u2)) * v2
                - dp * div(v1, v2) - q * div(d1, d2) - eps * dp * q)
    + int2d(Th)(nu * (grad(u1)' * grad(v1) + grad(u2)' * grad(v2))
                + ([u1, u2]' * grad(u1)) * v1 + ([u1, u2]' * grad(u2)) * v2
                - p * div(v1, v2) - q * div(u1, u2) - eps * p * q)
    + on(1, 2, 3, 4, d1 = 0, d2 = 0);
  u1[] += d1[];
  solves = it + 1;
  if (d1[].linfty < 1e-6 * u1[].linfty) break;
}
{
  ofstream f("freefem.txt");
  f.precision(12);
  f << "solves " << solves << endl;
%(probes)s}
"""

DUCT = """load "msh3"
load "MUMPS_seq"
int m = %(m)d;
real mu = %(mu)r, G = %(G)r;
// Fully developed flow in the duct [0, 1] x [0, 1] (the inlet profile).
func real wexact(real X, real Y) {
  real w = G * X * (1 - X) / (2 * mu), a = abs(Y - 0.5);
  for (int k = 1; k < 402; k += 2)
    w -= 4 * G / (mu * pi^3) * sin(k * pi * X) / k^3
         * exp(k * pi * (a - 0.5)) * (1 + exp(-2 * k * pi * a)) / (1 + exp(-k * pi));
  return w;
}
mesh3 Th = cube(m, m, m);  // faces 1-4 the walls y = 0, x = 1, y = 1, x = 0; 5 z = 0, 6 z = 1
fespace Xh(Th, [P1b, P1b, P1b, P1]);
Xh [u1, u2, u3, p], [d1, d2, d3, dp], [v1, v2, v3, q];
macro grad(w) [dx(w), dy(w), dz(w)] //
macro div(a1, a2, a3) (dx(a1) + dy(a2) + dz(a3)) //
macro conv(a1, a2, a3, w) (a1 * dx(w) + a2 * dy(w) + a3 * dz(w)) //
macro visc(a1, a2, a3, b1, b2, b3) (mu * (grad(a1)' * grad(b1) + grad(a2)' * grad(b2) + grad(a3)' * grad(b3))) //
solve stokes([u1, u2, u3, p], [v1, v2, v3, q], solver = sparsesolver)
  = int3d(Th)(visc(u1, u2, u3, v1, v2, v3) - p * div(v1, v2, v3) - q * div(u1, u2, u3))
  + on(1, 2, 3, 4, u1 = 0, u2 = 0, u3 = 0) + on(5, u1 = 0, u2 = 0, u3 = wexact(x, y));
int solves = 1;
for (int it = 1; it < 50; ++it) {
  solve newton([d1, d2, d3, dp], [v1, v2, v3, q], solver = sparsesolver)
    = int3d(Th)(visc(d1, d2, d3, v1, v2, v3)
                + (conv(u1, u2, u3, d1) + conv(d1, d2, d3, u1)) * v1
                + (conv(u1, u2, u3, d2) + conv(d1, d2, d3, u2)) * v2
                + (conv(u1, u2, u3, d3) + conv(d1, d2, d3, u3)) * v3
                - dp * div(v1, v2, v3) - q * div(d1, d2, d3))
    + int3d(Th)(visc(u1, u2, u3, v1, v2, v3) + conv(u1, u2, u3, u1) * v1
                + conv(u1, u2, u3, u2) * v2 + conv(u1, u2, u3, u3) * v3
                - p * div(v1, v2, v3) - q * div(u1, u2, u3))
    + on(1, 2, 3, 4, 5, d1 = 0, d2 = 0, d3 = 0);
  u1[] += d1[];
  solves = it + 1;
  if (d1[].linfty < 1e-6 * u1[].linfty) break;
}
{
  // The velocities at the vertices (where the bubbles vanish).
  fespace Ph(Th, P1);
  Ph w1 = u1, w2 = u2, w3 = u3;
  ofstream f("freefem.txt");
  f.precision(12);
  f << "solves " << solves << endl;
  for (int i = 0; i < Th.nv; ++i)
    f << "vertex " << Th(i).x << " " << Th(i).y << " " << Th(i).z << " " << w1[][i] << " "
      << w2[][i] << " " << w3[][i] << endl;
}
"""


def cavity_script(n):
    probes = "".join('  f << "%s %.17g %.17g " << %s(%.17g, %.17g) << endl;\n'
                     % (c, x, y, "u1" if c == "u" else "u2", x, y)
                     for c, x, y, _ in ghia_points())
    return CAVITY % {"n": n, "mu": CAVITY_MU, "probes": probes}


def duct_script(m):
    return DUCT % {"m": m, "mu": DUCT_MU, "G": DUCT_G}
