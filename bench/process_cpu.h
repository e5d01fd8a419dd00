#ifndef PROCESS_CPU_H
#define PROCESS_CPU_H

// The processor time of another process, from /proc, for benchmarks that
// run the real programs.

#include <sys/types.h>

// CPU seconds (user and system) the process has used so far.
double ProcessCpuSeconds(pid_t pid);

#endif
