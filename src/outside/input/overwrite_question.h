#pragma once
// The start-up dialogue's overwrite question as a routine of its own.
#include <string>

namespace zirf {

// The overwrite question of ask_overwrite (input/dialogue_files.h): closes channel IUNIT and
// deletes NAME on consent; IRESULT is 1 when the file was deleted, 2 when it
// was kept.
void BRIS(const std::string& NAME, int IUNIT, int& IRESULT);

}  // namespace zirf
