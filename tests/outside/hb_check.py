# Reads a Harwell-Boeing file by the fixed columns its header names (pointers
# I5, rows I4, values and right-hand side D12.6) into a scipy CSC matrix and
# compares it with the dense matrix and right-hand side of the other two files
# (one row of numbers per line) to six digits (half a unit of the sixth digit of a mantissa below 1). Prints OK or what differs.
import sys
import numpy as np
import scipy.sparse


def fields(lines, width, count):
    out = []
    for line in lines:
        line = line.rstrip("\n")
        out += [line[i:i + width] for i in range(0, len(line), width)]
    assert len(out) == count, (len(out), count)
    return out


def real(text):
    return float(text.replace("D", "E"))


hb, dense_file, rhs_file = sys.argv[1:4]
with open(hb) as f:
    lines = f.readlines()
totcrd, ptrcrd, indcrd, valcrd, rhscrd = (int(lines[1][i:i + 14]) for i in range(0, 70, 14))
assert lines[2][:3] == "rua" and lines[2][3:14] == " " * 11
nrow, ncol, nnz = (int(lines[2][14 + i:28 + i]) for i in range(0, 42, 14))
assert lines[3][:16].strip() == "(16I5)" and lines[3][16:32].strip() == "(20I4)"
assert lines[3][32:52].strip() == "(6D12.6)" and lines[3][52:72].strip() == "(6D12.6)"
assert lines[4][0] == "F" and int(lines[4][14:28]) == 1 and int(lines[4][28:42]) == 0
assert totcrd == ptrcrd + indcrd + valcrd + rhscrd and len(lines) == 5 + totcrd
at = 5
ptr = [int(t) for t in fields(lines[at:at + ptrcrd], 5, ncol + 1)]
at += ptrcrd
rows = [int(t) for t in fields(lines[at:at + indcrd], 4, nnz)]
at += indcrd
vals = [real(t) for t in fields(lines[at:at + valcrd], 12, nnz)]
at += valcrd
rhs = [real(t) for t in fields(lines[at:at + rhscrd], 12, nrow)]

m = scipy.sparse.csc_matrix((vals, np.array(rows) - 1, np.array(ptr) - 1), shape=(nrow, ncol)).toarray()
dense = np.loadtxt(dense_file, ndmin=2).reshape(nrow, ncol)
expect_rhs = np.loadtxt(rhs_file, ndmin=1)
bad = np.abs(m - dense) > 5e-6 * np.abs(dense)
if bad.any():
    print("matrix differs at", np.argwhere(bad).tolist())
elif np.any(np.abs(np.array(rhs) - expect_rhs) > 5e-6 * np.abs(expect_rhs)):
    print("right-hand side differs")
else:
    print("OK")
