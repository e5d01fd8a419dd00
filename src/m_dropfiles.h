#ifndef M_DROPFILES_H
#define M_DROPFILES_H

// File types of dropped files, one bit each.
#define FILETYPE_UNKNOWN 0x0
#define FILETYPE_IWAD 0x2
#define FILETYPE_PWAD 0x4
#define FILETYPE_DEH 0x8

// When the command line holds nothing but absolute file paths (files
// dropped onto the program), rewrites it into the options that name them:
// "-iwad" for a main data file, "-merge" for add-on data files, "-deh" for
// patches. Any other command line is left alone.
void M_AddLooseFiles(void);

// Adds one file dropped on the running program to the command line by the
// same rules: a main data file after "-iwad" when none is named yet, an
// add-on data file after "-merge", a patch after "-deh", each joining the
// files of its option when the option is there already. Returns the option
// it went under, or null (nothing added) for a file of no known kind or a
// text that is not an absolute path.
const char *M_AddDroppedFile(const char *path);

#endif
