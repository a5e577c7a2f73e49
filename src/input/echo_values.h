#pragma once
// Values that an echo's fixed field cannot show: the field prints asterisks,
// or a value that is not zero prints as zero. The listing then holds the
// value read in full on the line below the echo line, so that the echo never
// hides what the input took.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zirf {

// Whether the field FIELD ("F10.3") shows VALUE.
bool field_shows(std::string_view FIELD, double VALUE);

// The line that holds VALUE in full, with its line end.
std::string full_value_line(double VALUE);

// ECHO (listing lines formed by one field list) with the full value line
// after the line that holds each LABEL whose VALUE the FIELD does not show.
std::string with_full_values(std::string ECHO, std::string_view FIELD,
                             const std::vector<std::pair<std::string_view, double>>& VALUES);

}  // namespace zirf
