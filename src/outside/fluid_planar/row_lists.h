#pragma once
// The tables that go with the row-wise planar matrix (row_matrix.h): its DOF
// table, the per-equation element lists, their size, and a print of a
// nonsymmetric skyline matrix entry by entry. Nothing in the analysis calls
// them.
#include <cstdint>

namespace zirf {

// The family's DOF table of a planar model: ID (11 words per node, cleared)
// gets, node by node, the equations of u (word 1), v (word 2), p (word 3, at
// element corners only) and T (word 4) of every node that an element of NEL
// (rows of N + 1 words) names; prescribed unknowns are numbered as well. NEQ
// receives the count. Node words outside 1 .. NP are not nodes.
void ROWNUM2D(int32_t* ID, const int32_t* NEL, int N, int NP, int NET, int& NEQ);

// LIST (9, NROW): for each equation m of words 1-4 of the nodes of ID (11
// words per node), the count and then the elements naming the node, in
// ascending order, an element once for every node word that names the node.
// Rows 1 .. NROW are cleared first. A ninth element of one equation, or an
// equation outside 1 .. NROW, stops the run with a message naming the node
// and the equation.
void ELLIST2D(int32_t* LIST, int NROW, const int32_t* NEL, const int32_t* ID, int N, int NP,
              int NET);

// ISUM = K x (the counts of rows 1 .. N of LIST); 0 when N <= 0. A sum beyond
// the 4-byte range stops the run with a message.
void LISTSIZE(const int32_t* LIST, int& ISUM, int N, int K);

// Writes every entry of magnitude above 1.0E-12 of the nonsymmetric skyline
// matrix of order VISC2D.NEQ (AUPP with the diagonal, ALOW; diagonal-last
// addresses MAXA) to the channel VISC2D.IUNIT, one free-format line of row,
// column and value per entry, row by row and each row by ascending columns.
void SKYPRINT(const double* AUPP, const double* ALOW, const int32_t* MAXA);

}  // namespace zirf
