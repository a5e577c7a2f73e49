"""The zirf decks of the peer benchmark.

Cavity: the unit square, lid y = 1 sliding at speed 1 (its corners belong to
the side walls), density 1, viscosity 0.01 (Re 100), steady, n x n 9-node
quadrilaterals in the mixed form on the skyline solver. The nodes are
numbered row by row, the first row inside the bottom wall before the wall:
node by node (MBAND 0), every pressure then comes after velocities it
couples to, and the skyline stays two rows of nodes wide.

Duct: the unit cube as a length of square duct along z, walls x, y = 0 and 1
at rest, fully developed flow prescribed on the inlet z = 0, the outlet
z = 1 open; density 1, viscosity 0.1, pressure gradient 1 (largest velocity
0.74, Re 7), steady, n x n x n hexahedra on the sparse solver: 8-node
bricks in the penalty form, or 9-node bricks (a pressure node at each
centre) in the mixed form, or 5-function tetrahedra (linear velocity and
pressure with a volume bubble), six per cell, in the mixed form.
"""
import os
import sys

import numpy

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from cube_tets import cube_tets  # noqa: E402
from deck_fields import i5, i10, quad9_cards, real10  # noqa: E402
from reference import duct_velocity  # noqa: E402

CAVITY_MU = 0.01
DUCT_MU = 0.1
DUCT_G = 1.0


def node_card(number, codes, x):
    return "%d %s %.17G %.17G %.17G" % (number, " ".join(map(str, codes)), *x)


def deck(heading, nodes, group_cards, elements, mu, prescribed, ipenal, ispars, maxit, epstr):
    """The deck and its number of equations. nodes: (x, codes); elements:
    card lines; prescribed: (node, kind, value)."""
    lines = ["C  " + heading, heading, "    2"]
    # NP NGET NMATT NSTAC NPER NPRINT INDFL IPENAL, seven zeros, INDVTK
    lines.append(i10(len(nodes)) + "".join(i5(v) for v in (1, 1, 1, 1, 1, 1, ipenal)) +
                 i5(0) * 7 + i5(1))
    # IALFA INDSC IFORM MAXIT EPSTA EPSTR METOD 1, MBAND 0, IKEEPK 0, ISYMSK 0, ISPARS
    lines.append(i5(1) + i5(0) + i5(0) + i5(maxit) + real10(0.0) + real10(epstr) + i5(1) + i5(0) +
                 i5(0) + i5(0) + i5(ispars) + real10(0.0))
    lines.append(i5(1) + i5(0))
    lines.append(i5(1) + real10(1.0))
    lines += [node_card(k, codes, x) for k, (x, codes) in enumerate(nodes, 1)]
    lines += group_cards
    lines += elements
    lines.append(real10(1.0) + i5(0) + real10(0.0) + real10(0.0))  # density
    lines.append(real10(0.0) * 3 + real10(mu) + real10(0.0) * 2)  # gravity, viscosity
    lines.append(i5(len(prescribed)) + i10(0) + i5(0))
    lines += ["%d %d 1 %.17G" % p for p in prescribed]
    lines.append(real10(0.0) * 5)
    lines += [i5(1) + i5(2), i5(1) + i5(2), real10(0.0) + real10(1.0), real10(1000.0) + real10(1.0)]
    lines.append("STOP")
    kinds = 3 if ipenal else 4  # the penalty form holds every pressure
    equations = sum(codes[:kinds].count(0) for _, codes in nodes)
    return "\n".join(lines) + "\n", equations


def cavity_deck(n, maxit=20, epstr=1.0e-6):
    px = 2 * n + 1
    order = [1, 0] + list(range(2, px))  # the rows of nodes in numbering order
    rank = {j: r for r, j in enumerate(order)}

    def node(i, j):
        return 1 + i + px * rank[j]

    nodes, prescribed = [], []
    for j in order:
        for i in range(px):
            wall = i in (0, px - 1) or j in (0, px - 1)
            # Pressures at element corners only, the level held at (0, 0).
            held = i % 2 == 1 or j % 2 == 1 or (i, j) == (0, 0)
            nodes.append(((i / (px - 1), j / (px - 1), 0.0), [int(wall), int(wall), 1, int(held), 0]))
            if j == px - 1 and 0 < i < px - 1:
                prescribed.append((node(i, j), 1, 1.0))
    elements = quad9_cards(node, [(2 * ex, 2 * ey) for ey in range(n) for ex in range(n)])
    group = [i5(2) + i10(n * n) + i5(0) + i5(0) + i5(0), i5(1) + i5(0) + i5(9) + real10(0.0)]
    return deck("lid-driven cavity %d x %d, 9-node quadrilaterals, Re 100" % (n, n), nodes, group,
                elements, CAVITY_MU, prescribed, 0, 0, maxit, epstr)


def duct_deck(n, nodes_per_element, maxit=20, epstr=1.0e-6):
    mixed = nodes_per_element == 9

    def node(i, j, k):
        return 1 + i + (n + 1) * (j + (n + 1) * k)

    h = 1.0 / n
    points = [(i * h, j * h, k * h) for k in range(n + 1) for j in range(n + 1) for i in range(n + 1)]
    inlet_w = duct_velocity([p[0] for p in points[:(n + 1) ** 2]],
                            [p[1] for p in points[:(n + 1) ** 2]], DUCT_G, DUCT_MU)
    nodes, prescribed = [], []
    for number, x in enumerate(points, 1):
        i, j, k = (int(round(c / h)) for c in x)
        wall = i in (0, n) or j in (0, n)
        fixed = int(wall or k == 0)
        # Corners carry no pressure in either form.
        nodes.append((x, [fixed, fixed, fixed, 1, 0]))
        if k == 0 and not wall:
            prescribed.append((number, 3, float(inlet_w[number - 1])))
    # Corners 1-4 on the face z + h counter-clockwise seen from outside, 5-8 below them.
    corners = ((1, 1, 1), (0, 1, 1), (0, 0, 1), (1, 0, 1), (1, 1, 0), (0, 1, 0), (0, 0, 0), (1, 0, 0))
    elements = []
    for k in range(n):
        for j in range(n):
            for i in range(n):
                row = [node(i + a, j + b, k + c) for a, b, c in corners]
                if mixed:  # the centre node, numbered after the grid
                    nodes.append((((i + 0.5) * h, (j + 0.5) * h, (k + 0.5) * h), [1, 1, 1, 0, 1]))
                    row.append(len(nodes))
                elements.append(i10(len(elements) + 1) + "".join(i10(v) for v in row) + i10(1))
    group = [i5(3) + i10(n ** 3) + i5(0) + i5(0) + i5(0),
             i5(1) + i5(0) + i5(nodes_per_element) + real10(0.0 if mixed else 1.0e6)]
    form = "mixed" if mixed else "penalty"
    return deck("square duct %d x %d x %d, %d-node hexahedra, %s form" % (n, n, n, nodes_per_element,
                                                                          form),
                nodes, group, elements, DUCT_MU, prescribed, 0 if mixed else 1, 1, maxit, epstr)


def duct_tet_deck(n, maxit=20, epstr=1.0e-6):
    h = 1.0 / n
    nodes, prescribed, inlet = [], [], []

    def add_vertex(i, j, k):
        wall = i in (0, n) or j in (0, n)
        fixed = int(wall or k == 0)
        nodes.append(((i * h, j * h, k * h), [fixed, fixed, fixed, 0, 0]))
        if k == 0 and not wall:
            inlet.append(len(nodes))
        return len(nodes)

    def add_bubble(centre):
        nodes.append((centre, [0, 0, 0, 1, 0]))
        return len(nodes)

    rows = cube_tets(n, add_vertex, add_bubble)
    w = duct_velocity([nodes[v - 1][0][0] for v in inlet], [nodes[v - 1][0][1] for v in inlet],
                      DUCT_G, DUCT_MU)
    prescribed = [(v, 3, float(wv)) for v, wv in zip(inlet, w)]
    elements = [i10(e) + "".join(i10(v) for v in row) + i10(1) for e, row in enumerate(rows, 1)]
    group = [i5(3) + i10(len(rows)) + i5(0) + i5(0) + i5(0), i5(1) + i5(0) + i5(5) + real10(0.0)]
    return deck("square duct %d x %d x %d, 5-function tetrahedra, mixed form" % (n, n, n), nodes,
                group, elements, DUCT_MU, prescribed, 0, 1, maxit, epstr)


def duct_points(n):
    """The grid nodes of duct_deck(n) in their order (the centres follow them)."""
    h = 1.0 / n
    return numpy.array([(i * h, j * h, k * h) for k in range(n + 1) for j in range(n + 1)
                        for i in range(n + 1)])
