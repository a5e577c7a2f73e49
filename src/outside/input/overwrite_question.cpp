/*
 * Closes a channel, asks about overwriting and deletes the file on consent.
 */
#include "outside/input/overwrite_question.h"

#include "common/channels.h"
#include "input/dialogue_files.h"

namespace zirf {

void BRIS(const std::string& NAME, int IUNIT, int& IRESULT) {
  IRESULT = 2;
  close_chan(IUNIT);
  if (!ask_overwrite(NAME)) return;
  // Trailing blanks are cut from the name; an all-blank name becomes empty.
  const size_t end = NAME.find_last_not_of(' ');
  remove_replaced({end == std::string::npos ? std::string() : NAME.substr(0, end + 1)});
  IRESULT = 1;
}

}  // namespace zirf
