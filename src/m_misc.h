#ifndef M_MISC_H
#define M_MISC_H

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include <sys/stat.h>

#include "m_bounded.h"
#include "pelmytype.h"

#define DIR_SEPARATOR '/'
#define DIR_SEPARATOR_S "/"
#define PATH_SEPARATOR ':'

// Creates one directory level; an existing directory is not an error.
void M_MakeDirectory(const char *dir);

// True when the file can be opened for reading, or names a directory.
boolean M_FileExists(const char *file);

// Looks for the file under its own name and a few case variants of its
// file-name part; returns a new copy of the variant that exists, or null.
char *M_FileCaseExists(const char *file);

// Length of an open file; its position is left where it was.
long M_FileLength(FILE *handle);

// Writes length bytes to the named file, creating or truncating it.
boolean M_WriteFile(const char *name, const void *source, int length);

// Replaces the named file by length bytes: they go to a new file in the same
// directory, which is then renamed over the old one, so that a failure
// leaves the old file as it was. A file that already holds exactly these
// bytes is left alone; a symbolic link is followed, not replaced. The new
// file reaches the disk before the rename. An existing file that the user
// may not write is refused (EACCES), as is one that is not a regular file
// (EISDIR for a directory, else ENOTSUP). 0 on success, else the errno value
// of the failing step.
int M_ReplaceFile(const char *name, const void *source, size_t length);

// A file replaced in two steps, so that several files can change together:
// Prepare writes the new bytes beside the file (to the disk, with the old
// file's permissions), Commit renames them into place, and Undo puts the old
// file back after a Commit that kept it. What is left over (the new bytes
// not committed, the old file kept) goes with the object. The same checks
// as M_ReplaceFile; each step answers 0 or the errno value of what failed.
class FileReplacement
{
  public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    int Prepare(const char *name, const void *source, size_t length);
    int Commit(bool keep_old);
    void Undo();

  private:
    std::string target_;
    std::string sibling_;
    std::string backup_;
    bool existed_ = false;
    bool unchanged_ = false;
    bool committed_ = false;
};

// Reads the whole of a regular file of at most limit bytes into *text (and
// its status into *info, when given). It is opened without blocking and read
// only when it is a regular file, so that a FIFO or a device cannot hang the
// program. 0 on success; else the errno value of open (ENOENT: there is no
// such file), EISDIR for a directory, ENOTSUP for anything else that is not
// a regular file, EFBIG when it holds more than limit bytes, EIO when
// reading fails.
int M_ReadRegularFile(const char *name, size_t limit, std::string *text,
                      struct stat *info = nullptr);

// Why reading or replacing a file failed with err, for a message: "not a
// regular file", "larger than N MiB" (N: limit in MiB) or the system's text.
std::string M_FileErrorText(int err, size_t limit);

// Removes the temporary files that saves into dir leave when they are cut
// short (by a kill): regular files of this user named as those are, last
// changed more than a minute before now.
void M_RemoveStaleTempFiles(const char *dir, time_t now);

// The file that a write to name reaches: symbolic links followed, also a
// link to a file that does not exist yet, and its directory made canonical
// (name as far as it was followed when the directory does not exist).
std::string M_ResolvePath(const char *name);

// Reads a whole file into a new zone block (PU_STATIC) with a NUL after the
// last byte; returns the length. Failure ends the program.
int M_ReadFile(const char *name, unsigned char **buffer);

// New string: the temporary directory joined with the given name. The file
// itself is not created.
char *M_TempFile(const char *s);

// Creates a new file, readable and writable by this user only, in the
// temporary directory, and writes length bytes into it. Its name is name
// with the "XXXXXX" before the extension replaced to make it unique; an
// existing file or link is never opened. Returns 0 and the new path (C heap,
// the caller's) in *path, or the errno value of the failing step with
// nothing left behind and *path null.
int M_CreatePrivateTempFile(const char *name, const void *data, size_t length, char **path);

// New string: the part of path before its last separator, or ".".
char *M_DirName(const char *path);

// The part of path after its last separator (a pointer into path).
const char *M_BaseName(const char *path);

// The upper-case file name of path, without extension, as an 8-byte lump
// name (NUL-padded, not terminated when all 8 bytes are used).
void M_ExtractFileBase(const char *path, char *dest);

void M_ForceUppercase(char *text);
void M_ForceLowercase(char *text);

// Case-insensitive search; a pointer into haystack, or null.
const char *M_StrCaseStr(const char *haystack, const char *needle);

// New copy of orig; running out of memory ends the program.
char *M_StringDuplicate(const char *orig);

// New string: haystack with every occurrence of needle (not empty) replaced.
char *M_StringReplace(const char *haystack, const char *needle, const char *replacement);

boolean M_StringStartsWith(const char *s, const char *prefix);
boolean M_StringEndsWith(const char *s, const char *suffix);

// New string: all arguments concatenated; the list ends with a null pointer.
char *M_StringJoin(const char *s, ...);

// Parses a hexadecimal ("0x"), octal (leading 0) or decimal number.
boolean M_StrToInt(const char *str, int *result);

// New string: text in the OEM code page (code page 437) as UTF-8.
char *M_OEMToUTF8(const char *ansi);

#endif
