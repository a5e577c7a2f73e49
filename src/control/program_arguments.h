#pragma once
// The command line of zirf: the program asks for its files on the console and
// takes no arguments but a request for its usage.
#include <iosfwd>
#include <string>
#include <vector>

namespace zirf {

// The exit status when ARGS (the arguments after the program's name) end the
// program before the run: 0 after the usage on OUT for "--help" or "-h"
// alone, 2 after a refusal on ERR for anything else; -1 when there are none
// and the run goes on.
int take_program_arguments(const std::vector<std::string>& ARGS, std::ostream& OUT,
                           std::ostream& ERR);

}  // namespace zirf
