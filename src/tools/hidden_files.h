#pragma once
// The files a job writes beside the names they are for (".NAME.zirf-tools.PID"
// in the folder of the file NAME stands for), until the job has ended and its
// questions are answered. `ls` does not show them, so nothing of them may
// outlive the job: an interrupt (SIGINT, SIGTERM, SIGHUP) removes them before
// the process ends by the signal, and each job removes, naming them, those
// that a job no longer running left behind (killed by SIGKILL, or the machine
// stopped).
#include <filesystem>
#include <string>

namespace zirf {

// The file whose place NAME stands for: NAME itself, or, through a symbolic
// link (a chain of them), the file the last link names, which need not exist
// yet. A job writes through the link: the link stays and its target is
// replaced.
std::filesystem::path place_of(const std::string& NAME);

// The hidden name beside PLACE under which this process writes it.
std::string hidden_name(const std::filesystem::path& PLACE);

// Creates the hidden file PATH, empty, and keeps it locked (so that another
// job does not take it for a leftover) until forget_hidden_file; from now on
// an interrupt removes it. Returns the descriptor of the lock, or -1 with
// errno set when the file cannot be created.
int create_hidden_file(const std::string& PATH);

// PATH has taken its place or is deleted: an interrupt leaves it alone. LOCK
// is the descriptor create_hidden_file returned; it is closed.
void forget_hidden_file(const std::string& PATH, int LOCK);

// Makes SIGINT, SIGTERM and SIGHUP remove the hidden files of the job before
// the process ends by the signal (so that its exit status still tells the
// signal). A signal ignored when the program started stays ignored.
void remove_hidden_files_on_interrupt();

// Blocks (BLOCK true) or lets through again the interrupts, so that a step
// that puts the job's files in their places is done whole or not at all.
void hold_interrupts(bool BLOCK);

// Removes from FOLDER the hidden files of jobs no longer running, each named
// on the console; a job that still runs (on this machine or another that
// shares the folder) keeps its own.
void remove_leftover_files(const std::filesystem::path& FOLDER);

}  // namespace zirf
