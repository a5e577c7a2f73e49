#include "solvers/sparse_failure.h"

#include <algorithm>

#include "common/fortran_format.h"
#include "common/memory_limits.h"
#include "common/memory_room.h"
#include "solvers/sparse_memory_rules.h"

namespace zirf {
namespace {

std::string line(const char* format, const std::vector<FArg>& args) {
  std::string text = fformat(format, args);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string room_advice(const MemoryRoom& room) {
  if (room.process_limit)
    return " RAISE THE PROCESS'S MEMORY LIMIT, OR RUN WHERE MORE MEMORY IS FREE";
  return " RUN WHERE MORE MEMORY IS FREE, OR ON A SMALLER MODEL";
}

std::string room_line(const MemoryRoom& room) {
  if (room.mb < 0.0) return " THE MEMORY AVAILABLE IS NOT KNOWN";
  return " " + memory_room_text(room);
}

// The refusal of ASKED MB in one allocation: what the job needs, the room it
// had and, under a limit, the limit that serves. An allocation smaller than
// the factorisation's working space came beside it, and the factorisation
// allocates more beside it still; the analysis's need is a bound that holds
// its allocations. Under a process limit a refusal shows that the job's
// allocations with this one passed the room it had, whatever the figures:
// the need named is then more than the room, so that the limit named lets
// the refused allocation in. (The machine's available memory is no such
// bound: the system may refuse less, or grant more.)
std::string refusal_line(const SparseFailure& F, double asked) {
  std::string line =
      " THE SYSTEM REFUSED THE SPARSE SOLVER " + megabytes_text(asked) + " MB IN ONE ALLOCATION";
  const double room = F.room.process_limit ? std::max(F.room.mb, 0.0) : 0.0;
  double need = std::max(asked, room + asked);
  if (F.info1 != -13) {
    line += " (IN THE ANALYSIS OF THE MATRIX)";
    need = std::max(need, F.need_mb);
    if (F.need_mb > asked)
      line += ": THE ANALYSIS NEEDS MORE THAN " + megabytes_text(std::max(F.need_mb, room)) + " MB";
  } else if (F.need_mb > 0.0) {
    const std::string space = " ITS WORKING SPACE OF " + megabytes_text(F.need_mb) +
                              " MB (AN ALLOWANCE OF " + std::to_string(F.allowance) +
                              " % ON ITS ESTIMATE)";
    if (asked < F.need_mb) {
      const double more_than = std::max(F.need_mb + asked, room);
      line += " BESIDE" + space + ": THE FACTORISATION NEEDS MORE THAN " +
              megabytes_text(more_than) + " MB";
      need = more_than + std::max(asked, solver_margin_mb(F.need_mb));
    } else {
      line += " FOR" + space;
      need = std::max(asked, room) + solver_margin_mb(asked);
    }
  }
  return line + "; " + memory_shortfall_text(need, F.room);
}

// Delayed pivots needed more than the working space of the last try: the
// next try's allowance, what it needs, the room and the limit that serves
// it; past the most the solver takes, the room alone.
std::vector<std::string> larger_allowance_lines(const SparseFailure& F) {
  if (F.allowance >= kMostAllowance || !(F.need_mb > 0.0))
    return {" NO LARGER ALLOWANCE IS TRIED:" + room_line(F.room)};
  const int next = allowance_after_delayed_pivots(F.allowance, kMostAllowance);
  const double estimate = F.need_mb / (1.0 + F.allowance / 100.0);
  const double space = estimate * (1.0 + next / 100.0);
  const double need = space + solver_margin_mb(estimate);
  // The tries may end before the room does: it is said to bar the next one
  // only when the next one's need passes it.
  const bool fits = F.room.mb < 0.0 || need <= F.room.mb;
  return {std::string(fits ? " NO LARGER ALLOWANCE IS TRIED" : " NO LARGER ALLOWANCE FITS") +
          ": AN ALLOWANCE OF " + std::to_string(next) + " % MAKES A WORKING SPACE OF " +
          megabytes_text(space) + " MB AND THE FACTORISATION NEEDS ABOUT " + megabytes_text(need) +
          " MB; " + memory_shortfall_text(need, F.room)};
}
}  // namespace

double sparse_size_megabytes(int info2) {
  const double entries = info2 < 0 ? -1.0E6 * info2 : static_cast<double>(info2);
  return entries * 8.0 / 1.0E6;
}

std::vector<std::string> sparse_failure_lines(const SparseFailure& F) {
  const double asked = sparse_size_megabytes(F.info2);
  switch (F.info1) {
    case -5:
    case -7:
    case -13:
      return {refusal_line(F, asked), room_advice(F.room)};
    case -8:
    case -9:
    case -11:
    case -12:
    case -14:
    case -15: {
      std::vector<std::string> lines{
          line("(' THE SPARSE FACTORISATION NEEDED MORE WORKING SPACE THAN ITS ESTIMATE AND AN',"
               "' ALLOWANCE OF',I5,' % (PIVOTS DELAYED BY A BADLY CONDITIONED MATRIX)')",
               {F.allowance})};
      for (const std::string& l : larger_allowance_lines(F)) lines.push_back(l);
      lines.push_back(
          " A MATRIX THAT GROWS SO BADLY CONDITIONED OFTEN COMES FROM ITERATIONS THAT DIVERGE: "
          "SEE THE NORMS ABOVE");
      return lines;
    }
    case -6:
    case -10: {
      std::vector<std::string> lines{
          " THE MATRIX IS SINGULAR: A COMBINATION OF UNKNOWNS THAT NO EQUATION FIXES"};
      if (F.equation != 0 && F.node != 0)
        lines.push_back(
            line("(' THE SPARSE SOLVER MET A ZERO PIVOT IN EQUATION ',I9,', DOF KIND ',"
                 "I2,' OF NODE ',I9)",
                 {F.equation, F.kind, F.node}));
      else if (F.equation != 0)
        lines.push_back(
            line("(' THE SPARSE SOLVER MET A ZERO PIVOT IN EQUATION ',I9)", {F.equation}));
      lines.push_back(
          " HOLD WHAT NOTHING FIXES (A PRESSURE LEVEL, A BODY THAT CAN MOVE AS A WHOLE) OR GIVE "
          "THE "
          "NODE AN ELEMENT");
      return lines;
    }
    case -90:
      return {
          " THE SPARSE SOLVER COULD NOT WRITE OR READ ITS FACTOR FILES OUT OF CORE: A FULL "
          "DISK, OR THE FOLDER ZIRF_OUT_OF_CORE NAMES TAKEN AWAY DURING THE RUN"};
    default:
      break;
  }
  if (F.info1 > 0)
    return {
        line("(' THE SPARSE FACTORISATION ENDED WITH A WARNING (INFO(1) =',I5,', INFO(2) =',"
             "I10,'): ITS FACTORS ARE NOT TRUSTED')",
             {F.info1, F.info2})};
  return {
      line("(' THE SPARSE SOLVER STOPPED WITH ITS ERROR INFO(1) =',I5,', INFO(2) =',I10,"
           "': A FAULT OF THE PROGRAM OR THE SOLVER, NOT OF THE MODEL')",
           {F.info1, F.info2})};
}

}  // namespace zirf
