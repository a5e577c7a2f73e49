"""The reference solutions of the peer benchmark: the lid-driven cavity of
Ghia, Ghia and Shin (1982) at Re 100, and fully developed flow in a square
duct."""
import math

import numpy

# Ghia, Ghia and Shin (1982), Re 100, on their 129 x 129 grid: u on the
# vertical centre line at y = k / 128 and v on the horizontal one at x = k / 128.
GHIA_U = ((125, 0.84123), (124, 0.78871), (123, 0.73722), (122, 0.68717), (109, 0.23151),
          (94, 0.00332), (79, -0.13641), (64, -0.20581), (58, -0.21090), (36, -0.15662),
          (22, -0.10150), (13, -0.06434), (9, -0.04775), (8, -0.04192), (7, -0.03717))
GHIA_V = ((124, -0.05906), (123, -0.07391), (122, -0.08864), (121, -0.10313), (116, -0.16914),
          (110, -0.22445), (103, -0.24533), (64, 0.05454), (30, 0.17527), (29, 0.17507),
          (20, 0.16077), (12, 0.12317), (10, 0.10890), (9, 0.10091), (8, 0.09233))


def ghia_points():
    """(component, x, y, value) of every benchmark value."""
    return [("u", 0.5, k / 128.0, u) for k, u in GHIA_U] + \
           [("v", k / 128.0, 0.5, v) for k, v in GHIA_V]


def ghia_error(velocity_at):
    """Largest distance of velocity_at(component, x, y) from the benchmark."""
    return max(abs(velocity_at(c, x, y) - value) for c, x, y, value in ghia_points())


def duct_velocity(x, y, G, mu, terms=2001):
    """Axial velocity of fully developed flow in the duct [0, 1] x [0, 1]
    under the pressure gradient -G, at the points (x, y) (arrays): the plane
    profile between x = 0 and 1 less the series that brings it to rest on
    y = 0 and 1. Its terms fall as 1 / k^3; with 1000 of them the walls are
    at rest to 1e-10 of the largest velocity."""
    x = numpy.asarray(x, dtype=float)
    a = numpy.abs(numpy.asarray(y, dtype=float) - 0.5)
    w = G * x * (1.0 - x) / (2.0 * mu)
    for k in range(1, terms + 1, 2):
        # cosh(k pi a) / cosh(k pi / 2), without overflow for large k
        ratio = numpy.exp(k * math.pi * (a - 0.5)) * (1.0 + numpy.exp(-2.0 * k * math.pi * a)) \
            / (1.0 + math.exp(-k * math.pi))
        w = w - 4.0 * G / (mu * math.pi ** 3) * numpy.sin(k * math.pi * x) / k ** 3 * ratio
    return w
