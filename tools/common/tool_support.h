#ifndef TOOL_SUPPORT_H
#define TOOL_SUPPORT_H

#include <cstddef>
#include <string>

// What the generators under tools/ share: their command line and output.

// Makes argv the program's argument list, with "-nogui" added: a generator
// reports errors on the terminal only, having no window to speak of.
void ToolInit(int argc, char **argv);

// The value after the option name on the command line, or fallback.
const char *ToolOption(const char *name, const char *fallback);

// Writes size bytes to path (created or truncated); failure ends the
// program.
void ToolWriteFile(const std::string &path, const void *data, size_t size);

#endif
