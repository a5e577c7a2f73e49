#!/usr/bin/python3
"""zirf beside FreeFEM on the same flows: time, memory and accuracy.

Cases (NAME:SIZE):
  cavity:n  lid-driven cavity at Re 100, n x n 9-node quadrilaterals on the
            skyline solver, against P2-P1 triangles on the same nodes
            (FreeFEM's square(n, n)); accuracy: the largest distance from
            Ghia, Ghia and Shin (1982) on the centre lines
  duct8:n   fully developed flow in a square duct, n x n x n 8-node
            hexahedra in the penalty form on the sparse solver, against
            P1b-P1 tetrahedra on cube(n/2, n/2, n/2), about as many unknowns;
            accuracy: the largest error of the axial velocity at the nodes
            over the largest velocity
  duct9:n   the same on 9-node hexahedra in the mixed form
  ducttet:n the same on cube(n, n, n) in 5-function tetrahedra (P1b-P1),
            six per cell, in the mixed form, against P1b-P1 on cube(n, n, n)

Both programs run one after the other, --repeat times (3 by default), each
pinned to one core (--core) with one BLAS thread, and every figure is the
median of its runs. Both solve the Stokes flow first and take Newton steps
to 1e-6; the table gives the whole run and the run per linear solve (one
Newton iteration: the whole run over the solves), in seconds, and the peak
resident memory.

    bench/peer/peer_bench.py --zirf build/zirf cavity:32 cavity:64 duct8:16

FreeFEM is Debian's freefem++ with its plugins (libfreefem++); needs
python3-meshio for zirf's VTK files.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import meshio
import numpy

import freefem_scripts
import zirf_decks
from reference import duct_velocity, ghia_error

FREEFEM_PLUGINS = "/usr/lib/freefem++"
DEFAULT_CASES = ["cavity:32", "cavity:64", "cavity:96", "duct8:16", "duct8:24", "duct8:32",
                 "duct9:24", "duct9:32", "ducttet:12", "ducttet:16"]


def run(command, folder, core, stdin_text, out_name, extra_env=None):
    """Runs command in folder on one core; (wall seconds, processor seconds,
    peak resident MB)."""
    env = dict(os.environ, OPENBLAS_NUM_THREADS="1", OMP_NUM_THREADS="1")
    env.update(extra_env or {})
    with open(os.path.join(folder, out_name), "wb") as out:
        start = time.monotonic()
        child = subprocess.Popen(["taskset", "-c", str(core)] + command, cwd=folder, env=env,
                                 stdin=subprocess.PIPE, stdout=out, stderr=subprocess.STDOUT)
        child.stdin.write(stdin_text.encode())
        child.stdin.close()
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("%s ended with status %d in %s" % (command[0], child.returncode, folder))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def clear(folder, keep):
    for name in os.listdir(folder):
        if name != keep:
            path = os.path.join(folder, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)


def zirf_iterations(folder):
    with open(os.path.join(folder, "console.txt"), errors="replace") as f:
        its = [int(m.group(1)) for m in re.finditer(r"ITERATION =\s+(\d+)", f.read())]
    return max(its) + 1


def freefem_result(folder):
    with open(os.path.join(folder, "freefem.txt")) as f:
        lines = [line.split() for line in f]
    return int(lines[0][1]), lines[1:]


def zirf_velocities(folder):
    m = meshio.read(os.path.join(folder, "ZIRF0001.vtk"))
    return m.points, m.point_data["Velocities"]


def cavity_error_zirf(folder, n):
    points, v = zirf_velocities(folder)
    px = 2 * n + 1
    where = {(int(round(p[0] * (px - 1))), int(round(p[1] * (px - 1)))): k
             for k, p in enumerate(points)}

    def velocity_at(c, x, y):
        # Quadratic along the centre line through the three nodes of the element side.
        along_y = c == "u"
        t = y if along_y else x
        e = min(int(t * n), n - 1)
        r = 2.0 * (t * n - e) - 1.0
        value = 0.0
        for a, h in enumerate((r * (r - 1) / 2, 1 - r * r, r * (r + 1) / 2)):
            k = where[(n, 2 * e + a)] if along_y else where[(2 * e + a, n)]
            value += h * v[k, 0 if along_y else 1]
        return value

    return ghia_error(velocity_at)


def cavity_error_freefem(rows):
    values = {(r[0], float(r[1]), float(r[2])): float(r[3]) for r in rows}
    return ghia_error(lambda c, x, y: values[(c, x, y)])


def duct_error(x, y, w):
    exact = duct_velocity(x, y, zirf_decks.DUCT_G, zirf_decks.DUCT_MU)
    return float(numpy.abs(w - exact).max() / exact.max())


def duct_error_zirf(folder, n):
    points, v = zirf_velocities(folder)
    grid = (n + 1) ** 3  # the centre nodes of 9-node rows follow the grid
    return duct_error(points[:grid, 0], points[:grid, 1], v[:grid, 2])


def duct_error_zirf_vertices(folder, n):
    points, v = zirf_velocities(folder)
    # The vertices lie on the grid; the bubble nodes inside the cells do not.
    vertex = numpy.all(numpy.abs(points * n - numpy.round(points * n)) < 1e-9, axis=1)
    return duct_error(points[vertex, 0], points[vertex, 1], v[vertex, 2])


def duct_error_freefem(rows):
    a = numpy.array([[float(t) for t in r[1:]] for r in rows])
    return duct_error(a[:, 0], a[:, 1], a[:, 5])


class Case:
    def __init__(self, text):
        name, size = text.split(":")
        self.name, self.n = name, int(size)
        if name == "cavity":
            self.deck, self.zirf_unknowns = zirf_decks.cavity_deck(self.n)
            self.script = freefem_scripts.cavity_script(self.n)
            self.zirf_error = lambda folder: cavity_error_zirf(folder, self.n)
            self.freefem_error = cavity_error_freefem
            n = self.n
            self.freefem_unknowns = 2 * (2 * n + 1) ** 2 + (n + 1) ** 2
        elif name in ("duct8", "duct9"):
            if self.n % 2:
                sys.exit("duct sizes must be even (FreeFEM's mesh has half as many cells)")
            self.deck, self.zirf_unknowns = zirf_decks.duct_deck(self.n,
                                                                 8 if name == "duct8" else 9)
            m = self.n // 2
            self.script = freefem_scripts.duct_script(m)
            self.zirf_error = lambda folder: duct_error_zirf(folder, self.n)
            self.freefem_error = duct_error_freefem
            self.freefem_unknowns = 3 * ((m + 1) ** 3 + 6 * m ** 3) + (m + 1) ** 3
        elif name == "ducttet":
            self.deck, self.zirf_unknowns = zirf_decks.duct_tet_deck(self.n)
            m = self.n
            self.script = freefem_scripts.duct_script(m)
            self.zirf_error = lambda folder: duct_error_zirf_vertices(folder, self.n)
            self.freefem_error = duct_error_freefem
            self.freefem_unknowns = 3 * ((m + 1) ** 3 + 6 * m ** 3) + (m + 1) ** 3
        else:
            sys.exit("unknown case %s" % text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("cases", nargs="*", default=DEFAULT_CASES)
    ap.add_argument("--zirf", default="build/zirf")
    ap.add_argument("--freefem", default="FreeFem++-nw")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--core", type=int, default=os.cpu_count() - 1)
    ap.add_argument("--keep", metavar="DIR", help="run in DIR/<case> and keep every file")
    args = ap.parse_args()
    zirf = os.path.abspath(args.zirf)
    freefem_env = {}
    if "FF_LOADPATH" not in os.environ and os.path.isdir(FREEFEM_PLUGINS):
        freefem_env["FF_LOADPATH"] = FREEFEM_PLUGINS

    header = ("%-7s %4s %8s %8s | %8s %8s %6s | %7s %7s %6s | %7s %7s %6s | %9s %9s %6s | %6s"
              % ("case", "n", "unknowns", "FreeFEM", "zirf s", "FF s", "ratio", "zirf/it",
                 "FF/it", "ratio", "zirf MB", "FF MB", "ratio", "zirf err", "FF err", "ratio",
                 "solves"))
    print("medians of %d runs each on core %d, one BLAS thread" % (args.repeat, args.core))
    print(header)
    for text in args.cases:
        case = Case(text)
        root = os.path.join(args.keep, text.replace(":", "_")) if args.keep else \
            tempfile.mkdtemp(prefix="peer_%s_" % text.replace(":", "_"))
        zdir, fdir = os.path.join(root, "zirf"), os.path.join(root, "freefem")
        for d in (zdir, fdir):
            os.makedirs(d, exist_ok=True)
        with open(os.path.join(zdir, "zirf.dat"), "w") as f:
            f.write(case.deck)
        with open(os.path.join(fdir, "case.edp"), "w") as f:
            f.write(case.script)
        zruns, fruns = [], []
        for _ in range(args.repeat):
            clear(zdir, "zirf.dat")
            zruns.append(run([zirf], zdir, args.core, "\n\n\n", "console.txt"))
            clear(fdir, "case.edp")
            fruns.append(run([args.freefem, "-nw", "-v", "0", "case.edp"], fdir, args.core, "",
                             "console.txt", freefem_env))
        zsolves = zirf_iterations(zdir)
        fsolves, rows = freefem_result(fdir)
        zerr, ferr = case.zirf_error(zdir), case.freefem_error(rows)
        zt, ft = (statistics.median(r[0] for r in runs) for runs in (zruns, fruns))
        zm, fm = (statistics.median(r[2] for r in runs) for runs in (zruns, fruns))
        zit, fit = zt / zsolves, ft / fsolves
        print("%-7s %4d %8d %8d | %8.2f %8.2f %6.2f | %7.2f %7.2f %6.2f | %7.0f %7.0f %6.2f | "
              "%9.2e %9.2e %6.2f | %2d %2d"
              % (case.name, case.n, case.zirf_unknowns, case.freefem_unknowns, zt, ft, zt / ft,
                 zit, fit, zit / fit, zm, fm, zm / fm, zerr, ferr, zerr / ferr, zsolves, fsolves))
        sys.stdout.flush()
        if not args.keep:
            shutil.rmtree(root)


if __name__ == "__main__":
    main()
