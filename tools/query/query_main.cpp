/*
 * Passes the command line to QueryToolMain and returns its exit status.
 */
#include "query_tool.h"

int main(int argc, char **argv)
{
    return QueryToolMain(argc, argv);
}
