#!/usr/bin/python3
"""Differentially heated cube on the sparse path: writes the deck of the cube
of n x n x n cells at a Rayleigh number, runs zirf and prints the hot-wall
mean Nusselt number beside the published values, the largest speeds on the
mid-plane y = 1/2, the iterations and the seconds per iteration; with
--compare K also K iterations of the deck and of the same deck without
buoyancy (BETA 0, the same gravity), timed: the extra cost of an iteration
with the buoyancy terms.

    bench/heated_cube/heated_cube.py --element hex8 --ra 1e4 8 12 16 20
    bench/heated_cube/heated_cube.py --element tet5 --ra 1e5 --steps 4 12

Unit cube, hot wall x = 0 at T 1, cold wall x = 1 at T 0, the other walls
adiabatic, every wall holds the fluid, gravity along -z (the gravity card's
second column in 3D); density 1, specific heat 1, conduction 1 (alpha 1),
viscosity Pr = 0.71, BETA 1, TETA0 0.5, gravity Ra Pr: velocities in units of
alpha / L. Elements: 8-node bricks in the penalty form (PENALT 1.0E6),
9-node bricks (mixed, the centre pressure of one element held), or every
cell cut into six 5-function tetrahedra (mixed, one corner pressure held).
The Nusselt number is the wall gradient of the quadratic through the first
three grid planes, integrated by the trapezoidal rule.
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from cube_tets import cube_tets  # noqa: E402
from deck_fields import i5, i10, real10, sparse_group_deck  # noqa: E402

# Hot-wall mean Nusselt numbers: Tric, Quere and Chenier (2000); Fusegi,
# Hyun, Kuwahara and Farouk (1991).
REFERENCE = {1.0e4: (2.054, 2.100), 1.0e5: (4.337, 4.361)}


class Mesh:
    def __init__(self):
        self.nodes = []  # (x, codes, prescribed temperature or None)
        self.elements = []
        self.grid = {}  # (i, j, k) -> node number

    def add(self, x, codes, T=None):
        self.nodes.append((x, codes, T))
        return len(self.nodes)


# Grid coordinate of plane i of n: even, or (GRADED) crowded towards the
# walls as the Chebyshev points are, where the boundary layers lie.
GRADED = False


def coordinate(i, n):
    return 0.5 * (1.0 - math.cos(math.pi * i / n)) if GRADED else i / n


def grid_node(mesh, i, j, k, n, pressure_code):
    wall = 1 if min(i, j, k) == 0 or max(i, j, k) == n else 0
    heated = i == 0 or i == n
    T = (1.0 if i == 0 else 0.0) if heated else None
    x = (coordinate(i, n), coordinate(j, n), coordinate(k, n))
    m = mesh.add(x, [wall, wall, wall, pressure_code, 1 if heated else 0], T)
    mesh.grid[(i, j, k)] = m
    return m


def tet_mesh(n):
    m = Mesh()
    m.elements = cube_tets(
        n, lambda i, j, k: grid_node(m, i, j, k, n, 1 if (i, j, k) == (n, n, n) else 0),
        lambda centre: m.add(centre, [0, 0, 0, 1, 0]))
    return m


# Corner order of the bricks: (r, s, t) = (+-1, +-1, +-1) as the element
# library numbers them, r along x, s along y, t along z.
CORNERS = ((1, 1, 1), (0, 1, 1), (0, 0, 1), (1, 0, 1), (1, 1, 0), (0, 1, 0), (0, 0, 0), (1, 0, 0))


def hex_mesh(n, centres):
    m = Mesh()
    c = lambda i: coordinate(i, n)
    for k in range(n + 1):
        for j in range(n + 1):
            for i in range(n + 1):
                grid_node(m, i, j, k, n, 1)
    for k in range(n):
        for j in range(n):
            for i in range(n):
                row = [m.grid[(i + a, j + b, k + c)] for a, b, c in CORNERS]
                if centres:
                    held = (i, j, k) == (n - 1, n - 1, n - 1)
                    centre = tuple(0.5 * (c(a) + c(a + 1)) for a in (i, j, k))
                    row.append(m.add(centre, [1, 1, 1, 1 if held else 0, 1]))
                m.elements.append(row)
    return m


def deck(mesh, element, n, ra, beta, maxit, epstr, steps=1):
    penalty = element == "hex8"
    nu = 0.71
    lines = sparse_group_deck(
        "differentially heated cube %d^3, %s, Ra %g, Pr 0.71, sparse solver" % (n, element, ra),
        "differentially heated cube", mesh.nodes, mesh.elements, 0, 1 if penalty else 0,
        1.0e6 if penalty else 0.0, maxit, epstr, steps)
    lines.append(real10(1.0) + i5(0))  # density
    lines.append(real10(1.0))  # conduction
    lines.append(real10(1.0))  # specific heat
    # 3D: GX along y, GY along z.
    lines.append(real10(0.0) + real10(-ra * nu) + real10(0.0) + real10(nu) + real10(beta)
                 + real10(0.5))
    hot = [number for number, (_, _, T) in enumerate(mesh.nodes, 1) if T == 1.0]
    lines.append(i5(len(hot)) + i10(0) + i5(0))
    lines += ["%d 5 1 1." % number for number in hot]
    lines.append(real10(0.0) * 5)
    # The hot wall's temperature rises to 1 over the steps, each a steady
    # state that starts from the last.
    ramp = [real10(0.0) + real10(1.0), real10(1000.0) + real10(1.0)] if steps == 1 else \
        [real10(0.0) + real10(0.0), real10(steps) + real10(1.0), real10(1000.0) + real10(1.0)]
    lines += [i5(1) + i5(len(ramp)), i5(1) + i5(len(ramp))] + ramp
    lines.append("STOP")
    return "\n".join(lines) + "\n"


def read_vtk(path):
    """Temperatures and velocities per node of a legacy ASCII VTK file."""
    with open(path) as f:
        words = f.read().split("\n")
    out, at = {}, 0
    while at < len(words):
        w = words[at].split()
        if w and w[0] == "POINT_DATA":
            np_ = int(w[1])
        if w and w[0] in ("SCALARS", "VECTORS"):
            width = 1 if w[0] == "SCALARS" else 3
            at += 2 if w[0] == "SCALARS" else 1
            values = []
            while len(values) < np_ * width:
                values += [float(v) for v in words[at].split()]
                at += 1
            out[w[1]] = values
            continue
        at += 1
    return out


def nusselt(mesh, n, T):
    t = lambda i, j, k: T[mesh.grid[(i, j, k)] - 1]
    x = [coordinate(i, n) for i in range(n + 1)]
    h1, h2 = x[1] - x[0], x[2] - x[1]
    # Trapezoidal weights of the wall's grid lines.
    w = [0.5 * ((x[i + 1] - x[i] if i < n else 0.0) + (x[i] - x[i - 1] if i > 0 else 0.0))
         for i in range(n + 1)]
    s = 0.0
    for j in range(n + 1):
        for k in range(n + 1):
            grad = (-(2.0 * h1 + h2) / (h1 * (h1 + h2)) * t(0, j, k)
                    + (h1 + h2) / (h1 * h2) * t(1, j, k) - h1 / (h2 * (h1 + h2)) * t(2, j, k))
            s -= w[j] * w[k] * grad
    return s


def run(zirf, folder, text, timing=False):
    # A run asks before it replaces an earlier run's files: start empty.
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, "zirf.dat"), "w") as f:
        f.write(text)
    start = time.perf_counter()
    with open(os.path.join(folder, "console.txt"), "wb") as out:
        status = subprocess.run([zirf], cwd=folder, input=b"\n\n\n", stdout=out).returncode
    seconds = time.perf_counter() - start
    if status != 0 and not timing:
        sys.exit("zirf ended with status %d in %s" % (status, folder))
    with open(os.path.join(folder, "console.txt"), errors="replace") as f:
        iterations = sum(1 for line in f if line.startswith(" ITER="))
    return seconds, iterations


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("sizes", nargs="*", type=int, default=[8, 12, 16])
    ap.add_argument("--zirf", default="build/zirf")
    ap.add_argument("--element", choices=("hex8", "hex9", "tet5"), default="hex8")
    ap.add_argument("--ra", type=float, default=1.0e4)
    ap.add_argument("--maxit", type=int, default=30)
    ap.add_argument("--epstr", type=float, default=1.0e-8)
    ap.add_argument("--steps", type=int, default=1,
                    help="steady steps over which the hot wall's temperature rises to 1 "
                    "(Newton's iterations from rest do not converge at Ra 1e5)")
    ap.add_argument("--compare", type=int, default=0, metavar="ITERATIONS",
                    help="also time this many iterations with and without buoyancy (BETA 0)")
    ap.add_argument("--keep", metavar="DIR", help="run in DIR/<element>_n<size> and keep the files")
    ap.add_argument("--graded", action="store_true",
                    help="grid planes crowded towards the walls (Chebyshev points)")
    args = ap.parse_args()
    if args.graded and args.element == "tet5":
        sys.exit("--graded takes hexahedra only (the tetrahedra's centroids are placed on an even grid)")
    global GRADED
    GRADED = args.graded
    zirf = os.path.abspath(args.zirf)
    tric, fusegi = REFERENCE.get(args.ra, (float("nan"), float("nan")))
    print("heated cube, %s%s, Ra %g, Pr 0.71; Tric et al. %.3f, Fusegi et al. %.3f"
          % (args.element, ", graded" if args.graded else "", args.ra, tric, fusegi))
    print("%4s %8s %8s %9s %9s %8s %8s %5s %9s %9s"
          % ("n", "unknowns", "Nu", "vs Tric", "vs Fusegi", "u max", "w max", "iter", "s/iter",
             "buoy cost"))
    for n in args.sizes:
        mesh = tet_mesh(n) if args.element == "tet5" else hex_mesh(n, args.element == "hex9")
        if args.keep:
            folder = os.path.join(args.keep, "%s_n%d" % (args.element, n))
            os.makedirs(folder, exist_ok=True)
        else:
            folder = tempfile.mkdtemp(prefix="heated_cube_n%d_" % n)
        seconds, iterations = run(zirf, folder,
                                  deck(mesh, args.element, n, args.ra, 1.0, args.maxit, args.epstr,
                                       args.steps))
        vtk = read_vtk(os.path.join(folder, "ZIRF%04d.vtk" % args.steps))
        Nu = nusselt(mesh, n, vtk["Temperatures"])
        v = vtk["Velocities"]
        mid = [m for (i, j, k), m in mesh.grid.items() if 2 * j == n]  # y = 1/2
        umax = max(abs(v[3 * (m - 1)]) for m in mid)
        wmax = max(abs(v[3 * (m - 1) + 2]) for m in mid)
        other = ""
        if args.compare:
            # The cost of an iteration with and without buoyancy: both decks
            # run the same number of iterations (a tolerance no run reaches;
            # the runs end at the iteration limit), each the best of three.
            cost = []
            for beta in (1.0, 0.0):
                text = deck(mesh, args.element, n, args.ra, beta, args.compare, 1.0e-300)
                cost.append(min(run(zirf, folder, text, timing=True)[0] for _ in range(3)))
            other = "%8.1f%%" % (100.0 * (cost[0] / cost[1] - 1.0))
        print("%4d %8d %8.4f %8.2f%% %8.2f%% %8.3f %8.3f %5d %9.3f %9s"
              % (n, 5 * len(mesh.nodes), Nu, 100.0 * (Nu / tric - 1.0), 100.0 * (Nu / fusegi - 1.0),
                 umax, wmax, iterations, seconds / max(iterations, 1), other))
        sys.stdout.flush()
        if not args.keep:
            shutil.rmtree(folder)


if __name__ == "__main__":
    main()
