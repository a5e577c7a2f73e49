#pragma once
// The allocation the system refused last, so that a stop for want of memory
// can say what was asked and what the room was. The room is taken when the
// allocation is refused: by the time the stop is told, what the stop unwound
// is free again, and the room would read larger than what was asked.
#include <cstddef>
#include <string>

namespace zirf {

// Notes a refusal of BYTES: its size and, under a process memory limit, the
// room the process had then. The program's operator new notes its own
// refusals; the program's own mappings (the work array, the sparse
// assembler's arrays) note theirs before they throw std::bad_alloc.
void note_refused_allocation(size_t bytes);

// The stop's line after the last refusal, WHAT naming who asked: "THE
// SPARSE ASSEMBLER ASKED FOR 52.4 MB IN ONE ALLOCATION; THE PROCESS'S MEMORY
// LIMIT LEAVES IT 30.2 MB (ulimit -v: 400.0 MB); A LIMIT OF AT LEAST 423.0 MB
// (ulimit -v 413086) WOULD SERVE" (a size below 0.1 MB in bytes), with the
// machine's memory in place of the limit's without one; without a refusal
// noted since the last stop told one, the room alone.
std::string refused_allocation_text(const std::string& what);

}  // namespace zirf
