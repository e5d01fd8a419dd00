/*
 * Turns four signals into bytes on a pipe and diverts terminal output into a memory file while a
 * screen is up. Holding makes the pipe first, then installs the handlers that write to it, then
 * swaps the descriptors. Releasing undoes the handlers and the descriptors before it closes the
 * pipe. The state is global, so there is one hold at a time, and a non-negative signal_pipe[0]
 * marks it as active.
 */
#include "txt_terminal.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

constexpr std::array<int, 4> kCaughtSignals = {SIGINT, SIGTERM, SIGHUP, SIGWINCH};

int signal_pipe[2] = {-1, -1};
std::array<struct sigaction, kCaughtSignals.size()> previous_actions;

// The held output, and where it goes when released: the first of standard
// output and standard error that is the terminal.
int held_output = -1;
// Indexed by descriptor minus one: standard output (1) uses slot 0, standard error (2) slot 1. A
// value of -1 means that stream was not diverted.
int saved_fds[2] = {-1, -1};

void CatchSignal(int sig)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved_errno = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);

    // the pipe never blocks: a full pipe has a signal to handle already
    (void)!write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

bool MakeSignalPipe(void)
{
    // O_NONBLOCK applies to both ends, so reading an empty pipe returns at once too.
    if (pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        signal_pipe[0] = signal_pipe[1] = -1;
        return false;
    }
    return true;
}

void CatchSignals(void)
{
    struct sigaction action = {};

    action.sa_handler = CatchSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kCaughtSignals.size(); ++i)
    {
        // Recorded even for a signal that is left ignored, so that RestoreSignals can write back
        // every entry without a test.
        sigaction(kCaughtSignals[i], nullptr, &previous_actions[i]);
        // a signal ignored (under nohup) stays ignored
        if (previous_actions[i].sa_handler != SIG_IGN)
        {
            sigaction(kCaughtSignals[i], &action, nullptr);
        }
    }
}

void RestoreSignals(void)
{
    for (size_t i = 0; i < kCaughtSignals.size(); ++i)
    {
        sigaction(kCaughtSignals[i], &previous_actions[i], nullptr);
    }
}

// Standard output and error, where they are the terminal, go into a file
// in memory until released.
void HoldOutput(void)
{
    // Text buffered before the hold would otherwise be flushed into the memory file later.
    fflush(stdout);
    fflush(stderr);
    held_output = memfd_create("pelmy-held-output", MFD_CLOEXEC);
    if (held_output < 0)
    {
        return;
    }
    for (int fd : {STDOUT_FILENO, STDERR_FILENO})
    {
        if (isatty(fd))
        {
            saved_fds[fd - 1] = fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (saved_fds[fd - 1] >= 0)
            {
                // Both streams share one file offset, so their writes follow each other instead of
                // overwriting.
                dup2(held_output, fd);
            }
        }
    }
}

void WriteAll(int fd, const char *data, ssize_t length)
{
    // write may take only part: 1000 of 4096 bytes leaves 3096 to send from data + 1000. Errors
    // other than EINTR drop the rest.
    while (length > 0)
    {
        const ssize_t n = write(fd, data, static_cast<size_t>(length));
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return;
        }
        data += n;
        length -= n;
    }
}

void ReleaseOutput(void)
{
    int target = -1;

    // Flushed while the descriptors still lead to the memory file, so that buffered text comes
    // after what is already held.
    fflush(stdout);
    fflush(stderr);
    for (int fd : {STDOUT_FILENO, STDERR_FILENO})
    {
        int &saved = saved_fds[fd - 1];
        if (saved >= 0)
        {
            dup2(saved, fd);
            close(saved);
            saved = -1;
            target = target < 0 ? fd : target;
        }
    }
    if (held_output < 0)
    {
        return;
    }
    char buffer[4096];
    ssize_t n;
    // The shared offset stands at the end of the held text after the writes.
    lseek(held_output, 0, SEEK_SET);
    while (target >= 0 && (n = read(held_output, buffer, sizeof(buffer))) > 0)
    {
        WriteAll(target, buffer, n);
    }
    close(held_output);
    held_output = -1;
}

} // namespace

bool TXT_HoldTerminal(void)
{
    // A second hold would record our own handler as the previous action.
    if (signal_pipe[0] >= 0)
    {
        return true;
    }
    if (!MakeSignalPipe())
    {
        return false;
    }
    CatchSignals();
    HoldOutput();
    return true;
}

void TXT_ReleaseTerminal(void)
{
    if (signal_pipe[0] < 0)
    {
        return;
    }
    RestoreSignals();
    ReleaseOutput();
    close(signal_pipe[0]);
    close(signal_pipe[1]);
    signal_pipe[0] = signal_pipe[1] = -1;
}

int TXT_TerminalSignalFd(void)
{
    return signal_pipe[0];
}

int TXT_TakeTerminalSignal(void)
{
    unsigned char byte;

    if (signal_pipe[0] < 0 || read(signal_pipe[0], &byte, 1) != 1)
    {
        return 0;
    }
    return byte;
}

void TXT_EndBySignal(int sig)
{
    struct sigaction action = {};

    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    // Returns for a signal whose default action is to be ignored, such as SIGWINCH.
    raise(sig);
    // a signal that does not end the program (ignored before we caught it)
    _exit(128 + sig);
}
