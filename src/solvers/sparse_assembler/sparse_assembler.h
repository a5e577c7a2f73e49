#pragma once
// The sparse assembler: an ordered set of the nonzero terms of one global
// matrix, keyed by (row, column), that collects element matrices and hands
// them over as (row, column, value) triplets in memory or through the file
// "sparse.bin". One assembler for the whole program; one system at a time.
//
// Sequence of one system: sparse_init; sparse_add / sparse_set per element;
// sparse_count; then sparse_export (memory route) or sparse_write (file
// route); finally sparse_kill.
#include <cstdint>

namespace zirf {

// Starts an empty assembly ("Initializing Sparse Assembler..." on the console).
// SYMFLAG non-zero keeps, of each element matrix, only its local lower triangle.
void sparse_init(int SYMFLAG);

// Adds the N x N column-major element matrix SKE at the equations LM; entries
// of LM equal to 0 are skipped. Every coupling of two equations of the element
// is a term of the matrix, its value 0.0 or a sum of exactly 0.0 included,
// so that every system of a mesh has the same pattern.
void sparse_add(int N, const int32_t* LM, const double* SKE);

// Sets the term (ROW, COL) to VALUE; a VALUE of 0.0 is ignored.
void sparse_set(int ROW, int COL, double VALUE);

// NZ = number of terms held; 0 while none of them is nonzero.
void sparse_count(int& NZ);

// Writes the terms sorted by row, then column, into IRN(1..NZ), JCN(1..NZ) and
// A(1..NZ); the arrays must have room for sparse_count terms. Prints
// "Nonzero count: NZ" on the console.
void sparse_export(int& NZ, int32_t* IRN, int32_t* JCN, double* A);

// Writes "sparse.bin": one 16-byte record per term in the export order
// (row int32, column int32, value double, little-endian). A file that cannot
// be opened stops the run with a failure status after its message.
void sparse_write();

// Frees every term ("Killing Sparse Assembler..." on the console).
void sparse_kill();

}  // namespace zirf
