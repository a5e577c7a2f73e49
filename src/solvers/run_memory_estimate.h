#pragma once
// The memory limit a whole run needs, estimated as soon as the model's size
// is known and refined as the run learns more: at the first step (the work
// array the model needs, its equations and a bound of its sparse terms), when
// a sparse system is handed over (its exact terms) and after each analysis
// (the solver's own estimate of its factorisation). A stop for want of memory
// names no smaller limit (serving_limit_text), so that a run under the limit
// named goes through every later stage in one step, where the figure of the
// stage that failed would only carry it to the next.
#include <cstdint>

namespace zirf {

// Percent added to the solver's estimate of its working space in the limit
// named, for the systems after the first: pivots delayed by a later Newton
// system or time step needed up to 44 % more than the first system's
// estimate on the heated cubes measured; twice that and more covers them.
constexpr int kServingAllowance = 100;

// What a run still takes beside its largest system: the result files'
// buffers and tables, the libraries' small arrays, MB.
constexpr double kLaterStagesMb = 32.0;

// The figures of a run at one point of it, in MB unless said otherwise.
struct RunMemoryFigures {
  double mapped = 0.0;         // what the process maps now
  double input = 0.0;          // the limit under which the input phase holds the model
  int64_t equations = 0;       // of the largest sparse system; 0 without one
  int64_t terms = 0;           // of its pattern, or a bound of them
  bool terms_held = false;     // the assembler's arrays hold them (counted in MAPPED)
  double factorisation = 0.0;  // the solver's estimate, no allowance; 0 before the analysis
  int allowance = 0;           // the largest allowance in % a factorisation of it took
  double blas = 0.0;           // the BLAS buffers still to be mapped
};

// The solver's estimate of the working space of a factorisation of N
// equations and NZ terms, before its analysis gives its own, MB: the fill of
// a nested-dissection ordering of a 3D mesh grows with the cube root of the
// equations; the rule lies above every mesh measured (planar ones fill less).
double factorisation_guess_mb(int64_t n, int64_t nz);

// The heap in bytes the input phase takes beside the work array for a mesh
// of NODES nodes and ELEMENTS elements: the mesh checks' tables.
double input_heap_bytes(int64_t nodes, int64_t elements);

// A bound of the terms of a sparse system of EQUATIONS equations on a mesh
// of NODES nodes, before it is assembled.
int64_t terms_bound(int64_t equations, int64_t nodes);

// The bytes the sparse assembler holds for each term of its pattern: a
// column and a value, the room of rows that grew, and the row numbers the
// solver takes.
constexpr double kAssemblerBytesPerTerm = 32.0;

// The limit in MB under which a run with figures F goes through from here
// to its end.
double whole_run_megabytes(const RunMemoryFigures& F);

// Once the model's size is known: the limit under which the input phase
// holds the work array the model needs (INPUT_MB), what the process maps
// once it keeps that array (MAPPED_MB), the equations of the largest sparse
// system and a bound of its terms (both 0 without the sparse solver). The
// factorisation is taken to map the buffer of one BLAS thread.
void expect_model(double input_mb, double mapped_mb, int64_t equations, int64_t term_bound);

// A sparse system of N equations and NZ terms is handed to the solver, whose
// factorisation has BLAS_MB of BLAS buffers still to map for its one thread
// at least. (A run under a limit that holds no more runs on one thread.)
void expect_sparse_system(int64_t n, int64_t nz, double blas_mb);

// The analysis estimated NEED MB for the factorisation of the system last
// handed over, which took ALLOWANCE %.
void expect_factorisation(double need, int allowance);

}  // namespace zirf
