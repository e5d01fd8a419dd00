#ifndef PROCESS_CPU_H
#define PROCESS_CPU_H

// The processor time of another process, from /proc, for benchmarks that
// run the real programs.

#include <sys/types.h>

// CPU seconds the process (all its threads) has used so far.
double ProcessCpuSeconds(pid_t pid);

// The times its threads were put on a processor so far: its wake-ups, and
// its preemptions.
unsigned long long ProcessTimesRun(pid_t pid);

#endif
