#include "input/dialogue_files.h"

#include <filesystem>
#include <istream>
#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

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

// Why channel IUNIT may not take the file PATH: it is a folder, or the file
// of another channel the run has open (the input file, the listing). Empty
// when the name is free; IUNIT's own file is replaced by the opening.
std::string name_refusal(const std::string& path, int IUNIT) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "IS A FOLDER";
  if (const int n = channel_of_file(path); n != 0 && n != IUNIT)
    return n == kInputChannel ? "IS THE INPUT FILE" : "IS ALREADY OPEN FOR THIS RUN";
  return {};
}

// A file (or a link to one) that the overwrite question may delete.
bool deletable(const std::string& path) {
  std::error_code ec;
  const auto st = std::filesystem::symlink_status(path, ec);
  return std::filesystem::is_regular_file(st) || std::filesystem::is_symlink(st);
}

[[noreturn]] void no_answer(const std::string& what, const std::string& path) {
  fline(console(), {"NO ANSWER ON THE CONSOLE: THE ", what, " \"", path,
                    "\" IS NOT OPENED AND NOTHING IS DELETED"});
  stop_run(kStopInput);
}

// The prompt, the answer and the overwrite question of the listing and the
// graphics file: an existing file is kept (and the name asked again) unless
// the answer deletes it. A name that another file of the run holds, or a
// folder, is refused and asked again; at the end of the console input, when
// the default is refused too, the run stops.
void open_new_output(const char* prompt_en, const char* prompt_sr,
                     const std::string& deflt, int LEN, int IUNIT, std::string& NAME,
                     const char* what) {
  const std::string shown = deflt.substr(0, static_cast<size_t>(std::max(0, LEN)));
  for (;;) {
    if (ILANG == 1) fline(console(), {prompt_en, "\"", shown, "\""});
    else if (ILANG == 0) fline(console(), {prompt_sr, "\"", shown, "\""});
    std::string typed;
    const bool answered = console_line(typed);
    NAME = pad(typed, kNameLength);
    if (blank(NAME)) NAME = pad(deflt, kNameLength);
    const std::string path = trim_right(NAME);
    if (const std::string why = name_refusal(path, IUNIT); !why.empty()) {
      fline(console(), {"   \"", path, "\" ", why, ": GIVE ANOTHER NAME"});
      if (!answered) no_answer(what, path);
      continue;
    }
    // Only a file of one's own is asked about and deleted; a device such as
    // "/dev/null" is written as it is.
    if (deletable(path)) {
      int result = 0;
      BRIS(NAME, IUNIT, result);
      if (result != 1) continue;  // kept: ask for another name
    }
    if (!open_output(IUNIT, path)) cannot_open(what, path);
    return;
  }
}

}  // namespace

void open_named_files(const std::string& DECK, const std::string& LISTING, int IULAZ,
                      int IIZLAZ) {
  if (!std::filesystem::is_regular_file(DECK) || !open_input(IULAZ, DECK))
    cannot_open("INPUT FILE", DECK);
  // A stream without a buffer takes every line and keeps none.
  static std::ostream nowhere(nullptr);
  if (LISTING.empty()) attach_output(IIZLAZ, nowhere);
  else open_named_output(LISTING, IIZLAZ, "LISTING FILE");
}

void open_named_output(const std::string& PATH, int IUNIT, const char* WHAT) {
  // Without a dialogue there is no other name to ask for.
  if (const std::string why = name_refusal(PATH, IUNIT); !why.empty()) {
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

void OTVORI(int IULAZ, int /*IIZLAZ*/, std::string& NAME, std::string& LSTNAM,
            std::string& GRANAM, int& LEN) {
  trace(" OTVORI");
  if (ILANG == 1) say("   ENTER NAME OF INPUT FILE / \"zirf.dat\" :");
  else if (ILANG == 0) say("   UNETI IME ULAZNE DATOTEKE / \"zirf.dat\" :");
  std::string typed;
  console_line(typed);
  NAME = pad(typed, kNameLength);
  if (blank(NAME)) NAME = pad("zirf.dat", kNameLength);
  NAMDER(NAME, LSTNAM, GRANAM, LEN);
  const std::string path = trim_right(NAME);
  if (!std::filesystem::is_regular_file(path) || !open_input(IULAZ, path))
    cannot_open("INPUT FILE", path);
}

void OTVIZL(int IIZLAZ, std::string& NAME, const std::string& LSTNAM,
            const std::string& /*GRANAM*/, int LEN) {
  trace(" OTVIZL");
  open_new_output("   ENTER NAME OF OUTPUT FILE /", "   UNETI IME IZLAZNE DATOTEKE /", LSTNAM, LEN,
                  IIZLAZ, NAME, "LISTING FILE");
}

void OTVGRA(std::string& NAME, const std::string& /*LSTNAM*/, const std::string& GRANAM, int LEN,
            int IGRAF) {
  trace(" OTVGRA");
  open_new_output(" ENTER NAME OF OUTPUT FILE FOR GRAPHICS /",
                  " UNETI IME IZLAZNE DATOTEKE ZA GRAFIKU /", GRANAM, LEN, IGRAF, NAME,
                  "GRAPHICS FILE");
}

void BRIS(const std::string& NAME, int IUNIT, int& IRESULT, bool END_REPLACES) {
  trace(" BRIS  ");
  IRESULT = 2;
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
  close_chan(IUNIT);
  // No answer at all (the console input has ended) is no consent, except
  // where the caller says it is.
  if (!console_line(answer) && !END_REPLACES) no_answer("FILE", trim_right(name));
  // Blanks before the answer are not the answer; an empty line is Enter.
  const size_t first = answer.find_first_not_of(" \t");
  const char c = first == std::string::npos ? ' ' : answer[first];
  if (c == ' ' || c == 'D' || c == 'd') {
    std::error_code ignored;
    if (deletable(trim_right(name))) std::filesystem::remove(trim_right(name), ignored);
    IRESULT = 1;
  }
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
