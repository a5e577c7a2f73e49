#pragma once
// The limit test of RESERV by itself, for a caller that lays out the work
// array on its own.
namespace zirf {

// Stops the run with the work array's memory message (out_of_memory) when
// LMAX is above LIMIT.
void MEMTEST(int LMAX, int LIMIT, int IUNIT);

}  // namespace zirf
