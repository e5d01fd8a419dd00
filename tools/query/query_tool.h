#ifndef QUERY_TOOL_H
#define QUERY_TOOL_H

// pelmy-query: asks game servers about themselves from the command line,
// with the engine's console table or as JSON. The whole program but its
// entry, so that tests can run it on the engine's test clock.

// Runs the program with its command line (argv[0] its name); the exit
// status. The engine ends the process itself on a fatal error: an address
// that does not resolve or answer in the console table. The engine's
// argument list is the caller's again afterwards.
int QueryToolMain(int argc, char **argv);

#endif
