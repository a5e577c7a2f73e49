#pragma once
// Fortran-style channel numbers mapped to files. A channel written without being
// opened by name goes to "fort.N" in the working directory, as the run-time did.
#include <ios>
#include <string>

namespace zirf {

// The program's fixed channels.
constexpr int kMessageChannel = 51;        // messages of the work array's head layout; tool tables
constexpr int kListingChannel = 56;        // listing file
constexpr int kInputChannel = 57;          // main input file
constexpr int kGraphicsChannel = 59;       // graphics file (I-DEAS universal file)
constexpr int kPvChannel = 86;             // "pvDiagram.csv"
constexpr int kInitialChannel = 88;        // "INITIAL.UNV", the initial state
constexpr int kMonitorLineChannel = 98;    // time, monitor pressure and wall position per step
constexpr int kReportChannel = 99;         // convergence report
constexpr int kMonitorIndexChannel = 142;  // index of the monitor file
constexpr int kMonitorChannel = 777;       // monitor file
constexpr int kTripletChannel = 987;       // sparse triplet file

// The console: standard output unless a test redirects it.
std::ostream& console();
void set_console(std::ostream* os);  // nullptr restores standard output

// Console input (the start-up dialogue): standard input unless redirected.
std::istream& console_in();
void set_console_in(std::istream* is);

// Output channel N; opened as "fort.N" on first use when nobody opened it.
std::ostream& chan(int n);
bool chan_is_open(int n);
// The stream channel N writes to, nullptr when it has none (nothing is opened).
std::ostream* out_chan(int n);

// Opens channel N on a file, replacing it. Returns false when the file cannot be opened.
bool open_output(int n, const std::string& path);
bool open_input(int n, const std::string& path);
// The same with the file's open mode given (reading, writing or both).
bool open_channel(int n, const std::string& path, std::ios::openmode mode);

// Routes channel N to a caller's stream (tests); the registry does not own it.
void attach_output(int n, std::ostream& os);
void attach_input(int n, std::istream& is, const std::string& name);

// Input side: the stream, the file's name and the number of the last line read.
std::istream* in_chan(int n);
const std::string& chan_name(int n);
int& chan_line(int n);

// The channel that has the file PATH open (the same file under any name),
// 0 when none has.
int channel_of_file(const std::string& path);

// Closing a file checks that everything written to it reached it: a channel
// opened by name whose writes failed (a full disk) stops the run with a
// console message naming the file.
void close_chan(int n);
// Flushes channel N and checks it as closing it does, leaving it open.
void flush_chan(int n);
// Says on the console that the file NAME was not written whole and stops the run.
[[noreturn]] void stop_write_error(const std::string& name);
void flush_all_channels();

// The console line that says the file NAME was not written whole.
void say_write_error(const std::string& name);

// Flushes every file opened by name and stops the run (failure status) with
// the message naming the first whose writes failed.
void check_written_files();

// Closes every channel without stopping; false when a file opened by name was
// not written whole (its message is on the console).
bool close_all_channels();

}  // namespace zirf
