#include "input/dialogue_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_lock.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

namespace fs = std::filesystem;

void trace(const char* name) {
  if (IDEBUG > 0) fline(console(), {name});
}

std::string pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

std::string trim_right(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// One console line; false at the end of the console input (LINE is then empty).
bool console_line(std::string& line) {
  line.clear();
  if (!std::getline(console_in(), line)) {
    line.clear();
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void say(const std::string& text) { fwrite(console(), "(A)", {text}); }

[[noreturn]] void cannot_open(const std::string& what, const std::string& name) {
  fline(console(), {"CANNOT OPEN ", what, " \"", name, "\""});
  stop_run(kStopInput);
}

[[noreturn]] void no_answer(const std::string& what, const std::string& path) {
  fline(console(), {"NO ANSWER ON THE CONSOLE: THE ", what, " \"", path,
                    "\" IS NOT OPENED AND NOTHING IS DELETED"});
  stop_run(kStopInput);
}

void refuse(const std::string& path, const std::string& why) {
  fline(console(), {"   \"", path, "\" ", why, ": GIVE ANOTHER NAME"});
}

// The answer to a name question (DEFLT for a blank line), right blanks
// dropped. The end of the console input answers nothing: the run stops.
std::string name_answer(const std::string& deflt, const std::string& what) {
  std::string typed;
  if (!console_line(typed)) no_answer(what, trim_right(deflt));
  return blank(typed) ? trim_right(deflt) : trim_right(typed);
}

// An empty answer, "D" or "d" agrees; blanks before the answer are not the answer.
bool agrees(const std::string& answer) {
  const size_t first = answer.find_first_not_of(" \t");
  const char c = first == std::string::npos ? ' ' : answer[first];
  return c == ' ' || c == 'D' || c == 'd';
}

// The absolute path of PATH with its links, "." and ".." resolved as far as
// it exists.
fs::path resolved(const fs::path& PATH) {
  std::error_code ec;
  return fs::weakly_canonical(fs::absolute(PATH, ec), ec);
}

// Why a name the run cannot take whole is refused.
std::string too_long() {
  return "IS LONGER THAN " + std::to_string(kNameLength) + " CHARACTERS, THE LONGEST NAME TAKEN";
}

// The step files of a run: "ZIRF", the step in at least four digits, ".vtk"
// or ".UNV".
bool step_file_name(const std::string& name) {
  const size_t point = name.rfind('.');
  if (name.rfind("ZIRF", 0) != 0 || point == std::string::npos || point < 8) return false;
  const std::string ext = name.substr(point);
  return (ext == ".vtk" || ext == ".UNV") &&
         std::all_of(name.begin() + 4, name.begin() + static_cast<long>(point),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The results a run writes in its working folder under names of its own,
// whatever its answers, besides the step files: the monitor lines, the
// convergence report, the monitor file and its index, the pressure-volume
// table, the sparse triplets and the series of the step files.
const std::vector<std::string>& fixed_result_names() {
  static const std::vector<std::string> names = {"fort." + std::to_string(kMonitorLineChannel),
                                                 "fort." + std::to_string(kReportChannel),
                                                 "fort." + std::to_string(kMonitorChannel),
                                                 "vFAI.txt",
                                                 "pvDiagram.csv",
                                                 "sparse.bin",
                                                 "ZIRF.vtk.series"};
  return names;
}

// The names under which a run writes in its working folder: its results and
// its lock.
bool run_file_name(const std::string& name) {
  const std::vector<std::string>& fixed = fixed_result_names();
  return std::find(fixed.begin(), fixed.end(), name) != fixed.end() || name == kRunLockName ||
         step_file_name(name);
}

// Why the output file PATH may not be taken; empty when it may. LISTING is
// the listing's name once it has been answered.
std::string output_refusal(const std::string& path, const std::string& listing) {
  std::error_code ec;
  if (path.size() > static_cast<size_t>(kNameLength)) return too_long();
  if (fs::is_directory(path, ec)) return "IS A FOLDER";
  if (channel_of_file(path) == kInputChannel) return "IS THE INPUT FILE";
  if (!listing.empty() && same_file(path, listing)) return "IS THE LISTING FILE";
  if (is_run_file(path)) return "IS A FILE THE RUN WRITES UNDER ITS OWN NAME";
  // A device is no file of a folder; every other output takes the lock of its
  // folder, so that no run there writes into it (the working folder's lock is
  // taken at start-up).
  if (fs::exists(path, ec) && !replaceable_file(path)) return {};
  const fs::path folder = fs::absolute(path, ec).parent_path();
  if (!fs::is_directory(folder, ec)) return "IS IN A FOLDER THAT DOES NOT EXIST";
  if (fs::equivalent(folder, fs::current_path(ec), ec)) return {};
  switch (lock_folder(folder)) {
    case FolderLock::HELD:
      return {};
    case FolderLock::BUSY:
      return std::string("IS IN A FOLDER WHERE ANOTHER RUN IS WORKING (IT HOLDS \"") +
             kRunLockName + "\" THERE)";
    case FolderLock::NO_FILE:
      break;
  }
  return std::string("IS IN A FOLDER WHERE THE RUN CANNOT CREATE ITS LOCK FILE \"") + kRunLockName +
         "\"";
}

// The prompt, the answer and the overwrite question of the listing and the
// graphics file. A refused name is asked again; an existing file is replaced
// (when the files are opened) only when the answer agrees, and otherwise
// another name is asked for.
std::string ask_output_name(const char* prompt_en, const char* prompt_sr, const std::string& deflt,
                            int LEN, const char* what, DialogueAnswers& answers) {
  const std::string shown = deflt.substr(0, static_cast<size_t>(std::max(0, LEN)));
  for (;;) {
    if (ILANG == 1) fline(console(), {prompt_en, "\"", shown, "\""});
    else if (ILANG == 0) fline(console(), {prompt_sr, "\"", shown, "\""});
    const std::string path = name_answer(deflt, what);
    if (const std::string why = output_refusal(path, answers.listing); !why.empty()) {
      refuse(path, why);
      continue;
    }
    if (replaceable_file(path)) {
      if (!ask_overwrite(path)) continue;  // kept: ask for another name
      answers.replaced.push_back(path);
    }
    return path;
  }
}

// One question for all the files an earlier run left in the working folder
// under the run's own names (its results and step files, not its lock);
// none when there are none. Each is replaced or deleted by this run, so that
// the folder holds only this run's results.
void ask_earlier_run_files(DialogueAnswers& ANSWERS) {
  std::vector<std::string> fixed, steps;
  for (const std::string& name : fixed_result_names())
    if (replaceable_file(name)) fixed.push_back(name);
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path(ec), ec)) {
    const std::string name = e.path().filename().string();
    if (step_file_name(name) && replaceable_file(name)) steps.push_back(name);
  }
  const size_t n = fixed.size() + steps.size();
  if (n == 0) return;
  std::sort(steps.begin(), steps.end());
  std::string names;
  for (const std::string& name : fixed) names += (names.empty() ? "" : ", ") + name;
  if (!steps.empty())
    names += (names.empty() ? "" : ", ") + steps.front() +
             (steps.size() > 1 ? " ... " + steps.back() : "");
  say("   THE FOLDER HOLDS " + std::to_string(n) + (n == 1 ? " FILE" : " FILES") +
      " OF AN EARLIER RUN: " + names);
  say("");
  say("                 PRESS \"ENTER\" TO DELETE " + std::string(n == 1 ? "IT" : "THEM") + " OR");
  say("                 KEY   \"N\"     TO STOP THE RUN");
  std::string answer;
  const bool answered = console_line(answer);
  if (!answered || !agrees(answer)) {
    say(std::string(answered ? "" : " NO ANSWER ON THE CONSOLE:") +
        " THE FILES ARE KEPT: THE RUN STOPS AND NOTHING IS DELETED");
    stop_run(kStopInput);
  }
  ANSWERS.replaced.insert(ANSWERS.replaced.end(), fixed.begin(), fixed.end());
  ANSWERS.replaced.insert(ANSWERS.replaced.end(), steps.begin(), steps.end());
}

// Deletes the files the answers replace and opens the listing and the
// graphics file.
void open_answered_files(const DialogueAnswers& ANSWERS, int IIZLAZ, int IGRAF) {
  remove_replaced(ANSWERS.replaced);
  if (!open_output(IIZLAZ, ANSWERS.listing)) cannot_open("LISTING FILE", ANSWERS.listing);
  if (!open_output(IGRAF, ANSWERS.graphics)) cannot_open("GRAPHICS FILE", ANSWERS.graphics);
}

}  // namespace

std::string input_refusal(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec == std::errc::permission_denied) return "CANNOT BE READ: NO PERMISSION";
  if (st.type() == fs::file_type::not_found) return "DOES NOT EXIST";
  if (fs::is_directory(st)) return "IS A FOLDER";
  if (!fs::is_regular_file(st)) return "IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    if (e == EACCES || e == EPERM) return "CANNOT BE READ: NO PERMISSION";
    std::string why = std::strerror(e);
    std::transform(why.begin(), why.end(), why.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return "CANNOT BE READ: " + why;
  }
  ::close(fd);
  return {};
}

std::string open_readable(int n, const std::string& path) {
  std::string why = input_refusal(path);
  if (why.empty() && !open_input(n, path)) why = "CANNOT BE OPENED";
  return why;
}

bool replaceable_file(const std::string& PATH) {
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(PATH, ec);
  if (fs::is_regular_file(link)) return true;
  if (!fs::is_symlink(link)) return false;
  const fs::file_status target = fs::status(PATH, ec);
  return !fs::exists(target) || fs::is_regular_file(target);
}

void remove_replaced(const std::vector<std::string>& NAMES) {
  for (const std::string& name : NAMES) {
    std::error_code ignored;
    if (replaceable_file(name)) fs::remove(name, ignored);
  }
}

bool same_file(const std::string& A, const std::string& B) {
  std::error_code ec;
  if (fs::exists(A, ec) && fs::exists(B, ec)) return fs::equivalent(A, B, ec);
  return resolved(A) == resolved(B);
}

bool is_run_file(const std::string& PATH) {
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  const fs::path path = resolved(PATH);
  if (path.parent_path() == resolved(here) && run_file_name(path.filename().string())) return true;
  // Another name (a hard link) of such a file.
  if (!fs::exists(PATH, ec)) return false;
  for (const fs::directory_entry& e : fs::directory_iterator(here, ec))
    if (run_file_name(e.path().filename().string()) && fs::equivalent(e.path(), PATH, ec))
      return true;
  return false;
}

void ask_and_open_files(int IULAZ, int IIZLAZ, int IGRAF, std::string& NAME, std::string& LSTNAM,
                        std::string& GRANAM, int& LEN) {
  DialogueAnswers answers;
  OTVORI(IULAZ, IIZLAZ, NAME, LSTNAM, GRANAM, LEN);
  OTVIZL(IIZLAZ, NAME, LSTNAM, GRANAM, LEN, answers);
  OTVGRA(NAME, LSTNAM, GRANAM, LEN, IGRAF, answers);
  ask_earlier_run_files(answers);
  open_answered_files(answers, IIZLAZ, IGRAF);
}

void open_named_files(const std::string& DECK, const std::string& LISTING, int IULAZ, int IIZLAZ) {
  // Without a dialogue there is no other name to ask for: the reason goes with the stop.
  if (const std::string why = input_refusal(DECK); !why.empty()) {
    fline(console(), {"CANNOT OPEN INPUT FILE \"", DECK, "\": IT ", why});
    stop_run(kStopInput);
  }
  if (!open_input(IULAZ, DECK)) cannot_open("INPUT FILE", DECK);
  // A stream without a buffer takes every line and keeps none.
  static std::ostream nowhere(nullptr);
  if (LISTING.empty()) attach_output(IIZLAZ, nowhere);
  else open_named_output(LISTING, IIZLAZ, "LISTING FILE");
}

void open_named_output(const std::string& PATH, int IUNIT, const char* WHAT) {
  // Without a dialogue there is no other name to ask for.
  std::error_code ec;
  const int holder = channel_of_file(PATH);
  const char* why = fs::is_directory(PATH, ec)       ? "IS A FOLDER"
                    : holder == kInputChannel        ? "IS THE INPUT FILE"
                    : holder != 0 && holder != IUNIT ? "IS ALREADY OPEN FOR THIS RUN"
                                                     : nullptr;
  if (why) {
    fline(console(), {"THE ", WHAT, " \"", PATH, "\" ", why});
    stop_run(kStopInput);
  }
  if (!open_output(IUNIT, PATH)) cannot_open(WHAT, PATH);
}

void NAMDER(const std::string& NAME, std::string& LSTNAM, std::string& GRANAM, int& LEN) {
  const std::string name = pad(NAME, kNameLength);
  const size_t point = name.find('.');
  std::string stem;
  if (point != std::string::npos) {
    stem = name.substr(0, point);
    LEN = static_cast<int>(point) + 4;
  } else {
    const size_t first_blank = name.find(' ');
    stem = name.substr(0, first_blank == std::string::npos ? kNameLength : first_blank);
    LEN = static_cast<int>(stem.size()) + 4;
  }
  LSTNAM = pad(stem + ".lst", kDerivedLength);
  GRANAM = pad(stem + ".unv", kDerivedLength);
}

void OTVORI(int IULAZ, int /*IIZLAZ*/, std::string& NAME, std::string& LSTNAM, std::string& GRANAM,
            int& LEN) {
  trace(" OTVORI");
  for (;;) {
    if (ILANG == 1) say("   ENTER NAME OF INPUT FILE / \"zirf.dat\" :");
    else if (ILANG == 0) say("   UNETI IME ULAZNE DATOTEKE / \"zirf.dat\" :");
    const std::string path = name_answer("zirf.dat", "INPUT FILE");
    if (path.size() > static_cast<size_t>(kNameLength)) {
      refuse(path, too_long());
      continue;
    }
    // The run would write over its own input.
    if (is_run_file(path)) {
      refuse(path, "IS A FILE THE RUN WRITES UNDER ITS OWN NAME");
      continue;
    }
    if (const std::string why = open_readable(IULAZ, path); !why.empty()) {
      refuse(path, why);
      continue;
    }
    NAME = pad(path, kNameLength);
    NAMDER(NAME, LSTNAM, GRANAM, LEN);
    return;
  }
}

void OTVIZL(int /*IIZLAZ*/, std::string& NAME, const std::string& LSTNAM,
            const std::string& /*GRANAM*/, int LEN, DialogueAnswers& ANSWERS) {
  trace(" OTVIZL");
  ANSWERS.listing =
      ask_output_name("   ENTER NAME OF OUTPUT FILE /", "   UNETI IME IZLAZNE DATOTEKE /", LSTNAM,
                      LEN, "LISTING FILE", ANSWERS);
  NAME = pad(ANSWERS.listing, kNameLength);
}

void OTVGRA(std::string& NAME, const std::string& /*LSTNAM*/, const std::string& GRANAM, int LEN,
            int /*IGRAF*/, DialogueAnswers& ANSWERS) {
  trace(" OTVGRA");
  ANSWERS.graphics = ask_output_name(" ENTER NAME OF OUTPUT FILE FOR GRAPHICS /",
                                     " UNETI IME IZLAZNE DATOTEKE ZA GRAFIKU /", GRANAM, LEN,
                                     "GRAPHICS FILE", ANSWERS);
  NAME = pad(ANSWERS.graphics, kNameLength);
}

bool ask_overwrite(const std::string& NAME) {
  trace(" BRIS  ");
  const std::string name = pad(NAME, kNameLength);
  if (ILANG == 1) {
    say("   FILE    " + name + " ALREADY EXISTS");
    say("");
    say("                 PRESS \"ENTER\" TO DELETE OR");
    say("                 KEY   \"N\"     TO BYPASS");
  } else if (ILANG == 0) {
    say("   FILE    " + name + " VEC POSTOJI");
    say("");
    say("                 <ENTER>     PREBRISATI");
    say("                   \"N\"       OBICI ");
  }
  std::string answer;
  if (!console_line(answer)) no_answer("FILE", trim_right(name));
  return agrees(answer);
}

void BANNER(int IIZLAZ) {
  if (ILANG == 1 || ILANG == 0) {
    fwrite(IIZLAZ, "('1',8(/))");
    fwrite(IIZLAZ, "(33X,'Z I R - F')");
    if (ILANG == 1) {
      fwrite(IIZLAZ, "(24X,'FINITE ELEMENT ANALYSIS OF FLUID FLOW')");
      fwrite(IIZLAZ, "(24X,'       WITH HEAT TRANSFER')");
    } else {
      fwrite(IIZLAZ, "(24X,'ANALIZA STRUJANJA FLUIDA')");
      fwrite(IIZLAZ, "(24X,'SA PRENOSOM TOPLOTE')");
      fwrite(IIZLAZ, "(24X,'METODOM KONACNIH ELEMENATA')");
    }
  }
  fwrite(IIZLAZ,
         "(12(/),"
         "/,11X,'ZZZZZZZZZZ   IIIIII   RRRRRRRR    FFFFFFFFFF',"
         "/,11X,'ZZZZZZZZZZ   IIIIII   RRRRRRRRR   FFFFFFFFFF',"
         "/,11X,'      ZZZ      II     RR     RR   FF',"
         "/,11X,'     ZZZ       II     RR     RR   FF',"
         "/,11X,'    ZZZ        II     RRRRRRRR    FFFFFFF',"
         "/,11X,'   ZZZ         II     RRRRRRR     FFFFFFF',"
         "/,11X,'  ZZZ          II     RR   RR     FF',"
         "/,11X,' ZZZ           II     RR    RR    FF',"
         "/,11X,'ZZZZZZZZZZ   IIIIII   RR     RR   FF',"
         "/,11X,'ZZZZZZZZZZ   IIIIII   RR     RR   FF')");
  fwrite(IIZLAZ, "(6(/),3X,30('-'),' VERSION 1.0 ',30('-'))");
  fwrite(IIZLAZ,
         "(2(/),30X,'ZIRF DEVELOPMENT TEAM',"
         "/,30X,'FINITE ELEMENT FLOW ANALYSIS',"
         "/,30X,'POSTAL ADDRESS:',"
         "/,30X,'ZIRF PROJECT',"
         "/,30X,'FLOW ANALYSIS LABORATORY',"
         "/,30X,'CONTACT ADDRESS:',"
         "/,30X,'THE ZIRF PROJECT MAINTAINERS',"
         "/,4(/))");
}

void ZATVOF(int /*IDUMMY*/, int ICLOSL, int ICL18, int IIZLAZ) {
  trace(" ZATVOF");
  if (ICLOSL == 1) close_chan(IIZLAZ);
  if (ICL18 == 1) close_chan(18);
}

}  // namespace zirf
