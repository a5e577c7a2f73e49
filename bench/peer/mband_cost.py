"""What the pressures numbered last (MBAND 1) cost planar mixed-form decks.

Each deck is run twice, one run at a time: node by node (MBAND 0) and with
the pressure equations after all others (MBAND 1). The nodes are numbered in
lines across the short side of the rectangle, the first line inside the first
wall before that wall, so that node by node every pressure comes after
velocities it couples to. Prints the wall time, the iterations, the largest
difference of the two runs' velocities and the skyline length of each.

    python3 bench/peer/mband_cost.py build/zirf [case ...]

Cases: cavity32 (lid-driven, Re 1000, 32 x 32, the lid raised over four steady steps),
convection16 and convection24
(differentially heated square, Ra 1e5, Pr 0.71), step (backward-facing step,
120 x 16, Re 100).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from deck_fields import i5, i10, quad9_cards, real10  # noqa: E402


def rectangle_deck(heading, nx, ny, lx, ly, mband, mu, codes_of, values_of, heat=None, maxit=30,
                   epstr=1.0e-6, steps=1):
    """nx x ny 9-node rows on [0, lx] x [0, ly]. codes_of(x, y) -> codes of u, v, T (0 free);
    values_of(x, y) -> [(kind, value)] of the held non-zero values, raised from 0 over the
    steady steps. heat: (conductivity, specific heat, gy, beta, teta0) or None for flow only."""
    px, py = 2 * nx + 1, 2 * ny + 1
    along_x = nx >= ny  # lines of nodes across the short side
    lines_count = px if along_x else py
    order = [1, 0] + list(range(2, lines_count))
    rank = {k: r for r, k in enumerate(order)}
    across = py if along_x else px

    def node(i, j):
        return 1 + (j + across * rank[i] if along_x else i + across * rank[j])

    places = sorted(((node(i, j), i, j) for i in range(px) for j in range(py)))
    cards, prescribed = [], []
    for n, i, j in places:
        x, y = lx * i / (px - 1), ly * j / (py - 1)
        u, v, t = codes_of(x, y)
        p = int(i % 2 == 1 or j % 2 == 1)  # pressures at element corners only
        cards.append("%d %d %d 1 %d %d %.17G %.17G 0.0" % (n, u, v, p, t if heat else 1, x, y))
        prescribed += [(n, k, val) for k, val in values_of(x, y) if val != 0.0]
    elements = quad9_cards(node, [(2 * ex, 2 * ey) for ex in range(nx) for ey in range(ny)])
    indfl = 0 if heat else 1
    out = ["C  " + heading, heading, "    2"]
    out.append(i10(len(cards)) + "".join(i5(v) for v in (1, 1, 1, 1, 1, indfl, 0)) + i5(0) * 7 +
               i5(1))
    out.append(i5(1) + i5(0) + i5(0) + i5(maxit) + real10(0.0) + real10(epstr) + i5(1) +
               i5(mband) + i5(0) + i5(0) + i5(0) + real10(0.0))
    out += [i5(1) + i5(0), i5(steps) + real10(1.0)]
    out += cards
    out += [i5(2) + i10(nx * ny) + i5(0) + i5(0) + i5(0), i5(1) + i5(0) + i5(9) + real10(0.0)]
    out += elements
    out.append(real10(1.0) + i5(0) + real10(0.0) + real10(0.0))
    gy, beta, teta0 = 0.0, 0.0, 0.0
    if heat:
        conduc, spech, gy, beta, teta0 = heat
        out += [real10(conduc), real10(spech)]
    out.append(real10(0.0) + real10(gy) + real10(0.0) + real10(mu) + real10(beta) +
               real10(teta0))
    out.append(i5(len(prescribed)) + i10(0) + i5(0))
    out += ["%d %d 1 %.17G" % p for p in prescribed]
    out.append(real10(0.0) * 5)
    ramp = [(0.0, 1.0), (1000.0, 1.0)] if steps == 1 else [(0.0, 0.0), (float(steps), 1.0)]
    out += [i5(1) + i5(2), i5(1) + i5(2)] + [real10(t) + real10(f) for t, f in ramp]
    out.append("STOP")
    return "\n".join(out) + "\n"


def on(a, b):
    return abs(a - b) < 1e-9


def cavity(n, re, mband):
    def codes(x, y):
        wall = int(on(x, 0) or on(x, 1) or on(y, 0) or on(y, 1))
        return wall, wall, 1

    def values(x, y):
        return [(1, 1.0)] if on(y, 1) and not on(x, 0) and not on(x, 1) else []

    # No boundary is open: one pressure holds the level. The lid is raised over four steps.
    deck = rectangle_deck("lid-driven cavity Re %g" % re, n, n, 1.0, 1.0, mband, 1.0 / re, codes,
                          values, steps=4)
    return hold_corner_pressure(deck)


def convection(n, ra, mband):
    pr, alpha = 0.71, 1.0
    nu = pr * alpha

    def codes(x, y):
        wall = int(on(x, 0) or on(x, 1) or on(y, 0) or on(y, 1))
        return wall, wall, int(on(x, 0) or on(x, 1))

    def values(x, y):
        return [(5, 1.0)] if on(x, 0) else []

    deck = rectangle_deck("natural convection Ra %g" % ra, n, n, 1.0, 1.0, mband, nu, codes, values,
                          heat=(alpha, 1.0, -ra * nu * alpha, 1.0, 0.5))
    return hold_corner_pressure(deck)


def step(mband, nx=120, ny=16, length=15.0, re=100.0):
    """Height 1, the inflow through its upper half (mean velocity 1), the step the lower half of
    the inlet; the outlet open. Re on the inlet height 0.5."""
    def codes(x, y):
        held = int(on(y, 0) or on(y, 1) or on(x, 0))
        return held, held, 1

    def values(x, y):
        if on(x, 0) and y > 0.5 and not on(y, 1):
            s = (y - 0.5) / 0.5
            return [(1, 6.0 * s * (1.0 - s))]
        return []

    return rectangle_deck("backward-facing step Re %g" % re, nx, ny, length, 1.0, mband,
                          0.5 / re, codes, values)


def hold_corner_pressure(deck):
    """The pressure of the node at (0, 0) held (a closed box)."""
    lines = deck.split("\n")
    for k, line in enumerate(lines):
        f = line.split()
        if len(f) == 9 and f[6] == "0" and f[7] == "0":
            f[4] = "1"
            lines[k] = " ".join(f)
            break
    return "\n".join(lines)


CASES = {
    "cavity32": lambda m: cavity(32, 1000.0, m),
    "convection16": lambda m: convection(16, 1.0e5, m),
    "convection24": lambda m: convection(24, 1.0e5, m),
    "step": step,
}


def velocities(folder):
    last = sorted(f for f in os.listdir(folder) if f.startswith("ZIRF") and f.endswith(".vtk"))[-1]
    text = open(os.path.join(folder, last)).read()
    at = text.find("Velocities")
    start = text.find("\n", at) + 1
    values = []
    for line in text[start:].split("\n"):
        try:
            values += [float(v) for v in line.split()]
        except ValueError:
            break
    return values


def run(zirf, deck):
    folder = tempfile.mkdtemp(prefix="mband_cost_")
    with open(os.path.join(folder, "zirf.dat"), "w") as f:
        f.write(deck)
    start = time.time()
    r = subprocess.run([zirf], input="\n\n\n", cwd=folder, capture_output=True, text=True)
    seconds = time.time() - start
    listing = open(os.path.join(folder, "zirf.lst")).read()
    iterations = len(re.findall(r"^ *ITER=", r.stdout, re.M))
    lengths = re.findall(r"MODEL HAS (\d+) TERMS; NODE BY NODE \(MBAND 0\) IT WOULD HAVE (\d+)",
                         r.stdout)
    return r.returncode, seconds, iterations, folder, lengths, listing


def main():
    zirf = os.path.abspath(sys.argv[1])
    for name in sys.argv[2:] or list(CASES):
        results = {}
        for mband in (0, 1):
            status, seconds, iterations, folder, lengths, _ = run(zirf, CASES[name](mband))
            results[mband] = (status, seconds, iterations, folder)
            print("%-13s MBAND %d: status %d, %7.1f s, %3d iterations%s" %
                  (name, mband, status, seconds, iterations,
                   ", noted skylines %s (MBAND 1) and %s (MBAND 0)" % lengths[0] if lengths else ""),
                  flush=True)
        if results[0][0] == 0 and results[1][0] == 0:
            a, b = velocities(results[0][3]), velocities(results[1][3])
            print("%-13s largest velocity difference %.3g of the largest speed %.3g" %
                  (name, max(abs(p - q) for p, q in zip(a, b)), max(abs(p) for p in a)),
                  flush=True)
        for result in results.values():
            shutil.rmtree(result[3])


if __name__ == "__main__":
    main()
