#include "m_misc.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include "i_platform.h"
#include "i_system.h"
#include "z_native.h"

namespace
{

// The file-name part of a path: after the last separator, or all of it.
char *FileNamePart(char *path)
{
    char *sep = strrchr(path, DIR_SEPARATOR);

    return sep != nullptr ? sep + 1 : path;
}

// True when the file already holds exactly these bytes.
bool HoldsExactly(const std::string &path, const void *source, size_t length)
{
    std::string contents;

    return M_ReadRegularFile(path.c_str(), length, &contents) == 0 && contents.size() == length &&
           memcmp(contents.data(), source, length) == 0;
}

// The name of the files that setup writes before renaming them into place:
// a dot, "pelmy-" and mkstemp's six characters.
constexpr char kTempPrefix[] = ".pelmy-";
constexpr size_t kTempRandom = 6;

bool IsTempFileName(const char *name)
{
    if (strncmp(name, kTempPrefix, sizeof(kTempPrefix) - 1) != 0)
    {
        return false;
    }
    const char *random = name + sizeof(kTempPrefix) - 1;
    return strlen(random) == kTempRandom &&
           strspn(random, "abcdefghijklmnopqrstuvwxyz"
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == kTempRandom;
}

// Creates a file in target's directory that no one else uses, with a short
// name so that it fits wherever target's own name does; -1 on failure.
int CreateSibling(const std::string &target, std::string *sibling)
{
    size_t sep = target.rfind(DIR_SEPARATOR);
    std::string name = (sep == std::string::npos ? "" : target.substr(0, sep + 1)) + kTempPrefix +
                       std::string(kTempRandom, 'X');

    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
    {
        *sibling = name;
    }
    return fd;
}

// The mode a new file gets: what the user's umask leaves of 0666.
mode_t NewFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Flushes the directory's entries to the disk, so that a rename survives a
// crash; errors are of no consequence here.
void SyncDirectory(const std::string &target)
{
    size_t sep = target.rfind(DIR_SEPARATOR);
    std::string dir = sep == std::string::npos ? "." : target.substr(0, sep + 1);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd >= 0)
    {
        fsync(fd);
        close(fd);
    }
}

// 0 when an existing file may be replaced, else why not. A rename would
// go around the file's own permission, so a file the user cannot write, or
// one that nobody may write, is refused as a write to it would be.
int CheckReplaceable(const std::string &target, const struct stat &old)
{
    if (S_ISDIR(old.st_mode))
    {
        return EISDIR;
    }
    if (!S_ISREG(old.st_mode))
    {
        return ENOTSUP;
    }
    if ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)
    {
        return EACCES;
    }
    return 0;
}

// 0 when all bytes were written, else the errno value.
int WriteAll(int fd, const char *data, size_t length)
{
    while (length > 0)
    {
        ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return n < 0 ? errno : EIO;
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
    return 0;
}

// Writes a new file beside target holding the bytes, with the mode, and
// flushes it to the disk; 0 and its name in *sibling, or the errno value
// with nothing left behind.
int WriteSibling(const std::string &target, mode_t mode, const char *data, size_t length,
                 std::string *sibling)
{
    std::string name;
    int fd = CreateSibling(target, &name);

    if (fd < 0)
    {
        return errno;
    }
    fchmod(fd, mode);
    int err = WriteAll(fd, data, length);
    // on some file systems a crash after the rename would otherwise leave
    // an empty file
    if (err == 0 && fsync(fd) != 0)
    {
        err = errno;
    }
    if (close(fd) != 0 && err == 0)
    {
        err = errno;
    }
    if (err != 0)
    {
        unlink(name.c_str());
        return err;
    }
    *sibling = name;
    return 0;
}

// Keeps the old file under a name of its own, so that it can be put back:
// a second link to it, or a copy where the file system has no links.
int KeepOldFile(const std::string &target, std::string *backup)
{
    std::string name;
    int fd = CreateSibling(target, &name);

    if (fd < 0)
    {
        return errno;
    }
    // the name is ours once made; the link takes its place
    close(fd);
    if (unlink(name.c_str()) == 0 && link(target.c_str(), name.c_str()) == 0)
    {
        *backup = name;
        return 0;
    }
    unlink(name.c_str());

    std::string old;
    struct stat st;
    int err = M_ReadRegularFile(target.c_str(), SIZE_MAX, &old, &st);
    return err != 0 ? err
                    : WriteSibling(target, st.st_mode & 07777, old.data(), old.size(), backup);
}

} // namespace

std::string M_ResolvePath(const char *name)
{
    std::string path = name;
    char target[PATH_MAX];

    // as many links as the system itself follows before it gives up
    for (int links = 0; links < 40; ++links)
    {
        ssize_t n = readlink(path.c_str(), target, sizeof(target));
        if (n < 0 || static_cast<size_t>(n) == sizeof(target))
        {
            break;
        }
        size_t sep = path.rfind(DIR_SEPARATOR);
        std::string link_target(target, static_cast<size_t>(n));
        path = link_target[0] == DIR_SEPARATOR || sep == std::string::npos
                   ? link_target
                   : path.substr(0, sep + 1) + link_target;
    }

    size_t sep = path.rfind(DIR_SEPARATOR);
    std::string dir = sep == std::string::npos ? "." : sep == 0 ? "/" : path.substr(0, sep);
    char *canonical = realpath(dir.c_str(), nullptr);
    if (canonical == nullptr)
    {
        return path;
    }
    std::string resolved = canonical;
    free(canonical);
    return (resolved == "/" ? "" : resolved) + DIR_SEPARATOR_S + path.substr(sep + 1);
}

void M_MakeDirectory(const char *path)
{
    mkdir(path, 0755);
}

boolean M_FileExists(const char *filename)
{
    FILE *fstream = fopen(filename, "r");

    if (fstream != nullptr)
    {
        fclose(fstream);
        return true;
    }
    // A directory may not open as a file, but it exists all the same.
    return errno == EISDIR;
}

char *M_FileCaseExists(const char *path)
{
    char *path_dup = M_StringDuplicate(path);
    char *filename = FileNamePart(path_dup);

    // 1: the path as given
    if (M_FileExists(path_dup))
    {
        return path_dup;
    }

    // 2: lower case
    M_ForceLowercase(filename);
    if (M_FileExists(path_dup))
    {
        return path_dup;
    }

    // 3: upper case
    M_ForceUppercase(filename);
    if (M_FileExists(path_dup))
    {
        return path_dup;
    }

    // 4: upper-case name with a lower-case extension
    char *ext = strrchr(path_dup, '.');
    if (ext != nullptr && ext > filename)
    {
        M_ForceLowercase(ext + 1);
        if (M_FileExists(path_dup))
        {
            return path_dup;
        }
    }

    // 5: only the first letter in upper case
    if (strlen(filename) > 1)
    {
        M_ForceLowercase(filename + 1);
        if (M_FileExists(path_dup))
        {
            return path_dup;
        }
    }

    free(path_dup);
    return nullptr;
}

long M_FileLength(FILE *handle)
{
    long savedpos = ftell(handle);

    fseek(handle, 0, SEEK_END);
    long length = ftell(handle);
    fseek(handle, savedpos, SEEK_SET);
    return length;
}

boolean M_WriteFile(const char *name, const void *source, int length)
{
    FILE *handle = fopen(name, "wb");

    if (handle == nullptr)
    {
        return false;
    }
    size_t count = fwrite(source, 1, static_cast<size_t>(length), handle);
    // A failed close loses buffered data just as a short write does.
    bool closed = fclose(handle) == 0;

    return closed && count >= static_cast<size_t>(length);
}

FileReplacement::~FileReplacement()
{
    if (!sibling_.empty())
    {
        unlink(sibling_.c_str());
    }
    if (!backup_.empty())
    {
        unlink(backup_.c_str());
    }
}

int FileReplacement::Prepare(const char *name, const void *source, size_t length)
{
    target_ = M_ResolvePath(name);
    struct stat old;
    existed_ = stat(target_.c_str(), &old) == 0;

    if (existed_)
    {
        if (int err = CheckReplaceable(target_, old); err != 0)
        {
            return err;
        }
        // nothing to do, and no disk write, when nothing changed
        if (HoldsExactly(target_, source, length))
        {
            unchanged_ = true;
            return 0;
        }
    }
    // the new file keeps the permissions the user gave the old one
    return WriteSibling(target_, existed_ ? old.st_mode & 07777 : NewFileMode(),
                        static_cast<const char *>(source), length, &sibling_);
}

int FileReplacement::Commit(bool keep_old)
{
    // nothing prepared (or nothing changed): nothing to put in place
    if (unchanged_ || sibling_.empty())
    {
        return 0;
    }
    if (keep_old && existed_)
    {
        if (int err = KeepOldFile(target_, &backup_); err != 0)
        {
            return err;
        }
    }
    if (rename(sibling_.c_str(), target_.c_str()) != 0)
    {
        return errno;
    }
    sibling_.clear();
    committed_ = true;
    SyncDirectory(target_);
    return 0;
}

void FileReplacement::Undo()
{
    if (!committed_)
    {
        return;
    }
    if (existed_ ? rename(backup_.c_str(), target_.c_str()) == 0 : unlink(target_.c_str()) == 0)
    {
        backup_.clear();
        committed_ = false;
        SyncDirectory(target_);
    }
}

int M_ReplaceFile(const char *name, const void *source, size_t length)
{
    FileReplacement replacement;
    int err = replacement.Prepare(name, source, length);

    return err != 0 ? err : replacement.Commit(false);
}

int M_ReadRegularFile(const char *name, size_t limit, std::string *text, struct stat *info)
{
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);

    if (fd < 0)
    {
        return errno;
    }
    struct stat st = {};
    int err = fstat(fd, &st) != 0                          ? EIO
              : S_ISDIR(st.st_mode)                        ? EISDIR
              : !S_ISREG(st.st_mode)                       ? ENOTSUP
              : static_cast<uintmax_t>(st.st_size) > limit ? EFBIG
                                                           : 0;
    text->clear();
    char buffer[16384];
    ssize_t n = 1;
    // a file that grows while it is read stops at the limit all the same
    while (err == 0 && n != 0)
    {
        n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno != EINTR)
        {
            err = EIO;
        }
        text->append(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        err = err == 0 && text->size() > limit ? EFBIG : err;
    }
    close(fd);
    if (info != nullptr)
    {
        *info = st;
    }
    return err;
}

std::string M_FileErrorText(int err, size_t limit)
{
    switch (err)
    {
    case EISDIR:
    case ENOTSUP:
        return "not a regular file";
    case EFBIG:
        return "larger than " + std::to_string(limit >> 20) + " MiB";
    default:
        return strerror(err);
    }
}

void M_RemoveStaleTempFiles(const char *dir, time_t now)
{
    struct CloseDir
    {
        void operator()(DIR *d) const { closedir(d); }
    };
    std::unique_ptr<DIR, CloseDir> entries(opendir(dir));

    if (entries == nullptr)
    {
        return;
    }
    const std::string prefix = std::string(dir) + DIR_SEPARATOR_S;
    while (const struct dirent *entry = readdir(entries.get()))
    {
        struct stat st;
        const std::string path = prefix + entry->d_name;
        // a file a save is writing right now is younger than a minute
        if (IsTempFileName(entry->d_name) && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == getuid() && now - st.st_mtime > 60)
        {
            unlink(path.c_str());
        }
    }
}

int M_ReadFile(const char *name, unsigned char **buffer)
{
    FILE *handle = fopen(name, "rb");

    if (handle == nullptr)
    {
        I_Error("Couldn't read file %s", name);
    }

    long length = M_FileLength(handle);
    if (length < 0 || length >= INT_MAX)
    {
        fclose(handle);
        I_Error("Couldn't read file %s", name);
    }

    auto *buf =
        static_cast<unsigned char *>(Z_Malloc(static_cast<int>(length + 1), PU_STATIC, nullptr));
    size_t count = fread(buf, 1, static_cast<size_t>(length), handle);
    fclose(handle);

    if (count < static_cast<size_t>(length))
    {
        I_Error("Couldn't read file %s", name);
    }

    buf[length] = '\0';
    *buffer = buf;
    return static_cast<int>(length);
}

char *M_TempFile(const char *s)
{
    return M_StringJoin(I_GetTempDirectory(), DIR_SEPARATOR_S, s, nullptr);
}

int M_CreatePrivateTempFile(const char *name, const void *data, size_t length, char **path)
{
    char *temp = M_TempFile(name);
    const char *extension = strrchr(name, '.');
    int suffix_len = extension != nullptr ? static_cast<int>(strlen(extension)) : 0;
    int fd = mkostemps(temp, suffix_len, O_CLOEXEC);
    int err = fd < 0 ? errno : WriteAll(fd, static_cast<const char *>(data), length);

    if (fd >= 0 && close(fd) != 0 && err == 0)
    {
        err = errno;
    }
    if (err != 0)
    {
        if (fd >= 0)
        {
            unlink(temp);
        }
        free(temp);
        temp = nullptr;
    }
    *path = temp;
    return err;
}

char *M_DirName(const char *path)
{
    const char *sep = strrchr(path, DIR_SEPARATOR);

    if (sep == nullptr)
    {
        return M_StringDuplicate(".");
    }
    char *result = M_StringDuplicate(path);
    result[sep - path] = '\0';
    return result;
}

const char *M_BaseName(const char *path)
{
    const char *sep = strrchr(path, DIR_SEPARATOR);

    return sep != nullptr ? sep + 1 : path;
}

void M_ExtractFileBase(const char *path, char *dest)
{
    memset(dest, 0, 8);
    if (*path == '\0')
    {
        return;
    }

    const char *src = path + strlen(path) - 1;

    // back up until a separator or the start
    while (src != path && *(src - 1) != DIR_SEPARATOR)
    {
        --src;
    }

    const char *filename = src;

    for (int length = 0; *src != '\0' && *src != '.'; ++src)
    {
        if (length >= 8)
        {
            printf("Warning: Truncated '%s' lump name to '%.8s'.\n", filename, dest);
            break;
        }
        dest[length++] = static_cast<char>(toupper(static_cast<unsigned char>(*src)));
    }
}

void M_ForceUppercase(char *text)
{
    for (char *p = text; *p != '\0'; ++p)
    {
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    }
}

void M_ForceLowercase(char *text)
{
    for (char *p = text; *p != '\0'; ++p)
    {
        *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
    }
}

const char *M_StrCaseStr(const char *haystack, const char *needle)
{
    size_t haystack_len = strlen(haystack);
    size_t needle_len = strlen(needle);

    if (haystack_len < needle_len)
    {
        return nullptr;
    }
    for (size_t i = 0; i <= haystack_len - needle_len; ++i)
    {
        if (!strncasecmp(haystack + i, needle, needle_len))
        {
            return haystack + i;
        }
    }
    return nullptr;
}

char *M_StringDuplicate(const char *orig)
{
    char *result = strdup(orig);

    if (result == nullptr)
    {
        I_Error("Failed to duplicate string (length %zu)\n", strlen(orig));
    }
    return result;
}

char *M_StringReplace(const char *haystack, const char *needle, const char *replacement)
{
    size_t needle_len = strlen(needle);

    // Nothing to find: an empty needle would match everywhere at once.
    if (needle_len == 0)
    {
        return M_StringDuplicate(haystack);
    }

    size_t replacement_len = strlen(replacement);
    size_t result_len = strlen(haystack) + 1;

    for (const char *p = strstr(haystack, needle); p != nullptr; p = strstr(p + needle_len, needle))
    {
        result_len += replacement_len - needle_len;
    }

    auto *result = static_cast<char *>(malloc(result_len));
    if (result == nullptr)
    {
        I_Error("M_StringReplace: Failed to allocate new string");
    }

    char *dst = result;
    size_t dst_len = result_len;
    const char *p = haystack;

    while (*p != '\0')
    {
        if (!strncmp(p, needle, needle_len))
        {
            M_StringCopy(dst, replacement, dst_len);
            p += needle_len;
            dst += replacement_len;
            dst_len -= replacement_len;
        }
        else
        {
            *dst++ = *p++;
            --dst_len;
        }
    }
    *dst = '\0';
    return result;
}

boolean M_StringStartsWith(const char *s, const char *prefix)
{
    return strlen(s) >= strlen(prefix) && strncmp(s, prefix, strlen(prefix)) == 0;
}

boolean M_StringEndsWith(const char *s, const char *suffix)
{
    return strlen(s) >= strlen(suffix) && strcmp(s + strlen(s) - strlen(suffix), suffix) == 0;
}

char *M_StringJoin(const char *s, ...)
{
    va_list args;
    size_t result_len = strlen(s) + 1;

    va_start(args, s);
    for (const char *v = va_arg(args, const char *); v != nullptr; v = va_arg(args, const char *))
    {
        result_len += strlen(v);
    }
    va_end(args);

    auto *result = static_cast<char *>(malloc(result_len));
    if (result == nullptr)
    {
        I_Error("M_StringJoin: Failed to allocate new string.");
    }

    M_StringCopy(result, s, result_len);
    va_start(args, s);
    for (const char *v = va_arg(args, const char *); v != nullptr; v = va_arg(args, const char *))
    {
        M_StringConcat(result, v, result_len);
    }
    va_end(args);

    return result;
}

boolean M_StrToInt(const char *str, int *result)
{
    unsigned int value;

    if (sscanf(str, " 0x%x", &value) == 1 || sscanf(str, " 0X%x", &value) == 1 ||
        sscanf(str, " 0%o", &value) == 1)
    {
        *result = static_cast<int>(value);
        return true;
    }
    return sscanf(str, " %d", result) == 1;
}

char *M_OEMToUTF8(const char *oem)
{
    char *result = SDL_iconv_string("UTF-8", "CP437", oem, strlen(oem) + 1);

    // Conversion errors are not fatal: the text is shown as it came.
    if (result == nullptr)
    {
        return M_StringDuplicate(oem);
    }
    char *copy = M_StringDuplicate(result);
    SDL_free(result);
    return copy;
}
