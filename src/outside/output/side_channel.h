#pragma once
// The channels of the result writers outside the analysis.
namespace zirf {

// The writers outside the analysis open their files on a channel range of
// their own: a file that one of them opens by name never closes a file that
// the run keeps open under the same number (the monitor file on 142, the step
// file of the step, the graphics file on 59).
inline int side_channel(int channel) { return (1 << 29) + channel; }

}  // namespace zirf
