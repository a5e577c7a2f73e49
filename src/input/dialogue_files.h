#pragma once
// The start-up dialogue: the names of the main input file, the listing file and
// the graphics file are asked on the console, the defaults of the last two are
// derived from the first, and an existing file is overwritten only on request.
// Every question is asked before an output file is opened or deleted, so that
// a run stopped at any question leaves every file as it was.
#include <string>
#include <vector>

namespace zirf {

constexpr int kNameLength = 20;     // the typed-name buffer: the longest name taken
constexpr int kDerivedLength = 24;  // the derived listing and graphics names

// What the questions decided: the output names and the existing files the
// answers allow to be replaced. Nothing is opened or deleted before
// open_answered_files.
struct DialogueAnswers {
  std::string listing;
  std::string graphics;
  std::vector<std::string> replaced;
};

// The whole dialogue of a run: OTVORI, OTVIZL, OTVGRA and one question for
// all the files an earlier run left in the working folder under the run's own
// names ("fort.98", "sparse.bin", the step files "ZIRF0001.vtk", ...; Enter
// lets the run delete them, any other answer stops it with status 2). After
// the last answer the files the answers replace are deleted and the listing is
// opened on IIZLAZ, the graphics file on IGRAF.
void ask_and_open_files(int IULAZ, int IIZLAZ, int IGRAF, std::string& NAME, std::string& LSTNAM,
                        std::string& GRANAM, int& LEN);

// Asks for the input file name (default "zirf.dat"), derives the default
// listing and graphics names and LEN, and opens the input file on IULAZ. A
// name longer than 20 characters, one of the files the run writes under its
// own names, or a file that cannot be read (missing, a folder, no permission)
// is refused with its reason and asked again.
void OTVORI(int IULAZ, int IIZLAZ, std::string& NAME, std::string& LSTNAM, std::string& GRANAM,
            int& LEN);

// Why a file the run reads, PATH, cannot be read ("DOES NOT EXIST", "IS A
// FOLDER", "CANNOT BE READ: NO PERMISSION", ...); empty when it can.
std::string input_refusal(const std::string& path);

// Opens PATH on channel N for reading; returns why it cannot (the reason of
// input_refusal, or "CANNOT BE OPENED"), empty when it is open.
std::string open_readable(int n, const std::string& path);

// Derives from NAME the listing name (stem + ".lst") and the graphics name
// (stem + ".unv"), blank padded to 24 characters, and LEN, the length shown.
void NAMDER(const std::string& NAME, std::string& LSTNAM, std::string& GRANAM, int& LEN);

// Asks for the listing file name (default LSTNAM) into ANSWERS. Refused and
// asked again: a name longer than 20 characters, the input file, a folder, a
// file the run writes under its own name, a folder another run holds. An
// existing file gets the overwrite question: "N" asks for another name.
void OTVIZL(int IIZLAZ, std::string& NAME, const std::string& LSTNAM, const std::string& GRANAM,
            int LEN, DialogueAnswers& ANSWERS);

// Asks for the graphics file name (default GRANAM) as OTVIZL does, refusing
// the listing's name too.
void OTVGRA(std::string& NAME, const std::string& LSTNAM, const std::string& GRANAM, int LEN,
            int IGRAF, DialogueAnswers& ANSWERS);

// Without the dialogue: opens the main input file DECK on IULAZ (one that
// cannot be read stops the run, with the reason) and the listing file LISTING on IIZLAZ,
// replacing an existing one; an empty LISTING sends the listing nowhere.
void open_named_files(const std::string& DECK, const std::string& LISTING, int IULAZ, int IIZLAZ);

// Opens the output file PATH on IUNIT without a question, replacing an existing
// one; WHAT names the file in the message when it cannot be opened. A folder,
// or a file the run already has open (the input file), stops the run.
void open_named_output(const std::string& PATH, int IUNIT, const char* WHAT);

// The overwrite question for the existing file NAME: true when the answer lets
// it be replaced (an empty answer, "D" or "d"; blanks before the answer are
// skipped). The end of the console input is no answer: the run stops
// (status 2) and the file stays.
bool ask_overwrite(const std::string& NAME);

// A file the overwrite question is about: a file of one's own or a link to
// one (or a link to nothing). A folder, a device such as "/dev/null" or a
// link to a device is written as it is, without a question.
bool replaceable_file(const std::string& PATH);

// Deletes the files NAMES that replaceable_file takes.
void remove_replaced(const std::vector<std::string>& NAMES);

// True when the paths A and B name the same file (under any spelling, through
// links, or as hard links), whether or not it exists yet.
bool same_file(const std::string& A, const std::string& B);

// True when PATH is one of the files a run writes in its working folder under
// names of its own: "fort.98", "fort.99", "fort.777", "vFAI.txt",
// "pvDiagram.csv", "sparse.bin", "zirf.lock", the step files "ZIRF" + step
// + ".vtk" or ".UNV" and their series "ZIRF.vtk.series", under any spelling or link.
bool is_run_file(const std::string& PATH);

// The program banner at the head of the listing.
void BANNER(int IIZLAZ);

// Closes the listing (ICLOSL 1) and channel 18 (ICL18 1), keeping the files.
void ZATVOF(int IDUMMY, int ICLOSL, int ICL18, int IIZLAZ);

}  // namespace zirf
