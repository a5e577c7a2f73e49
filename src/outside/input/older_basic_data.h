#pragma once
// The older form of the basic-data card.
namespace zirf {

// The older basic-data card of six fields (15I5); NGET, NMATT, NPER and NPRINT
// 0 become 1.
void BASIC1(int IULAZ, int IIZLAZ, int& NP, int& NGET, int& NMATT, int& NSTAC, int& NPER,
            int& NPRINT);

}  // namespace zirf
