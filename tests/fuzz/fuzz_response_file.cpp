// Splits any text as a response file and checks that every argument lies
// inside the buffer and ends there.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "m_argv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    std::vector<char *> args;

    M_ParseResponseText(text.data(), static_cast<long>(size), &args);
    for (char *arg : args)
    {
        const char *end = text.data() + text.size();
        if (arg < text.data() || arg >= end || memchr(arg, '\0', end - arg) == nullptr)
        {
            abort();
        }
    }
    return 0;
}
