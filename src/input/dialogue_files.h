#pragma once
// The start-up dialogue: the names of the main input file, the listing file and
// the graphics file are asked on the console, the defaults of the last two are
// derived from the first, and an existing file is overwritten only on request.
#include <string>

namespace zirf {

constexpr int kNameLength = 20;     // the typed-name buffer
constexpr int kDerivedLength = 24;  // the derived listing and graphics names

// Asks for the input file name (default "zirf.dat"), derives the default
// listing and graphics names and LEN, and opens the input file on IULAZ.
void OTVORI(int IULAZ, int IIZLAZ, std::string& NAME, std::string& LSTNAM,
            std::string& GRANAM, int& LEN);

// Derives from NAME the listing name (stem + ".lst") and the graphics name
// (stem + ".unv"), blank padded to 24 characters, and LEN, the length shown.
void NAMDER(const std::string& NAME, std::string& LSTNAM, std::string& GRANAM, int& LEN);

// Asks for the listing file name (default LSTNAM) and opens it on IIZLAZ.
// The name of a file the run already has open (the input file) or of a folder
// is refused and asked again; at the end of the console input the default is
// taken, and when it is refused or exists the run stops (status 2) with
// nothing deleted.
void OTVIZL(int IIZLAZ, std::string& NAME, const std::string& LSTNAM,
            const std::string& GRANAM, int LEN);

// Asks for the graphics file name (default GRANAM) and opens it on IGRAF,
// refusing the input file's and the listing's names and folders as OTVIZL does.
void OTVGRA(std::string& NAME, const std::string& LSTNAM, const std::string& GRANAM, int LEN,
            int IGRAF);

// Without the dialogue: opens the main input file DECK on IULAZ (a missing one
// stops the run as in the dialogue) and the listing file LISTING on IIZLAZ,
// replacing an existing one; an empty LISTING sends the listing nowhere.
void open_named_files(const std::string& DECK, const std::string& LISTING, int IULAZ, int IIZLAZ);

// Opens the output file PATH on IUNIT without a question, replacing an existing
// one; WHAT names the file in the message when it cannot be opened. A folder,
// or a file the run already has open (the input file), stops the run.
void open_named_output(const std::string& PATH, int IUNIT, const char* WHAT);

// The overwrite question for the existing file NAME on channel IUNIT:
// IRESULT is 1 when the file was deleted, 2 when it was kept. Blanks before
// the answer are skipped; an empty answer, "D" or "d" deletes. The end of the
// console input is no answer: the run stops (status 2) and the file stays,
// unless END_REPLACES (the tools, run from scripts, replace their own output
// files when nobody answers).
void BRIS(const std::string& NAME, int IUNIT, int& IRESULT, bool END_REPLACES = false);

// The program banner at the head of the listing.
void BANNER(int IIZLAZ);

// Closes the listing (ICLOSL 1) and channel 18 (ICL18 1), keeping the files.
void ZATVOF(int IDUMMY, int ICLOSL, int ICL18, int IIZLAZ);

}  // namespace zirf
