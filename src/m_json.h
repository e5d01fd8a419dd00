#ifndef M_JSON_H
#define M_JSON_H

#include <string>
#include <string_view>

// The text as a JSON string, in double quotes: quotes, backslashes and
// control characters escaped, every other byte (UTF-8 too) as it is.
std::string M_JsonString(std::string_view text);

#endif
