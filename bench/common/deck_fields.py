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
