#!/usr/bin/python3
"""zirf-mpi on the bench ducts: time and peak memory per process.

Cases (NAME:SIZE) are those of bench/peer: duct8:n, duct9:n (n x n x n
hexahedra of 8 or 9 nodes) and ducttet:n (5-function tetrahedra), each from
the Stokes flow to Newton convergence at 1e-6 on the sparse solver.

Configurations (--configs, in this order by default):
  seq     zirf, one BLAS thread (the sequential program, the reference)
  mpi1    zirf-mpi under mpirun -np 1, one BLAS thread
  mpi2    zirf-mpi under mpirun -np 2, one BLAS thread a process
  mpi4    zirf-mpi under mpirun -np 4, one BLAS thread a process
  seqT4   zirf, 4 BLAS threads in its one process
  ooc     zirf, one BLAS thread, its factors out of core (ZIRF_OUT_OF_CORE)

Every process runs under /usr/bin/time, which gives its peak resident
memory; the console's lines are stamped as they come, which gives the time
of the analyses ("Starting analysis..." to "Starting factorization...") and
of the factorisations with their solutions ("Starting factorization..." to
"Killing solver..."). Each run's velocities are compared with those of the
first configuration (the largest difference over the largest velocity), and
the load average is read before and after each run. --lock FILE runs each run
under flock(1) on FILE, so that large runs of several users never meet.

    bench/mpi/mpi_bench.py --zirf build/zirf --zirf-mpi build/zirf-mpi duct8:24
    bench/mpi/mpi_bench.py --lock /work/bigrun.lock duct8:32 duct9:32 ducttet:24
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import meshio
import numpy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peer"))
import zirf_decks  # noqa: E402

CONFIGS = {
    # name: (processes under mpirun or 0 for the sequential program, BLAS threads, out of core)
    "seq": (0, 1, False),
    "mpi1": (1, 1, False),
    "mpi2": (2, 1, False),
    "mpi4": (4, 1, False),
    "seqT4": (0, 4, False),
    "ooc": (0, 1, True),
}


def deck_of(case):
    name, size = case.split(":")
    n = int(size)
    if name in ("duct8", "duct9"):
        return zirf_decks.duct_deck(n, 8 if name == "duct8" else 9)
    if name == "ducttet":
        return zirf_decks.duct_tet_deck(n)
    sys.exit("unknown case %s" % case)


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def command_of(config, args, folder):
    processes, threads, _ = CONFIGS[config]
    timed = ["/usr/bin/time", "-f", "%e %M", "-o"]
    if processes == 0:
        return timed + [os.path.join(folder, "peak.0"), args.zirf]
    # Each rank under its own /usr/bin/time, its file named by its rank.
    rank_cmd = 'exec /usr/bin/time -f "%%e %%M" -o peak.$OMPI_COMM_WORLD_RANK %s' % args.zirf_mpi
    return ["mpirun", "-np", str(processes), "--bind-to", "none",
            "-x", "OPENBLAS_NUM_THREADS=%d" % threads, "-x", "OMP_NUM_THREADS=%d" % threads,
            "sh", "-c", rank_cmd]


def phases(stamped):
    """Seconds of the analyses and of the factorisations (with their
    solutions), and the count of factorisations, from the stamped console."""
    analysis = factor = 0.0
    count = 0
    started = None
    for t, line in stamped:
        text = line.strip()
        if started is not None and text in ("Starting factorization...", "Killing solver..."):
            kind, t0 = started
            if kind == "analysis":
                analysis += t - t0
            else:
                factor += t - t0
            started = None
        if text == "Starting analysis...":
            started = ("analysis", t)
        elif text == "Starting factorization...":
            started = ("factor", t)
            count += 1
    return analysis, factor, count


def velocities(folder):
    files = sorted(glob.glob(os.path.join(folder, "ZIRF*.vtk")))
    return meshio.read(files[-1]).point_data["Velocities"] if files else None


def run_one(case, config, args, root, deck):
    folder = os.path.join(root, case.replace(":", "_") + "_" + config)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "zirf.dat"), "w") as f:
        f.write(deck)
    processes, threads, out_of_core = CONFIGS[config]
    env = dict(os.environ, OPENBLAS_NUM_THREADS=str(threads), OMP_NUM_THREADS=str(threads),
               OMPI_ALLOW_RUN_AS_ROOT="1", OMPI_ALLOW_RUN_AS_ROOT_CONFIRM="1")
    env.pop("ZIRF_OUT_OF_CORE", None)
    factors = None
    if out_of_core:
        factors = os.path.join(folder, "factors")
        os.makedirs(factors)
        env["ZIRF_OUT_OF_CORE"] = factors
    command = command_of(config, args, folder)
    if args.lock:
        command = ["flock", args.lock] + command
    if args.limit_kb:
        command = ["sh", "-c", 'ulimit -v %d && exec "$@"' % args.limit_kb, "sh"] + command
    stamped = []
    before = load()
    start = time.monotonic()
    # The console on a terminal, as mpirun gives its processes: the program
    # writes each line as it comes, and the line's time is that of its work.
    master, slave = os.openpty()
    child = subprocess.Popen(command, cwd=folder, env=env, stdin=subprocess.PIPE, stdout=slave,
                             stderr=slave)
    os.close(slave)
    child.stdin.write(b"\n\n\n")
    child.stdin.close()
    first = None
    pending = b""
    with open(os.path.join(folder, "console.txt"), "wb") as console:
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # the terminal closes with the last process
                break
            if not chunk:
                break
            now = time.monotonic()
            if first is None:
                first = now  # the run starts once the lock is held
            pending += chunk.replace(b"\r\n", b"\n")
            *lines, pending = pending.split(b"\n")
            for line in lines:
                console.write(line + b"\n")
                stamped.append((now, line.decode(errors="replace")))
    os.close(master)
    status = child.wait()
    wall = time.monotonic() - (first if first is not None else start)
    after = load()
    peaks = []
    for name in sorted(glob.glob(os.path.join(folder, "peak.*")),
                       key=lambda n: int(n.rsplit(".", 1)[1])):
        with open(name) as f:
            fields = f.read().split()
        peaks.append(float(fields[-1]) / 1024.0)
    analysis, factor, count = phases(stamped)
    text = "".join(line for _, line in stamped)
    iterations = [int(m) for m in re.findall(r"ITERATION =\s+(\d+)", text)]
    left = len(os.listdir(factors)) if factors else 0
    return {"folder": folder, "status": status, "wall": wall, "analysis": analysis,
            "factor": factor, "factorisations": count, "peaks": peaks,
            "iterations": max(iterations) if iterations else 0, "load": (before, after),
            "velocities": velocities(folder) if status == 0 else None, "factor_files_left": left}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("cases", nargs="*", default=["duct8:32", "duct9:32", "ducttet:24"])
    ap.add_argument("--configs", default="seq,mpi1,mpi2,mpi4,seqT4")
    ap.add_argument("--zirf", default="build/zirf")
    ap.add_argument("--zirf-mpi", default="build/zirf-mpi")
    ap.add_argument("--lock", metavar="FILE", help="run each run under flock FILE")
    ap.add_argument("--limit-kb", type=int, help="ulimit -v of every process, KB")
    ap.add_argument("--keep", metavar="DIR", help="run in DIR and keep every file")
    args = ap.parse_args()
    args.zirf = os.path.abspath(args.zirf)
    args.zirf_mpi = os.path.abspath(args.zirf_mpi)
    root = os.path.abspath(args.keep) if args.keep else tempfile.mkdtemp(prefix="mpi_bench_")
    configs = args.configs.split(",")
    print("| case | unknowns | run | status | wall s | analyses s | factorisations s (count) | "
          "largest process MB | first / largest other MB | sum MB | iterations | "
          "velocity difference | load before / after |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for case in args.cases:
        deck, unknowns = deck_of(case)
        reference = None
        for config in configs:
            r = run_one(case, config, args, root, deck)
            diff = "-"
            if r["velocities"] is not None:
                if reference is None:
                    reference = r["velocities"]
                    diff = "reference"
                else:
                    diff = "%.1e" % (numpy.abs(r["velocities"] - reference).max() /
                                     numpy.abs(reference).max())
            note = " (%d factor files left)" % r["factor_files_left"] if r["factor_files_left"] else ""
            peaks = r["peaks"] or [0.0]
            others = "%.0f / %.0f" % (peaks[0], max(peaks[1:])) if len(peaks) > 1 else "-"
            print("| %s | %d | %s | %d%s | %.1f | %.1f | %.1f (%d) | %.0f | %s | %.0f | %d | %s | "
                  "%.1f / %.1f |" % (case, unknowns, config, r["status"], note, r["wall"],
                                     r["analysis"], r["factor"], r["factorisations"], max(peaks),
                                     others, sum(peaks), r["iterations"], diff, r["load"][0],
                                     r["load"][1]), flush=True)
            if not args.keep and r["status"] == 0:
                shutil.rmtree(r["folder"], ignore_errors=True)
    if not args.keep:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
