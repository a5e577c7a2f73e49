#!/usr/bin/python3
"""Lid-driven cube on the sparse path: writes the deck of cube(n, n, n), runs
zirf with MUMPS and prints, per Newton iteration, the time of each phase of
the solution, the peak memory and the share of the time spent outside the
MUMPS analysis, factorisation and solve.

The per-phase times come from a zirf built with the phase timers on:

    cmake -S . -B build-phases -DCMAKE_BUILD_TYPE=Release -DZIRF_PHASE_TIMES=ON
    cmake --build build-phases -j4 --target zirf
    bench/lid_cube/lid_cube.py --zirf build-phases/zirf 8 12 16 20

Unit cube, the lid z = 1 slides along x at speed 1, every other wall holds
the fluid; density 1, viscosity 0.01 (Re 100), steady. Tetrahedra: every
grid cell cut into six 5-function tetrahedra (linear + volume bubble, mixed
form), the bubble node's pressure held, one corner pressure held. Hexahedra:
8-node bricks in the penalty form (PENALT 1.0E6), no nodal pressures.

Each size runs --repeat times; every phase of every iteration keeps its
smallest time over the runs (the machine is shared, so the minimum is the
least disturbed figure). --threads N runs MUMPS with N BLAS threads
(OPENBLAS_NUM_THREADS); without it the program's default of one applies.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from cube_tets import cube_tets  # noqa: E402
from deck_fields import i5, i10, real10, sparse_group_deck  # noqa: E402


class Mesh:
    """Nodes (x, y, z, codes, prescribed lid speed) and element rows."""

    def __init__(self):
        self.nodes = []
        self.elements = []

    def add_node(self, x, codes, lid=0.0):
        self.nodes.append((x, codes, lid))
        return len(self.nodes)


def wall_codes(i, j, k, n, pressure_held):
    on_wall = min(i, j, k) == 0 or max(i, j, k) == n
    v = 1 if on_wall else 0
    return [v, v, v, 1 if pressure_held else 0, 0]


def lid_speed(i, j, k, n):
    # The lid's edges belong to the side walls, which hold the fluid.
    return 1.0 if k == n and 0 < i < n and 0 < j < n else 0.0


def tet_mesh(n):
    """cube(n, n, n) in six bubble tetrahedra per cell; every cell's bubble
    nodes follow the vertices of its layer, as the tests' meshes do."""
    m = Mesh()
    h = 1.0 / n

    def add_vertex(i, j, k):
        held = (i, j, k) == (0, 0, 0)  # the pressure level
        return m.add_node((i * h, j * h, k * h), wall_codes(i, j, k, n, held),
                          lid_speed(i, j, k, n))

    m.elements = cube_tets(n, add_vertex, lambda centre: m.add_node(centre, [0, 0, 0, 1, 0]))
    return m


def hex_mesh(n):
    """cube(n, n, n) in 8-node bricks, nodes numbered x fastest."""
    m = Mesh()
    h = 1.0 / n

    def node(i, j, k):
        return 1 + i + (n + 1) * (j + (n + 1) * k)

    for k in range(n + 1):
        for j in range(n + 1):
            for i in range(n + 1):
                m.add_node((i * h, j * h, k * h), wall_codes(i, j, k, n, True), lid_speed(i, j, k, n))
    # Corner order of the bricks: (r, s, t) = (+-1, +-1, +-1) as the element
    # library numbers them, r along x, s along y, t along z.
    corners = ((1, 1, 1), (0, 1, 1), (0, 0, 1), (1, 0, 1), (1, 1, 0), (0, 1, 0), (0, 0, 0), (1, 0, 0))
    for k in range(n):
        for j in range(n):
            for i in range(n):
                m.elements.append([node(i + a, j + b, k + c) for a, b, c in corners])
    return m


def deck(mesh, element, n, maxit, epstr):
    hexa = element == "hex"
    lines = sparse_group_deck(
        "lid-driven cube %d x %d x %d, %s, Re 100, sparse solver" % (n, n, n, element),
        "lid-driven cube on the sparse path", mesh.nodes, mesh.elements, 1, 1 if hexa else 0,
        1.0e6 if hexa else 0.0, maxit, epstr)
    lines.append(real10(1.0) + i5(0))  # density
    lines.append(real10(0.0) * 3 + real10(0.01) + real10(0.0) + real10(0.0))  # viscosity
    lid = [(number, speed) for number, (_, _, speed) in enumerate(mesh.nodes, 1) if speed != 0.0]
    lines.append(i5(len(lid)) + i10(0) + i5(0))
    lines += ["%d 1 1 %.15g" % (number, speed) for number, speed in lid]
    lines.append(real10(0.0) * 5)
    lines += [i5(1) + i5(2), i5(1) + i5(2), real10(0.0) + real10(1.0), real10(1000.0) + real10(1.0)]
    lines.append("STOP")
    return "\n".join(lines) + "\n"


def run_once(zirf, folder, threads):
    env = dict(os.environ)
    if threads:
        env["OPENBLAS_NUM_THREADS"] = str(threads)
    # A repeated run would otherwise be asked whether to overwrite the previous run's files.
    for name in ("zirf.lst", "zirf.unv"):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, "console.txt"), "wb") as out:
        child = subprocess.Popen([zirf], cwd=folder, stdin=subprocess.PIPE, stdout=out,
                                 stderr=subprocess.PIPE, env=env)
        _, err = child.communicate(b"\n\n\n")
    cycles = []
    for line in err.decode(errors="replace").splitlines():
        if line.startswith("phase-times "):
            words = line.split()[1:]
            cycles.append({words[a]: float(words[a + 1]) for a in range(0, len(words), 2)})
        else:
            sys.stderr.write(line + "\n")
    if child.returncode != 0:
        sys.exit("zirf ended with status %d in %s" % (child.returncode, folder))
    if not cycles:
        sys.exit("no phase times: build zirf with -DZIRF_PHASE_TIMES=ON")
    return cycles


def phases(c):
    """The columns of one cycle: the element loop is the assembly window less
    the tree's own time; 'other' is the solver's start and end jobs plus the
    driver's work since the previous system."""
    outside_jobs = c["window"] + c["count"] + c["write"] + c["kill"] + c["init"] + c["read"] \
        + c["end"] + c["between"]
    total = outside_jobs + c["analysis"] + c["factor"] + c["solve"]
    return {
        "elements": c["window"] - c["tree"],
        "tree": c["tree"] + c["count"] + c["kill"],
        "write": c["write"],
        "read": c["read"],
        "analysis": c["analysis"],
        "factor": c["factor"],
        "solve": c["solve"],
        "other": c["init"] + c["end"] + c["between"],
        "total": total,
        "outside": outside_jobs,
        "neq": int(c["neq"]),
        "nz": int(c["nz"]),
    }


COLUMNS = ("elements", "tree", "write", "read", "analysis", "factor", "solve", "other", "total")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("sizes", nargs="*", type=int, default=[8, 12, 16, 20])
    ap.add_argument("--zirf", default="build-phases/zirf", help="zirf built with ZIRF_PHASE_TIMES")
    ap.add_argument("--element", choices=("tet", "hex"), default="tet")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--threads", type=int, default=0, help="BLAS threads (OPENBLAS_NUM_THREADS)")
    ap.add_argument("--maxit", type=int, default=10)
    ap.add_argument("--epstr", type=float, default=1.0e-6)
    ap.add_argument("--keep", metavar="DIR", help="run in DIR/n<size> and keep the files")
    ap.add_argument("--deck-only", action="store_true", help="write the decks and stop")
    args = ap.parse_args()
    zirf = os.path.abspath(args.zirf)

    print("lid-driven cube, %s, MUMPS, BLAS threads %s; seconds, min over %d runs"
          % ("5-function tetrahedra (mixed)" if args.element == "tet" else "8-node hexahedra (penalty)",
             args.threads or "default", args.repeat))
    summary = []
    for n in args.sizes:
        mesh = tet_mesh(n) if args.element == "tet" else hex_mesh(n)
        text = deck(mesh, args.element, n, args.maxit, args.epstr)
        if args.keep:
            folder = os.path.join(args.keep, "n%d" % n)
            os.makedirs(folder, exist_ok=True)
        else:
            folder = tempfile.mkdtemp(prefix="lid_cube_n%d_" % n)
        with open(os.path.join(folder, "zirf.dat"), "w") as f:
            f.write(text)
        if args.deck_only:
            print("n = %d: %s" % (n, os.path.join(folder, "zirf.dat")))
            continue
        best, peak = None, 0
        for _ in range(args.repeat):
            cycles = run_once(zirf, folder, args.threads)
            rows = [phases(c) for c in cycles]
            if best is None:
                best = rows
            elif len(rows) != len(best):
                sys.exit("the runs of n = %d took different numbers of iterations" % n)
            else:
                best = [{k: min(a[k], b[k]) for k in a} for a, b in zip(best, rows)]
            # The program's high-water mark of resident memory at its last solve.
            peak = max(peak, int(cycles[-1]["maxrss_kb"]))
        if not args.keep:
            shutil.rmtree(folder)
        print("\nn = %d: %d nodes, %d elements, %d equations, %d iterations, peak memory %.0f MB"
              % (n, len(mesh.nodes), len(mesh.elements), best[0]["neq"], len(best), peak / 1024.0))
        print("iter " + "".join("%9s" % c for c in COLUMNS) + "  outside  nonzeros")
        for it, r in enumerate(best):
            print("%4d " % (it + 1) + "".join("%9.3f" % r[c] for c in COLUMNS)
                  + "  %6.1f%%  %8d" % (100.0 * r["outside"] / r["total"], r["nz"]))
        # The first iteration's 'other' lacks the driver's time before it.
        mean = {c: sum(r[c] for r in best) / len(best) for c in COLUMNS + ("outside",)}
        print("mean " + "".join("%9.3f" % mean[c] for c in COLUMNS)
              + "  %6.1f%%" % (100.0 * mean["outside"] / mean["total"]))
        summary.append((n, mean, peak))
    if summary:
        print("\nper iteration (mean), seconds")
        print("%4s " % "n" + "".join("%9s" % c for c in COLUMNS) + "  outside  peak MB")
        for n, mean, peak in summary:
            print("%4d " % n + "".join("%9.3f" % mean[c] for c in COLUMNS)
                  + "  %6.1f%%  %7.0f" % (100.0 * mean["outside"] / mean["total"], peak / 1024.0))


if __name__ == "__main__":
    main()
