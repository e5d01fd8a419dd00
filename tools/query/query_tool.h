#ifndef QUERY_TOOL_H
#define QUERY_TOOL_H

// pelmy-query: asks game servers about themselves from the command line,
// with the engine's console table, as a JSON array or as one JSON object a
// line; each server is printed as it answers. All of the program but its
// entry, so that tests can run it on the query engine's test clock.

// Runs the program with its command line (argv[0] its name); the exit
// status. The engine's argument list and message prefix are the caller's
// again afterwards.
int QueryToolMain(int argc, char **argv);

#endif
