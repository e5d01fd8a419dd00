#ifndef I_PLATFORM_H
#define I_PLATFORM_H

// The few services that differ between operating systems. Everything else
// in the program reaches the system only through here.

// New string: the directory that holds the running executable, without a
// trailing separator; null when it cannot be found.
char *I_GetExecutableDirectory(void);

// A program that was started (its process id here).
typedef long i_process_t;

// Starts the program at path with the argument vector argv (argv[0]
// included, ended by a null pointer), without a shell, and returns at once:
// 0 with the program in *process, or the errno value of the failure (no
// such file, not executable, or not a program the system can run).
int I_StartProgram(const char *path, const char *const *argv, i_process_t *process);

// Waits for a started program to end. Returns its exit status, or -1 when
// it did not end normally.
int I_WaitForProgram(i_process_t process);

// Opens a URL or a folder with the desktop's handler, without waiting for
// it to finish. True when the handler could be started.
bool I_OpenWithDesktop(const char *target);

// True when a graphical display is there to show windows on (DISPLAY or
// WAYLAND_DISPLAY is set), so that the desktop's handler can show a page
// or a folder.
bool I_HaveDisplay(void);

// New string: a string value from the system registry, or null when there
// is none (always null where there is no registry).
char *I_GetRegistryString(const char *key, const char *value_name);

// True when the desktop is scaled for large text (144 dots per inch or
// more horizontally). Needs SDL's video subsystem.
bool I_UseLargeFont(void);

// The directory for temporary files: TEMP, else TMPDIR, else /tmp.
const char *I_GetTempDirectory(void);

#endif
