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

// One console line; a missing line (end of the console input) reads as empty.
std::string console_line() {
  std::string line;
  if (!std::getline(console_in(), line)) line.clear();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void say(const std::string& text) { fwrite(console(), "(A)", {text}); }

[[noreturn]] void cannot_open(const std::string& what, const std::string& name) {
  fline(console(), {"CANNOT OPEN ", what, " \"", name, "\""});
  stop_run(kStopInput);
}

// The prompt, the answer and the overwrite question of the listing and the
// graphics file: an existing file is kept (and the name asked again) unless
// the answer deletes it.
void open_new_output(int lang, const char* prompt_en, const char* prompt_sr,
                     const std::string& deflt, int LEN, int IUNIT, std::string& NAME,
                     const char* what) {
  const std::string shown = deflt.substr(0, static_cast<size_t>(std::max(0, LEN)));
  for (;;) {
    if (lang == 1) fline(console(), {prompt_en, "\"", shown, "\""});
    else if (lang == 0) fline(console(), {prompt_sr, "\"", shown, "\""});
    NAME = pad(console_line(), kNameLength);
    if (blank(NAME)) NAME = pad(deflt, kNameLength);
    const std::string path = trim_right(NAME);
    if (std::filesystem::exists(path)) {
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

void OTVORI(int ILANG_, int IULAZ, int /*IIZLAZ*/, std::string& NAME, std::string& LSTNAM,
            std::string& GRANAM, int& LEN) {
  trace(" OTVORI");
  if (ILANG_ == 1) say("   ENTER NAME OF INPUT FILE / \"zirf.dat\" :");
  else if (ILANG_ == 0) say("   UNETI IME ULAZNE DATOTEKE / \"zirf.dat\" :");
  NAME = pad(console_line(), kNameLength);
  if (blank(NAME)) NAME = pad("zirf.dat", kNameLength);
  NAMDER(NAME, LSTNAM, GRANAM, LEN);
  const std::string path = trim_right(NAME);
  if (!std::filesystem::is_regular_file(path) || !open_input(IULAZ, path))
    cannot_open("INPUT FILE", path);
}

void OTVIZL(int ILANG_, int IIZLAZ, std::string& NAME, const std::string& LSTNAM,
            const std::string& /*GRANAM*/, int LEN) {
  trace(" OTVIZL");
  open_new_output(ILANG_, "   ENTER NAME OF OUTPUT FILE /", "   UNETI IME IZLAZNE DATOTEKE /", LSTNAM, LEN,
                  IIZLAZ, NAME, "LISTING FILE");
}

void OTVGRA(std::string& NAME, const std::string& /*LSTNAM*/, const std::string& GRANAM, int LEN,
            int IGRAF) {
  trace(" OTVGRA");
  open_new_output(ILANG, " ENTER NAME OF OUTPUT FILE FOR GRAPHICS /",
                  " UNETI IME IZLAZNE DATOTEKE ZA GRAFIKU /", GRANAM, LEN, IGRAF, NAME,
                  "GRAPHICS FILE");
}

void BRIS(const std::string& NAME, int IUNIT, int& IRESULT) {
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
  const std::string answer = console_line();
  const char c = answer.empty() ? ' ' : answer[0];
  close_chan(IUNIT);
  if (c == ' ' || c == 'D' || c == 'd') {
    std::error_code ignored;
    std::filesystem::remove(trim_right(name), ignored);
    IRESULT = 1;
  }
}

void BANNER(int ILANG_, int IIZLAZ) {
  if (ILANG_ == 1 || ILANG_ == 0) {
    fwrite(IIZLAZ, "('1',8(/))");
    fwrite(IIZLAZ, "(33X,'Z I R - F')");
    if (ILANG_ == 1) {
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
