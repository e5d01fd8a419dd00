#ifndef MODE_H
#define MODE_H

// The game being configured. So far: the name of its executable.

// Records the file name (no directory) of the selected game's executable,
// as it lies next to setup; the text is copied.
void SetExecutable(const char *name);

// The file name of the selected game's executable; the Gorv game's until
// another game is selected. The text stays owned by this module.
const char *GetExecutableName(void);

#endif
