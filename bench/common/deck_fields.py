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
