#ifndef TXT_TERMINAL_H
#define TXT_TERMINAL_H

// What the terminal back end holds back while its screen is up, so that the
// terminal is given back as it was: the program's own output (held and
// shown once the screen is left, not over it), and the signals that end the
// program (turned into a byte on a pipe that the back end's wait watches,
// so that it can leave the screen before the program ends).

// Starts holding back the output of standard output and standard error
// where they are the terminal, and catches SIGINT, SIGTERM, SIGHUP and
// SIGWINCH. False (and nothing held) when the pipe cannot be made.
bool TXT_HoldTerminal(void);

// Lets the held output through (written to the terminal now) and puts the
// signal handlers back.
void TXT_ReleaseTerminal(void);

// The file descriptor that becomes readable when a caught signal arrives
// (-1 while nothing is held).
int TXT_TerminalSignalFd(void);

// The next caught signal (SIGWINCH for a change of the terminal's size),
// or 0 when none is waiting.
int TXT_TakeTerminalSignal(void);

// Ends the program by the signal sig as it would have ended without the
// handler (call after TXT_ReleaseTerminal).
[[noreturn]] void TXT_EndBySignal(int sig);

#endif
