#ifndef QUERY_TOOL_RUNNER_H
#define QUERY_TOOL_RUNNER_H

#include <string>
#include <vector>

#include "test_support.h"

// Runs pelmy-query's program in this process, with the arguments after its
// name, on whatever clock the query engine has; its exit status.
int QueryToolStatus(const std::vector<std::string> &args);

// The same, with what it wrote to standard output and error.
ProcessResult RunQueryTool(const std::vector<std::string> &args);

#endif
