/*
 * Saves the heading, the integer and real parameters and the leading reals of the work array on
 * two channels, and reads back or blanks the same set. The text channel carries one heading line,
 * then one line per integer, then one per real, and the array block goes through WRITED and READD
 * on the record channel. READFLU finds values by position, so it must be called with the counts
 * DUMPFLU was given. DUMPFLU leaves both channels rewound for it, and READFLU closes them. Failed
 * checks end the run through dump_stop.
 */
#include "outside/output/problem_dump.h"

#include <algorithm>
#include <istream>
#include <string>
#include <vector>

#include "common/array_files.h"
#include "common/array_utils.h"
#include "common/card.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"
#include "outside/common/array_records.h"
#include "outside/common/channel_update.h"

namespace zirf {
namespace {

// The names of the IPAR slots in slot order, and of the RPAR slots.
constexpr const char* kIntegerNames[] = {
    "LVREME", "LNTABF", "LID",    "LCORD",  "LNEL",   "LNZAD", "LZADVR", "LTABF",
    "LITFMA", "LNGPSI", "LMAXA",  "LMHT",   "LTT1",   "LTT10", "LCCORD", "LSPAR1",
    "LAKc",   "LIKc",   "LROW",   "LINDEL", "LNDVEC", "LMAX",  "NTOT",   "MAXIT",
    "NETIP",  "IULAZ",  "IIZLAZ", "INDAMI", "NUMZAD", "NPT",   "NDIM",   "MAXSIL",
    "NEQF",   "NWKF",   "NET",    "NPER",   "NTABFT", "NDES",  "IDPRIT", "IFORM",
    "NSTAC",  "INDAX",  "KKORAK", "IPENAL", "LIDSPL", "LGNODE"};
// Only the position ties a name to its slot. READFLU reads the names and drops them, so a change
// here alters the labels in the file and not where a value returns to.
constexpr const char* kRealNames[] = {"GUSM",  "CC",  "AKT", "EPSTR",  "AMI",   "BETA",
                                      "TETAO", "FB2", "FB3", "PENALT", "VVREME"};

// Name of item i (0-based) of a table, blank-padded to six characters; six
// blanks past the table's end.
template <size_t N>
std::string name_of(const char* const (&table)[N], int i) {
  std::string name = static_cast<size_t>(i) < N ? table[i] : "";
  // Six characters and the "=" fill the seven columns that READFLU takes with A7. "CC" becomes "CC
  // =", and its value starts in column 8.
  name.resize(6, ' ');
  return name;
}

// Callers rely on this not returning: the code after a failed check goes on as if the check had
// held.
[[noreturn]] void dump_stop(const char* routine, const std::string& what) {
  fline(console(), {routine, ": ", what});
  stop_run(kStopInput);
}

void check_block(const char* routine, const WorkArray& WA, int NBLOCK) {
  // WA.size() counts words, two to a real, so a block of 500 reals needs a size of at least 1000.
  // The product is formed in 64 bits and cannot overflow for a large NBLOCK.
  if (2 * static_cast<int64_t>(NBLOCK) > WA.size())
    dump_stop(routine, "A BLOCK OF " + std::to_string(NBLOCK) +
                           " REALS IS LONGER THAN THE WORK ARRAY (" +
                           std::to_string(WA.size() / 2) + " REALS)");
}

// The next line of the text channel as a card, or a stop naming the file.
Card next_card(std::istream& in, int ITXT, int asked) {
  std::string raw;
  if (!std::getline(in, raw))
    dump_stop(" READFLU", "FILE " + chan_name(ITXT) + " ENDS AFTER " +
                              std::to_string(chan_line(ITXT)) + " LINES; " + std::to_string(asked) +
                              " WERE ASKED");
  // The line counter moves only after a successful read, so the message for a short file gives the
  // number of lines really obtained.
  return make_card(raw, chan_name(ITXT), ++chan_line(ITXT));
}

}  // namespace

void DUMPFLU(std::string_view HEAD, WorkArray& WA, const int32_t* IPAR, const double* RPAR,
             int ITXT, int IREC, int NINT, int NREAL, int NBLOCK) {
  // Comes before the files are opened, because opening empties them; a block that is too long
  // leaves an earlier dump intact.
  check_block(" DUMPFLU", WA, NBLOCK);
  for (auto [channel, name] : {std::pair{ITXT, "DATA.FLU"}, std::pair{IREC, "VECTOR.FLU"}})
    if (!open_update(channel, name)) dump_stop(" DUMPFLU", std::string("CANNOT OPEN ") + name);
  std::string head(HEAD.substr(0, std::min<size_t>(HEAD.size(), 80)));
  head.resize(80, ' ');
  fwrite(ITXT, "(A80)", {head});
  for (int i = 0; i < NINT; ++i)
    fwrite(ITXT, "(A6,A1,I10)", {name_of(kIntegerNames, i), "=", IPAR[i]});
  // D13.5 keeps five decimals of the mantissa, so a real parameter comes back rounded to that
  // precision.
  for (int i = 0; i < NREAL; ++i)
    fwrite(ITXT, "(A6,A1,D13.5)", {name_of(kRealNames, i), "=", RPAR[i]});
  WRITED(WA.reals(1), NBLOCK, IREC);
  rewind_chan(ITXT);
  rewind_chan(IREC);
}

void READFLU(std::string& HEAD, WorkArray& WA, int32_t* IPAR, double* RPAR, int ITXT, int IREC,
             int NINT, int NREAL, int NBLOCK) {
  check_block(" READFLU", WA, NBLOCK);
  std::istream* in = in_chan(ITXT);
  if (!in) dump_stop(" READFLU", "CHANNEL " + std::to_string(ITXT) + " IS NOT OPEN FOR READING");
  // Everything is read before anything is stored, so a short or broken dump
  // leaves the caller's arrays as they were.
  const int asked = 1 + std::max(NINT, 0) + std::max(NREAL, 0);
  std::string head, name;
  fread_card(next_card(*in, ITXT, asked), "(A80)", {&head});
  std::vector<int> ints(std::max(NINT, 0));
  std::vector<double> reals(std::max(NREAL, 0));
  for (int& v : ints) fread_card(next_card(*in, ITXT, asked), "(A7,I10)", {&name, &v});
  for (double& v : reals) fread_card(next_card(*in, ITXT, asked), "(A7,D13.5)", {&name, &v});
  // The block goes straight into the work array, so it waits until the last text line has been
  // read. HEAD, IPAR and RPAR are set only after this call has returned.
  READD(WA.reals(1), NBLOCK, IREC);
  head.resize(130, ' ');
  HEAD = head;
  std::copy(ints.begin(), ints.end(), IPAR);
  std::copy(reals.begin(), reals.end(), RPAR);
  close_chan(ITXT);
  close_chan(IREC);
}

void CLEARFLU(std::string& HEAD, WorkArray& WA, int32_t* IPAR, double* RPAR, int NINT, int NREAL,
              int NBLOCK) {
  check_block(" CLEARFLU", WA, NBLOCK);
  HEAD.assign(130, ' ');
  ICLEAR(IPAR, NINT);
  CLEAR(RPAR, NREAL);
  CLEAR(WA.reals(1), NBLOCK);
}

}  // namespace zirf
