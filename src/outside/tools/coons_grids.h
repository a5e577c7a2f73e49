#pragma once
// Transfinite (Coons) interpolation of logically rectangular node blocks: the
// interior nodes of a block are recomputed from the nodes on its four edges,
// in place in the coordinate array X (x, y, z per node).
//
// A block of M + 1 rows of N + 1 nodes numbered row by row from its first node
// f holds node (r, c) = f + r (N + 1) + c - 1, r = 0..M, c = 1..N + 1. Blocks
// with fewer than two row or column intervals have no interior node.
//
// The spacing rule of a 6 x 6 block (block nodes 1..36) makes the X of nodes
// 2-5 fall linearly from node 1 to zero and the Z of nodes 12, 18, 24, 30 rise
// linearly from zero to node 36; it acts on the block's first 36 nodes
// whatever M and N are.
//
// Every routine takes the node count NP of X and stops with a message, before
// it changes anything, when its layout names a node beyond NP.
namespace zirf {

// One block from node a + 1, components 1..NC.
void COONSBLK(double* X, int NP, int M, int N, int a, int NC);

// One block from node a + 1: spacing rule, then components 1-3.
void COONSSP(double* X, int NP, int M, int N, int a);

// NL + 1 consecutive blocks, block l from node l (M + 1)(N + 1) + 1: spacing
// rule and interpolation of each in turn.
void COONSLAY(double* X, int NP, int M, int N, int NL);

// 51 consecutive 6 x 6 blocks from node 36 l + 1, interpolation only (1836 nodes).
void COONS51(double* X, int NP);

// The block that closes a ring: row 0 is nodes b + 1..b + N and then node
// b - 30, row r >= 1 nodes b + N + 1 + (r - 1)(N + 1)..b + N + r (N + 1).
void COONSWRAP(double* X, int NP, int M, int N, int b);

// The fixed block layout of nodes 1..1523 (ten stages of a 6 x 6 block and a
// 6 x 5 block, an eleventh 6 x 6 block, the ring-closing block from node 696
// and 22 further 6 x 6 blocks), interpolated with P row and Q column intervals.
void BLKLAYOUT(double* X, int NP, int P, int Q);

// A two-dimensional grid of NP nodes in rows of N + 1 (N the column-interval
// count MOTI4 of MOVBND): the first node of every inner row takes the
// stretch of the top row's first node against the reference X0 (no stretch
// when that reference Y is 0), then X and Y of the inner nodes are
// interpolated over the whole grid.
void COLSTRCH(double* X, const double* X0, int NP);

}  // namespace zirf
