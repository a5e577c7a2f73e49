#!/usr/bin/python3
"""zirf's sparse path under several settings of its environment, side by side.

Cases (NAME:SIZE) are those of peer_bench.py (duct8, duct9, ducttet) and
lidcube:n, the tetrahedral lid-driven cube of bench/lid_cube. Every setting
(--setting NAME:VAR=VALUE,VAR=VALUE, for instance the BLAS threads
OPENBLAS_NUM_THREADS) runs --repeat times, the settings taking turns so that
each sees the same load, on the processors --cpus names. Printed per setting:
the medians of the whole run, the run per linear solve and the peak resident
memory, the solves, the analyses and factorisations, and the largest
difference of its result files from those of the first setting over their
largest value (the settings must leave the Newton iterations and the results
as they are). A setting's PROGRAM=path runs another build of zirf.

    bench/peer/solver_options.py --cpus 4-7 duct8:24 \\
        --setting one:OPENBLAS_NUM_THREADS=1 --setting four:OPENBLAS_NUM_THREADS=4
"""
import argparse
import os
import re
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lid_cube"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import lid_cube  # noqa: E402
import zirf_decks  # noqa: E402
from peer_bench import run, clear, zirf_iterations  # noqa: E402

NUMBER = re.compile(r"^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$")


def case_deck(text):
    name, size = text.split(":")
    n = int(size)
    if name in ("duct8", "duct9"):
        return zirf_decks.duct_deck(n, 8 if name == "duct8" else 9)[0]
    if name == "ducttet":
        return zirf_decks.duct_tet_deck(n)[0]
    if name == "lidcube":
        return lid_cube.deck(lid_cube.tet_mesh(n), "tet", n, 10, 1.0e-6)
    sys.exit("unknown case %s" % text)


def setting(text):
    name, _, assignments = text.partition(":")
    env = dict(a.split("=", 1) for a in assignments.split(",") if a)
    return name, env


def result_numbers(folder):
    """The numbers of every result file (the VTK files), in order."""
    numbers = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(".vtk"):
            with open(os.path.join(folder, name), errors="replace") as f:
                numbers += [float(t) for t in f.read().split() if NUMBER.match(t)]
    return numbers


def largest_gap(a, b):
    if len(a) != len(b):
        return float("inf")
    big = max((abs(x) for x in a), default=0.0)
    return max((abs(x - y) for x, y in zip(a, b)), default=0.0) / big if big else 0.0


def tally(folder):
    with open(os.path.join(folder, "console.txt"), errors="replace") as f:
        m = re.search(r"MADE (\d+) ANALYS\w+ AND (\d+) FACTORISATION", f.read())
    return "%s/%s" % m.groups() if m else "-"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("cases", nargs="+")
    ap.add_argument("--setting", action="append", required=True, metavar="NAME:VAR=VALUE,...")
    ap.add_argument("--zirf", default="build/zirf")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--cpus", default="0-%d" % (os.cpu_count() - 1), help="taskset's list")
    ap.add_argument("--keep", metavar="DIR", help="run in DIR/<case>/<setting>, keep the files")
    args = ap.parse_args()
    zirf = os.path.abspath(args.zirf)
    settings = [setting(s) for s in args.setting]
    for text in args.cases:
        deck = case_deck(text)
        root = os.path.join(args.keep, text.replace(":", "_")) if args.keep else \
            tempfile.mkdtemp(prefix="options_%s_" % text.replace(":", "_"))
        runs = {name: [] for name, _ in settings}
        load = [os.getloadavg()[0]]
        for _ in range(args.repeat):
            for name, env in settings:
                folder = os.path.join(root, name)
                os.makedirs(folder, exist_ok=True)
                with open(os.path.join(folder, "zirf.dat"), "w") as f:
                    f.write(deck)
                clear(folder, "zirf.dat")
                env = dict(env)
                program = os.path.abspath(env.pop("PROGRAM", zirf))
                runs[name].append(run([program], folder, args.cpus, "\n\n\n", "console.txt",
                                      dict({"OPENBLAS_NUM_THREADS": "1"}, **env)))
            load.append(os.getloadavg()[0])
        print("%s: medians of %d runs on processors %s, load %.1f to %.1f"
              % (text, args.repeat, args.cpus, min(load), max(load)))
        print("%-14s %8s %8s %8s %6s %8s %9s" % ("setting", "s", "s/solve", "MB", "solves",
                                                 "an/fact", "gap"))
        first = None
        for name, _ in settings:
            folder = os.path.join(root, name)
            numbers = result_numbers(folder)
            first = numbers if first is None else first
            solves = zirf_iterations(folder)
            wall = statistics.median(r[0] for r in runs[name])
            print("%-14s %8.2f %8.2f %8.0f %6d %8s %9.1e"
                  % (name, wall, wall / solves, statistics.median(r[2] for r in runs[name]),
                     solves, tally(folder), largest_gap(first, numbers)))
        sys.stdout.flush()
        if not args.keep:
            shutil.rmtree(root)


if __name__ == "__main__":
    main()
