#pragma once
// The end of the program's process.

namespace zirf {

// Ends the process with STATUS, the program's files already closed: standard
// output is flushed and the process ends without the exit handlers of the
// libraries. OpenBLAS's handler waits for its threads, and a thread that
// cannot get its buffer under a memory limit retries for ever, so a normal
// exit would never end.
[[noreturn]] void end_process(int STATUS);

// Has end_process run HOOK first, whatever ended the run: for files of the
// process's own that must not outlive it. Hooks run once, the last
// registered first.
void before_process_end(void (*HOOK)());

// Has end_process call FINISH with the status, after those hooks: the MPI program ends its
// other processes with the run's status so, wherever the run ended.
void at_process_end(void (*FINISH)(int STATUS));

}  // namespace zirf
