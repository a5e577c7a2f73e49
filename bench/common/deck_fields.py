"""Fields of the fixed-width cards of a zirf input file, for the benchmark
scripts that write decks."""


def real10(v):
    """A real in a 10-column field with a decimal point (as the cards want)."""
    for digits in range(7, 0, -1):
        s = "%.*G" % (digits, v)
        if "." not in s:
            e = s.find("E")
            s = s + "." if e < 0 else s[:e] + "." + s[e:]
        if len(s) <= 10:
            return s.rjust(10)
    return "        0."


def i5(v):
    return "%5d" % v


def i10(v):
    return "%10d" % v


def quad9_cards(node, cells):
    """The two element cards of each 9-node quadrilateral, one per cell in the
    order given: a cell is the (i, j) of its lower left corner in the grid of
    nodes, and node(i, j) is the number of the node there."""
    cards = []
    for i, j in cells:
        e = [node(i + 2, j + 2), node(i, j + 2), node(i, j), node(i + 2, j),
             node(i + 1, j + 2), node(i, j + 1), node(i + 1, j), node(i + 2, j + 1),
             node(i + 1, j + 1)]
        cards.append(i10(len(cards) // 2 + 1) + "".join(i10(v) for v in e[:5]))
        cards.append("".join(i5(v) for v in e[4:]))
    return cards


def sparse_group_deck(comment, heading, nodes, elements, indfl, ipenal, penalt, maxit, epstr,
                      steps=1):
    """The cards of a 3D deck of one element group on the sparse solver, up to
    the element cards: the comment and heading, the basic data (NPRINT 1,
    INDVTK 1), METOD 1 with ISPARS 1, one period of STEPS steps of 1, the node
    cards of NODES ((x, codes, ...) each) and the group of ELEMENTS (domain
    word 1) with the penalty factor PENALT."""
    lines = ["C  " + comment, heading, "    2"]
    # NP NGET NMATT NSTAC NPER NPRINT INDFL IPENAL, seven zeros, INDVTK
    lines.append(i10(len(nodes)) + "".join(i5(v) for v in
                 (1, 1, 1, 1, 1, indfl, ipenal, 0, 0, 0, 0, 0, 0, 0, 1)))
    # METOD 1, MBAND 0, IKEEPK 0, ISYMSK 0, ISPARS 1
    lines.append(i5(1) + i5(0) + i5(0) + i5(maxit) + real10(0.0) + real10(epstr)
                 + i5(1) + i5(0) + i5(0) + i5(0) + i5(1) + real10(0.0))
    lines.append(i5(1) + i5(0))
    lines.append(i5(steps) + real10(1.0))
    for number, node in enumerate(nodes, 1):
        x, codes = node[0], node[1]
        lines.append("%d %s %.15g %.15g %.15g" % (number, " ".join(map(str, codes)), *x))
    lines.append(i5(3) + i10(len(elements)) + i5(0) + "    0    0")
    lines.append("    1" + i5(1) + i5(len(elements[0])) + real10(penalt))
    for number, row in enumerate(elements, 1):
        lines.append(i10(number) + "".join(i10(v) for v in row) + i10(1))
    return lines
