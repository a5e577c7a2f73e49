/*
 * Averages interface forces with those stored in a file, and pairs points with nodes by position.
 * AVZFLUID reads the whole file, closes it and only then reopens the same channel for output,
 * because opening for output would lose the old forces. Since the mean is what gets stored, each
 * call averages with the previous mean: a steady force of 4 after a stored 0 gives 2, then 3.
 */
#include "outside/solid/interface_exchange.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <string>

#include "common/card.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

[[noreturn]] void stop_on(const std::string& what) {
  fline(console(), {what});
  stop_run(kStopInput);
}

}  // namespace

void AVZFLUID(const IfcPair* LIST, int NIFC, const double* NDVEC, int NETIP) {
  // The forces of the last exchange, read whole before the file is rewritten.
  std::vector<double> before(3 * static_cast<size_t>(std::max(NIFC, 0)));
  if (!open_input(kZfluidChan, kZfluidName))
    stop_on(std::string(" AVZFLUID: FILE ") + kZfluidName + " CANNOT BE OPENED FOR READING");
  std::istream& is = *in_chan(kZfluidChan);
  std::string line;
  for (int j = 0; j <= NIFC; ++j) {
    if (!std::getline(is, line))
      stop_on(std::string(" AVZFLUID: FILE ") + kZfluidName + " HOLDS " +
              std::to_string(std::max(j - 1, 0)) + " PAIRS; " + std::to_string(NIFC) +
              " WERE EXPECTED");
    if (j == 0) continue;
    const Card card = make_card(line, kZfluidName, j + 1);
    // The node number read is not used: old and new forces are matched by position, so LIST must
    // keep its order between calls.
    int node = 0;
    fread_card(card, kZfluidLine,
               {&node, &before[3 * (j - 1)], &before[3 * (j - 1) + 1], &before[3 * (j - 1) + 2]});
  }
  close_chan(kZfluidChan);

  if (!open_output(kZfluidChan, kZfluidName)) stop_on(std::string("CANNOT OPEN ") + kZfluidName);
  fwrite(kZfluidChan, "(I5)", {NIFC});
  for (int j = 0; j < NIFC; ++j) {
    double F[3];
    zfluid_pair_forces(NDVEC, NETIP, LIST[j].I2, F);
    double mean[3] = {0.0, 0.0, 0.0};
    // Components beyond NETIP are written as 0.
    for (int k = 0; k < NETIP && k < 3; ++k) mean[k] = (F[k] + before[3 * j + k]) * 0.5;
    fwrite(kZfluidChan, kZfluidLine, {LIST[j].I1, mean[0], mean[1], mean[2]});
  }
  close_chan(kZfluidChan);
}

std::vector<IfcPair> IFCMATCH(const double* POINTS, const double* XYZ, int M, int NN) {
  std::vector<IfcPair> pairs;
  for (int j = 0; j < M; ++j)
    for (int n = 1; n <= NN; ++n) {
      bool close = true;
      // POINTS is stored column by column, XYZ node by node. A point may match several nodes or
      // none.
      for (int a = 0; a < 3 && close; ++a)
        close = std::abs(POINTS[int64_t{a} * M + j] - XYZ[3 * int64_t{n - 1} + a]) < 1.0E-10;
      if (close) pairs.push_back({n, n});
    }
  return pairs;
}

}  // namespace zirf
