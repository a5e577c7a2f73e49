/*
 * Prints the nodal values of the current step as six tables, one for each DOF kind, on the stream
 * of the given channel. One loop over the kinds picks the heading by the global ILANG, then
 * gathers node numbers and values into a buffer that is written whenever it holds four nodes or
 * the last node is reached.
 */
#include "output/nodal_tables.h"

#include <ostream>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "output/result_io.h"

namespace zirf {
namespace {

// Title and column lines of the six tables (DOF kinds 1 to 6), English and Serbian.
struct TableHead {
  const char* title;
  const char* columns;
};

// Each node group of these lines is 18 characters wide, to stand above the value columns of
// NODLIST.
constexpr const char* kVelocityColumnsEn =
    " NODE  VELOCITY    NODE  VELOCITY    NODE  VELOCITY    NODE VELOCITY   ";
constexpr const char* kVelocityColumnsSr =
    " CVOR   BRZINA     CVOR   BRZINA     CVOR   BRZINA     CVOR  BRZINA    ";

// The position in the array is the DOF kind less one, so the order is fixed: pressures, kind 4,
// sit at index 3.
constexpr TableHead kEnglish[6] = {
    {"    N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 1 ", kVelocityColumnsEn},
    {"    N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 2 ", kVelocityColumnsEn},
    {"    N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 3 ", kVelocityColumnsEn},
    {"                    N O D A L    P R E S S U R E S",
     " NODE  PRESSURE    NODE  PRESSURE    NODE  PRESSURE    NODE PRESSURE   "},
    {"                  N O D A L    T E M P E R A T U R E S",
     " NODE  TEMPERATURE NODE  TEMPERATURE NODE  TEMPERATURE NODE TEMPERATURE"},
    {"                  N O D A L    E L E C.  P O T E N.",
     " NODE  ELECT.POTEN. NODE  ELEC. POTEN. NODE  ELEC. POTEN. NODE   ELEC. POTEN."}};

// The same index is used for both languages, so the order here has to match kEnglish.
constexpr TableHead kSerbian[6] = {
    {"    C V O R N E    B R Z I N E    U    X 1    P R A V C U            ", kVelocityColumnsSr},
    {"    C V O R N E    B R Z I N E    U    X 2    P R A V C U            ", kVelocityColumnsSr},
    {"    C V O R N E    B R Z I N E    U    X 3    P R A V C U            ", kVelocityColumnsSr},
    {"                  C V O R N I    P R I T I S C I  ",
     " CVOR  PRITISAK    CVOR  PRITISAK    CVOR  PRITISAK    CVOR  PRITISAK  "},
    {"                  C V O R N E    T E M P E R A T U R E",
     " CVOR  TEMPERATURA CVOR  TEMPERATURA CVOR  TEMPERATURA CVOR TEMPERATURA"},
    {"                  C V O R N E    E L E K T R.   P O T.",
     " CVOR  ELEKTRIKA CVOR  ELEKTRIKA CVOR  ELEKTRIKA CVOR ELEKTRIKA  "}};

}  // namespace

void NODLIST(const double* GNODE, int IUNIT, int /*IDPRIT*/, int NP, const double* /*WSHEAR*/,
             int IFORM) {
  std::ostream& os = chan(IUNIT);
  // Both layouts take 18 characters per node (5 + 3 + 10 and 5 + 13), so the same column lines
  // serve either one.
  const char* layout = IFORM == 1 ? "(4(I5,3X,F10.3))" : "(4(I5,D13.5))";
  std::vector<FArg> line;
  line.reserve(8);
  for (int kind = 1; kind <= 6; ++kind) {
    if (ILANG == 0 || ILANG == 1) {
      const bool english = ILANG == 1;
      const TableHead& head = (english ? kEnglish : kSerbian)[kind - 1];
      os << '\n' << head.title << "\n\n" << head.columns << '\n';
      if (english) os << "  No.               No.               No.               No.\n";
      else os << " BROJ              BROJ              BROJ              BROJ\n";
    }
    for (int i = 1; i <= NP; ++i) {
      line.emplace_back(i);
      line.emplace_back(node_value(GNODE, i, kind));
      // Each node adds two items, so eight items are four nodes. The test on NP writes a short
      // last line: 10 nodes give lines of 4, 4 and 2. Clearing after it lets the next table start
      // with an empty buffer.
      if (line.size() == 8 || i == NP) {
        fwrite(os, layout, line);
        line.clear();
      }
    }
  }
}

}  // namespace zirf
