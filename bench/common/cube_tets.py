"""The unit cube cut into tetrahedra for the benchmark decks of 5-function
tetrahedra: every cell of the n x n x n grid in six, one per path from its
lowest corner to its highest along the three axes."""

PATHS = ((0, 1, 2), (0, 2, 1), (1, 0, 2), (1, 2, 0), (2, 0, 1), (2, 1, 0))


def cube_tets(n, add_vertex, add_bubble):
    """Rows of the 5-function tetrahedra of the unit cube in n x n x n cells:
    four vertices in positive orientation and the bubble node. Nodes are
    numbered as they come: a layer of vertices, then the bubble nodes of the
    cells below it, so that a cell's bubbles follow its vertices.
    add_vertex(i, j, k) and add_bubble((x, y, z)) give the new node's number."""
    h = 1.0 / n
    vertex = {}
    rows = []

    def layer(k):
        for j in range(n + 1):
            for i in range(n + 1):
                vertex[(i, j, k)] = add_vertex(i, j, k)

    layer(0)
    for k in range(n):
        layer(k + 1)
        for j in range(n):
            for i in range(n):
                for path in PATHS:
                    c = [i, j, k]
                    corners = [tuple(c)]
                    for axis in path:
                        c[axis] += 1
                        corners.append(tuple(c))
                    p = [[h * v for v in q] for q in corners]
                    e = [[p[a][b] - p[0][b] for b in range(3)] for a in range(1, 4)]
                    det = (e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1])
                           - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0])
                           + e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]))
                    if det < 0:
                        corners[2], corners[3] = corners[3], corners[2]
                    centre = tuple(sum(q[a] for q in p) / 4.0 for a in range(3))
                    rows.append([vertex[q] for q in corners] + [add_bubble(centre)])
    return rows
