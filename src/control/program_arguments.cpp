/*
 * Sorts the command line into no arguments, a lone help request or anything else, in that order,
 * and writes only to the two streams it is handed, leaving the caller to act on the returned
 * number.
 */
#include "control/program_arguments.h"

#include <ostream>

namespace zirf {
namespace {

// Fixed text with nothing computed, so the default names, file names and exit statuses in it must
// be kept by hand in step with the code that sets them. It ends in its own newline.
constexpr const char* kUsage =
    "zirf: finite-element analysis of incompressible viscous flow with heat transfer.\n"
    "\n"
    "usage: zirf          (in the folder that holds the main input file)\n"
    "       zirf --help   (or -h: this text)\n"
    "\n"
    "It takes no arguments: it asks on the console for\n"
    "  1. the main input file (Enter takes \"zirf.dat\"),\n"
    "  2. the listing file    (Enter takes the input name with \".lst\"),\n"
    "  3. the graphics file   (Enter takes the input name with \".unv\"),\n"
    "then, before it replaces an existing file of those names or the files an earlier run\n"
    "left under the run's own names (\"fort.98\", \"sparse.bin\", \"ZIRF0001.vtk\", ...),\n"
    "whether it may (Enter: yes; \"N\": another name, or for an earlier run's files the end\n"
    "of the run). A name it cannot take is refused and asked again. The answers can come\n"
    "from a pipe: printf '\\n\\n\\n' | zirf\n"
    "\n"
    "The cards of the main input file: docs/input-cards.md in the source tree.\n"
    "Exit status: 0 a normal end or a check-only run, 1 a failed run, 2 bad input or a\n"
    "refused start (also the end of the console input at a question).\n";

}  // namespace

int take_program_arguments(const std::vector<std::string>& ARGS, std::ostream& OUT,
                           std::ostream& ERR) {
  if (ARGS.empty()) return -1;
  // The count matters as much as the word: "--help" followed by a second argument falls through to
  // the refusal and returns 2.
  if (ARGS.size() == 1 && (ARGS[0] == "--help" || ARGS[0] == "-h")) {
    OUT << kUsage;
    return 0;
  }
  std::string given;
  // Joins the arguments with single blanks for the message, so "a" and "b" are quoted back as "a
  // b".
  for (const std::string& a : ARGS) given += (given.empty() ? "" : " ") + a;
  ERR << "zirf: \"" << given
      << "\" is not taken: the program takes no arguments and asks for its files on the console\n"
         "usage: zirf   (zirf --help tells what it asks)\n";
  return 2;
}

}  // namespace zirf
