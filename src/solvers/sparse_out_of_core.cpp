/*
 * Turns the folder setting into the solver's settings and looks after the factor files that follow
 * from it. out_of_core_folder reads the environment and tests the folder anew at each call,
 * stopping the run on a bad value; apply_out_of_core copies the result into the instance,
 * remembers the folder and hands remove_own_files to the end of the process. Naming, removing and
 * finding leftovers rest on one pattern of file name, so what out_of_core_prefix joins and pid_of
 * splits must change together.
 */
#include "solvers/sparse_out_of_core.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "common/channels.h"
#include "common/memory_limits.h"
#include "common/process_end.h"
#include "common/records.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramPart = "zirf_";

// The folders this process has put factors in, whose files of its own go at
// its end.
std::set<std::string>& folders_used() {
  static std::set<std::string> folders;
  return folders;
}

// The announcement is made once a run.
bool announced = false;
[[maybe_unused]] const bool kReset = register_reset([] { announced = false; });

void say(const std::string& line) {
  console() << line << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << line << '\n';
}

[[noreturn]] void refuse(const std::string& folder, const std::string& why) {
  say(std::string(" ") + kOutOfCoreVariable + " NAMES THE FOLDER \"" + folder + "\" " + why +
      ": THE SPARSE SOLVER'S FACTORS NEED A FOLDER IT CAN WRITE FILES IN (UNSET " +
      kOutOfCoreVariable + " TO KEEP THEM IN MEMORY)");
  stop_run(kStopInput, "THE FOLDER FOR THE SPARSE SOLVER'S FACTORS CANNOT BE USED");
}

// The machine's name as a part of a file name: up to its first dot, without
// the underscore that separates the parts.
std::string machine_part() {
  char host[256] = {};
  // One byte less than the array is offered, so the zero that ends the text stays even when a long
  // name is cut.
  if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return "host";
  std::string name;
  // "node_7.cluster" becomes "node-7". The cut at 24 characters helps keep the whole prefix short.
  for (const char* c = host; *c != '\0' && *c != '.' && name.size() < 24; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' ? *c : '-';
  return name;
}

// Signal 0 delivers nothing and just asks whether the process exists; EPERM means that it does but
// belongs to another user.
bool process_runs(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Removes the files of this process from the folders it used.
void remove_own_files() {
  // The closing underscore keeps process 12 from removing the files of process 123.
  const std::string own = out_of_core_prefix() + "_";
  for (const std::string& folder : folders_used()) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
      if (e.path().filename().string().starts_with(own)) fs::remove(e.path(), ec);
    }
  }
}

// The process id of a factor file name of this machine, "zirf_<machine>_<id>_...";
// 0 for any other name.
long pid_of(const std::string& name, const std::string& machine_start) {
  if (!name.starts_with(machine_start)) return 0;
  const char* digits = name.c_str() + machine_start.size();
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  // After the machine's part, "4711_x" gives 4711, while "4711" without an underscore, "x_1" and
  // "-5_x" give 0.
  return end != digits && *end == '_' && pid > 0 ? pid : 0;
}

}  // namespace

std::string out_of_core_prefix() {
  return kProgramPart + machine_part() + "_" + std::to_string(::getpid());
}

std::string out_of_core_folder() {
  const char* value = std::getenv(kOutOfCoreVariable);
  if (value == nullptr) return {};
  if (*value == '\0') {
    say(std::string(" ") + kOutOfCoreVariable +
        " IS SET BUT EMPTY: IT NAMES THE FOLDER FOR THE SPARSE SOLVER'S FACTORS (UNSET IT TO "
        "KEEP THEM IN MEMORY)");
    stop_run(kStopInput, "THE FOLDER FOR THE SPARSE SOLVER'S FACTORS CANNOT BE USED");
  }
  std::error_code ec;
  const fs::path folder = fs::absolute(value, ec).lexically_normal();
  std::string text = ec ? std::string(value) : folder.string();
  // Normalising keeps a trailing slash, as in "/scratch/run/"; it goes because a slash is added
  // before file names. The root "/" stays as it is.
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  struct stat st;
  if (::stat(text.c_str(), &st) != 0) refuse(text, "THAT DOES NOT EXIST");
  if (!S_ISDIR(st.st_mode)) refuse(text, "THAT IS NOT A FOLDER");
  // The solver keeps the name in 255 characters, and adds a slash.
  if (text.size() > sizeof(DMUMPS_STRUC_C::ooc_tmpdir) - 2)
    refuse(text, "WHOSE NAME IS LONGER THAN THE " +
                     std::to_string(sizeof(DMUMPS_STRUC_C::ooc_tmpdir) - 2) +
                     " CHARACTERS THE SOLVER TAKES");
  // Permissions do not tell (a read-only file system, or root): a file does.
  std::string probe = text + "/" + out_of_core_prefix() + "_probe_XXXXXX";
  // mkstemp writes the name it chose over the X's in probe itself, so the unlink below removes the
  // very file made here.
  const int fd = ::mkstemp(probe.data());
  if (fd < 0)
    refuse(text, std::string("IN WHICH NO FILE CAN BE MADE (") + std::strerror(errno) + ")");
  ::close(fd);
  ::unlink(probe.c_str());
  return text;
}

void apply_out_of_core(DMUMPS_STRUC_C& INST) {
  const std::string folder = out_of_core_folder();
  if (folder.empty()) {
    INST.icntl[21] = 0;
    return;
  }
  INST.icntl[21] = 1;  // ICNTL(22): the factors on disk
  // The length check in out_of_core_folder has already made sure that the folder fits here uncut;
  // a shortened path would send the factors elsewhere than the folder remembered below for the
  // removal.
  std::snprintf(INST.ooc_tmpdir, sizeof INST.ooc_tmpdir, "%s", folder.c_str());
  std::snprintf(INST.ooc_prefix, sizeof INST.ooc_prefix, "%s", out_of_core_prefix().c_str());
  folders_used().insert(folder);
  before_process_end(remove_own_files);
}

void announce_out_of_core() {
  const std::string folder = out_of_core_folder();
  // The flag is set after this test, so a call without a folder does not use up the one
  // announcement.
  if (folder.empty() || announced) return;
  announced = true;
  say(" THE SPARSE SOLVER'S FACTORS GO OUT OF CORE, TO THE FILES " + out_of_core_prefix() +
      "_* IN THE FOLDER " + folder + " (" + kOutOfCoreVariable +
      "), REMOVED AT THE END OF THE RUN");
  for (const LeftoverFactors& left : leftover_factor_files(folder))
    say(" THE FOLDER " + folder + " HOLDS " + std::to_string(left.files) + " FACTOR FILE" +
        (left.files == 1 ? "" : "S") + " (" + megabytes_text(left.megabytes) +
        " MB) OF AN EARLIER RUN THAT DID NOT END, A KILLED ONE: " + left.prefix +
        "_*; THEY ARE LEFT AS THEY ARE");
}

double factorisation_estimate_mb(const DMUMPS_STRUC_C& INST) {
  // INFOG(16) in memory, INFOG(26) out of core (ICNTL(22)).
  return INST.icntl[21] != 0 ? INST.infog[25] : INST.infog[15];
}

std::vector<LeftoverFactors> leftover_factor_files(const std::string& FOLDER) {
  const std::string machine_start = kProgramPart + machine_part() + "_";
  const long own = ::getpid();
  std::map<std::string, LeftoverFactors> runs;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(FOLDER, ec)) {
    const std::string name = e.path().filename().string();
    const long pid = pid_of(name, machine_start);
    // The test for 0 has to come before process_runs: kill with id 0 addresses the caller's own
    // process group and would succeed.
    if (pid == 0 || pid == own || process_runs(pid)) continue;
    std::error_code size_ec;
    // The size has its own error code: a file whose size cannot be read still counts as a file but
    // adds 0 MB.
    const auto bytes = e.is_regular_file(size_ec) ? e.file_size(size_ec) : 0;
    // The first file of a run creates its entry with zero counts. The map sorts prefixes as text,
    // so process 10 comes before process 9.
    LeftoverFactors& run = runs[machine_start + std::to_string(pid)];
    run.prefix = machine_start + std::to_string(pid);
    ++run.files;
    run.megabytes += size_ec ? 0.0 : static_cast<double>(bytes) / 1.0E6;
  }
  std::vector<LeftoverFactors> out;
  for (auto& [prefix, run] : runs) out.push_back(run);
  return out;
}

}  // namespace zirf
