#!/usr/bin/python3
"""Writes the deck of plug flow into a square duct on the sparse solver.

Usage:
  scripts/duct_deck.py N FILE [--maxit M]

The unit cube as N x N x N 8-node hexahedra in the penalty form (PENALT
1.0E6), viscosity 1, density 1, steady; the walls x = 0, x = 1, y = 0, y = 1
and the inlet z = 0 hold the fluid, the inlet's inner nodes move at w = 1,
the outlet z = 1 is open. The sparse solver (ISPARS 1) solves the systems; M
iterations at most (default 3). Nodes are numbered with z fastest, then y,
then x, as the program's tests number their boxes. The memory-limit
scenarios of scripts/fault_scenarios.sh run such ducts.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench", "common"))
from deck_fields import i5, i10, real10  # noqa: E402


def deck(n, maxit):
    def node(i, j, k):
        return 1 + k + (n + 1) * (j + (n + 1) * i)

    lines = ["C  plug flow into a duct %d x %d x %d, sparse solver" % (n, n, n),
             "plug flow into a duct", "    2"]
    np_ = (n + 1) ** 3
    # NP NGET NMATT NSTAC NPER NPRINT INDFL IPENAL, seven zeros, INDVTK
    lines.append(i10(np_) + "".join(i5(v) for v in (1, 1, 1, 1, 1, 1, 1)) + i5(0) * 7 + i5(1))
    # IALFA INDSC IFORM MAXIT EPSTA EPSTR METOD MBAND IKEEPK ISYMSK ISPARS
    lines.append(i5(1) + i5(0) + i5(0) + i5(maxit) + real10(0.0) + real10(1.0e-7) + i5(1) + i5(0)
                 + i5(0) + i5(0) + i5(1) + real10(0.0))
    lines += [i5(1) + i5(0), i5(1) + real10(1.0)]
    inlet = []
    for i in range(n + 1):
        for j in range(n + 1):
            for k in range(n + 1):
                held = int(i in (0, n) or j in (0, n) or k == 0)
                lines.append("%d %d %d %d 1 1 %.15g %.15g %.15g"
                             % (node(i, j, k), held, held, held, i / n, j / n, k / n))
                if k == 0 and 0 < i < n and 0 < j < n:
                    inlet.append(node(i, j, k))
    lines.append(i5(3) + i10(n ** 3) + i5(0) * 3)
    lines.append(i5(1) + i5(1) + i5(8) + real10(1.0e6))
    # Corners 1-4 on the face k + 1, 5-8 on the face k, as the element numbers them.
    corners = ((1, 1, 1), (0, 1, 1), (0, 0, 1), (1, 0, 1), (1, 1, 0), (0, 1, 0), (0, 0, 0), (1, 0, 0))
    e = 0
    for i in range(n):
        for j in range(n):
            for k in range(n):
                e += 1
                lines.append(i10(e) + "".join(i10(node(i + a, j + b, k + c)) for a, b, c in corners)
                             + i10(1))
    lines.append(real10(1.0) + i5(0))  # density
    lines.append(real10(0.0) * 3 + real10(1.0) + real10(0.0) * 2)  # gravity, viscosity
    lines.append(i5(len(inlet)) + i10(0) + i5(0))
    lines += ["%d 3 1 1" % v for v in inlet]
    lines.append(real10(0.0) * 5)
    lines += [i5(1) + i5(2), i5(1) + i5(2), real10(0.0) + real10(1.0), real10(1000.0) + real10(1.0)]
    lines.append("STOP")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("n", type=int)
    ap.add_argument("file")
    ap.add_argument("--maxit", type=int, default=3)
    args = ap.parse_args()
    with open(args.file, "w") as f:
        f.write(deck(args.n, args.maxit))


if __name__ == "__main__":
    main()
