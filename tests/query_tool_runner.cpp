/*
 * Calls the tool's main function with an argument list built as the system would build it, and
 * captures its output on request.
 */
#include "query_tool_runner.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "query_tool.h"

int QueryToolStatus(const std::vector<std::string> &args)
{
    std::vector<std::string> texts = {"pelmy-query"};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char *> argv;
    // By reference, since argv must point into texts itself, which may not grow from here on.
    for (std::string &text : texts)
    {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    return QueryToolMain(static_cast<int>(texts.size()), argv.data());
}

ProcessResult RunQueryTool(const std::vector<std::string> &args)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ProcessResult result;
    result.status = QueryToolStatus(args);
    fflush(stdout);
    fflush(stderr);
    result.err = testing::internal::GetCapturedStderr();
    result.out = testing::internal::GetCapturedStdout();
    return result;
}
