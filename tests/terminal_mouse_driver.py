#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of its own and passes the terminal's
input and output through, as a terminal emulator would; the lines written
to the FIFO named first are sent to the program as the terminal's mouse
reports, in the X10 encoding that terminfo's kmous announces:
"click COLUMN ROW" a left-button press and release on that cell (counted
from 0), "wheel COLUMN ROW up" or "... down" a turn of the wheel there.

    terminal_mouse_driver.py FIFO PROGRAM [ARGUMENT...]
"""

import fcntl
import os
import pty
import select
import signal
import sys
import termios
import tty

LEFT_PRESS, RELEASE, WHEEL_UP, WHEEL_DOWN = 0, 3, 64, 65


def mouse_report(button, column, row):
    return b"\x1b[M" + bytes([32 + button, 33 + column, 33 + row])


def copy_size(master):
    size = fcntl.ioctl(sys.stdin.fileno(), termios.TIOCGWINSZ, b"\0" * 8)
    fcntl.ioctl(master, termios.TIOCSWINSZ, size)


def run_command(master, line):
    words = line.split()
    if len(words) < 3:
        return
    column, row = int(words[1]), int(words[2])
    if words[0] == b"click":
        os.write(master, mouse_report(LEFT_PRESS, column, row) +
                 mouse_report(RELEASE, column, row))
    elif words[0] == b"wheel" and len(words) == 4:
        button = WHEEL_UP if words[3] == b"up" else WHEEL_DOWN
        os.write(master, mouse_report(button, column, row))


def relay(master, commands):
    pending = b""
    while True:
        ready, _, _ = select.select([sys.stdin.fileno(), master, commands], [], [])
        if master in ready:
            try:
                data = os.read(master, 65536)
            except OSError:
                return
            if not data:
                return
            os.write(sys.stdout.fileno(), data)
        if sys.stdin.fileno() in ready:
            os.write(master, os.read(sys.stdin.fileno(), 65536))
        if commands in ready:
            pending += os.read(commands, 4096)
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                run_command(master, line)


def main():
    fifo, argv = sys.argv[1], sys.argv[2:]
    pid, master = pty.fork()
    if pid == 0:
        os.execv(argv[0], argv)
    copy_size(master)
    signal.signal(signal.SIGWINCH, lambda *_: copy_size(master))
    # opened for writing too, so that the end of one writer is no end of file
    commands = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    try:
        relay(master, commands)
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSAFLUSH, saved)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
