/*
 * Exercises the helpers for strings, paths and files, above all the replacing of a file without
 * losing its old contents. Most file tests build a small tree in a TempDir, make a call, then read
 * the files and count the directory's entries, so a forgotten temporary file fails them too.
 * FileReplacement works in steps: Prepare leaves the old file in place, Commit puts the new one
 * there, and Undo after Commit(true) restores what was there before. Strings that the helpers
 * allocate are released with free, but the buffer of M_ReadFile with Z_Free.
 */
#include "m_misc.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "test_support.h"
#include "z_native.h"

namespace
{

TEST(MStrToInt, ParsesEachBase)
{
    // The prefix selects the base, so "017" is 1 * 8 + 7 = 15 and "010" is 8. Leading spaces and
    // text after the digits are accepted, but without any digit the call fails.
    const struct
    {
        const char *text;
        bool ok;
        int value;
    } cases[] = {
        {"0x1A", true, 26},  {"0X1a", true, 26},   {"017", true, 15}, {"42", true, 42},
        {"-7", true, -7},    {"  0x10", true, 16}, {"0", true, 0},    {"010", true, 8},
        {"12abc", true, 12}, {"abc", false, 0},    {"", false, 0},
    };
    for (const auto &c : cases)
    {
        int value = 0;
        EXPECT_EQ(M_StrToInt(c.text, &value), c.ok) << c.text;
        // After a failure the value is left unchecked, so callers should not rely on it.
        if (c.ok)
        {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(MPaths, DirNameAndBaseName)
{
    // A name without a slash lies in ".", but one directly under the root gives an empty
    // directory, not "/". A trailing slash leaves an empty base name.
    const struct
    {
        const char *path, *dir, *base;
    } cases[] = {
        {"file.wad", ".", "file.wad"},
        {"dir/sub/file.wad", "dir/sub", "file.wad"},
        {"/file.wad", "", "file.wad"},
        {"dir/", "dir", ""},
    };
    for (const auto &c : cases)
    {
        char *dir = M_DirName(c.path);
        EXPECT_STREQ(dir, c.dir) << c.path;
        // The directory name is the caller's to free; the base name is not freed.
        free(dir);
        EXPECT_STREQ(M_BaseName(c.path), c.base) << c.path;
    }
}

TEST(MExtractFileBase, MakesLumpNames)
{
    // Eight bytes are compared throughout, because a name of eight letters leaves no room for a
    // terminator among them. Shorter names are filled up with zeros.
    char lump[9] = {};
    testing::internal::CaptureStdout();
    M_ExtractFileBase("/wads/verylongname.wad", lump);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(lump, 8), "VERYLONG");
    EXPECT_EQ(out, "Warning: Truncated 'verylongname.wad' lump name to 'VERYLONG'.\n");

    M_ExtractFileBase("map01.wad", lump);
    // The length has to be given, or the expected string would end at its first zero byte.
    EXPECT_EQ(std::string(lump, 8), std::string("MAP01\0\0\0", 8));

    M_ExtractFileBase("eightchr.wad", lump);
    EXPECT_EQ(std::string(lump, 8), "EIGHTCHR");

    // Filling the bytes first shows that an empty name clears all eight instead of leaving the old
    // ones.
    memset(lump, 'Z', 8);
    M_ExtractFileBase("", lump);
    EXPECT_EQ(std::string(lump, 8), std::string(8, '\0'));
}

TEST(MStrCaseStr, FindsWithoutCase)
{
    const char *hay = "Hello World";
    // The result points into the searched text and is not a copy, so the tests compare addresses.
    // An empty needle matches at the start.
    EXPECT_EQ(M_StrCaseStr(hay, "WORLD"), hay + 6);
    EXPECT_EQ(M_StrCaseStr(hay, ""), hay);
    EXPECT_EQ(M_StrCaseStr(hay, "Hello World!"), nullptr);
    EXPECT_EQ(M_StrCaseStr(hay, "xyz"), nullptr);
    const char *exact = "ab";
    EXPECT_EQ(M_StrCaseStr(exact, "AB"), exact);
}

TEST(MStringReplace, ReplacesEveryOccurrence)
{
    // The search goes from left to right and continues behind each match: in "aaa" the first "aa"
    // becomes "b" and the single "a" left over stays, giving "ba". An empty needle changes
    // nothing.
    const struct
    {
        const char *hay, *needle, *repl, *result;
    } cases[] = {
        {"xabyab", "ab", "c", "xcyc"}, {"aaa", "aa", "b", "ba"}, {"abc", "b", "longer", "alongerc"},
        {"abc", "x", "y", "abc"},      {"", "x", "y", ""},       {"abc", "", "y", "abc"},
    };
    for (const auto &c : cases)
    {
        char *result = M_StringReplace(c.hay, c.needle, c.repl);
        EXPECT_STREQ(result, c.result) << c.hay << " " << c.needle;
        free(result);
    }
}

TEST(MStringJoin, JoinsAll)
{
    // The null pointer ends the list and must not be left out; an empty string is an ordinary part
    // and does not end it.
    char *joined = M_StringJoin("a", "bc", "", "def", nullptr);
    EXPECT_STREQ(joined, "abcdef");
    free(joined);
    joined = M_StringJoin("only", nullptr);
    EXPECT_STREQ(joined, "only");
    free(joined);
}

TEST(MStringAffixes, StartsAndEndsWith)
{
    // Case counts here, and an affix longer than the text is simply no match. The empty suffix
    // fits every text.
    EXPECT_TRUE(M_StringStartsWith("gorv.wad", "gorv"));
    EXPECT_FALSE(M_StringStartsWith("gorv", "gorv.wad"));
    EXPECT_FALSE(M_StringStartsWith("Gorv", "gorv"));
    EXPECT_TRUE(M_StringEndsWith("gorv.wad", ".wad"));
    EXPECT_FALSE(M_StringEndsWith("wad", ".wad"));
    EXPECT_TRUE(M_StringEndsWith("x", ""));
}

TEST(MCase, ForcesCase)
{
    // The text is changed in place, so it must be a writable array and not a string literal.
    char text[] = "MiXeD 1.wad";
    M_ForceUppercase(text);
    EXPECT_STREQ(text, "MIXED 1.WAD");
    M_ForceLowercase(text);
    EXPECT_STREQ(text, "mixed 1.wad");
}

TEST(MFileCaseExists, TriesTheVariantsOfTheFileName)
{
    const struct
    {
        const char *on_disk;
        const char *asked;
    } cases[] = {
        {"Game.WAD", "Game.WAD"}, // as given
        {"game.wad", "Game.WAD"}, // lower case
        {"GAME.WAD", "Game.wad"}, // upper case
        {"GAME.wad", "Game.WAD"}, // upper-case name, lower-case extension
        {"Game.wad", "Game.WAD"}, // first letter upper case
    };
    for (const auto &c : cases)
    {
        // Each case gets a directory of its own, so a spelling from an earlier case cannot be
        // found instead. The test needs a file system that distinguishes case.
        TempDir dir;
        dir.WriteFile(c.on_disk, "x");
        std::string asked = dir.Path(c.asked);
        char *found = M_FileCaseExists(asked.c_str());
        ASSERT_NE(found, nullptr) << c.on_disk;
        EXPECT_EQ(std::string(found), dir.Path(c.on_disk));
        free(found);
    }
}

TEST(MFileCaseExists, NeverChangesTheDirectory)
{
    TempDir dir;
    dir.WriteFile("Sub/game.wad", "x");
    std::string asked = dir.Path("sub/game.wad");
    // Only the last part of the path is tried in other spellings, so "sub" does not find "Sub"
    // although game.wad is in it.
    EXPECT_EQ(M_FileCaseExists(asked.c_str()), nullptr);
    asked = dir.Path("Sub/other.wad");
    EXPECT_EQ(M_FileCaseExists(asked.c_str()), nullptr);
}

TEST(MFiles, WriteReadAndExist)
{
    TempDir dir;
    std::string path = dir.Path("data.bin");
    // The zero in the middle shows that the given length counts, not the end of a string.
    const char data[] = {'a', '\0', 'b'};

    EXPECT_FALSE(M_FileExists(path.c_str()));
    ASSERT_TRUE(M_WriteFile(path.c_str(), data, 3));
    EXPECT_TRUE(M_FileExists(path.c_str()));
    // A directory counts as existing too.
    EXPECT_TRUE(M_FileExists(dir.path().c_str()));

    unsigned char *buffer;
    ASSERT_EQ(M_ReadFile(path.c_str(), &buffer), 3);
    EXPECT_EQ(memcmp(buffer, data, 3), 0);
    // The buffer holds one more byte than the returned length, a zero, so that text can be used as
    // a string.
    EXPECT_EQ(buffer[3], '\0');
    Z_Free(buffer);

    FILE *f = fopen(path.c_str(), "rb");
    // Measuring must not move the reader: from offset 1 the length is still the full 3, and the
    // position is 1 again afterwards.
    fseek(f, 1, SEEK_SET);
    EXPECT_EQ(M_FileLength(f), 3);
    EXPECT_EQ(ftell(f), 1);
    fclose(f);

    EXPECT_FALSE(M_WriteFile(dir.Path("missing/x").c_str(), data, 3));
}

TEST(MReplaceFile, ReplacesContentsAndKeepsPermissions)
{
    TempDir dir;
    std::string path = dir.WriteFile("a.cfg", "old contents that are longer");
    // Under the common umask 022 a new file would get 0644, so a mode that is not carried over
    // shows.
    chmod(path.c_str(), 0640);

    ASSERT_EQ(M_ReplaceFile(path.c_str(), "new", 3), 0);
    EXPECT_EQ(ReadFileContents(path), "new");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask strips the file type, which st_mode holds along with the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // nothing is left beside it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(MReplaceFile, SameContentsAreLeftAlone)
{
    TempDir dir;
    std::string path = dir.WriteFile("a.cfg", "same");
    struct stat before, after;
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    ASSERT_EQ(M_ReplaceFile(path.c_str(), "same", 4), 0);
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // An unchanged inode shows that no new file was moved into place.
    EXPECT_EQ(after.st_ino, before.st_ino);

    // a longer or a shorter text is a change
    ASSERT_EQ(M_ReplaceFile(path.c_str(), "same!", 5), 0);
    EXPECT_EQ(ReadFileContents(path), "same!");
    ASSERT_EQ(M_ReplaceFile(path.c_str(), "sam", 3), 0);
    EXPECT_EQ(ReadFileContents(path), "sam");
}

TEST(MReplaceFile, WritesThroughASymbolicLink)
{
    TempDir dir;
    std::string target = dir.WriteFile("real/a.cfg", "old");
    std::string link = dir.Path("a.cfg");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

    ASSERT_EQ(M_ReplaceFile(link.c_str(), "new", 3), 0);
    // Moving a new file onto the link's own name would turn the link into a regular file and leave
    // the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileContents(target), "new");
}

TEST(MReplaceFile, AFileNobodyMayWriteIsRefused)
{
    TempDir dir;
    std::string path = dir.WriteFile("a.cfg", "old");
    // Renaming over a file needs write permission for the directory only, so the file's own mode
    // has to be checked separately for this to fail.
    chmod(path.c_str(), 0444);

    EXPECT_EQ(M_ReplaceFile(path.c_str(), "new", 3), EACCES);
    EXPECT_EQ(ReadFileContents(path), "old");
}

TEST(MReplaceFile, WhatIsNotARegularFileIsRefusedWithoutBlocking)
{
    TempDir dir;
    std::string fifo = dir.Path("fifo.cfg");
    // Opening a pipe for writing normally waits until a reader comes, so a plain open would hang
    // the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string full = dir.Path("full.cfg");
    ASSERT_EQ(symlink("/dev/full", full.c_str()), 0);

    EXPECT_EQ(M_ReplaceFile(fifo.c_str(), "new", 3), ENOTSUP);
    EXPECT_EQ(M_ReplaceFile(full.c_str(), "new", 3), ENOTSUP);
    EXPECT_EQ(M_ReplaceFile(dir.path().c_str(), "new", 3), EISDIR);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// The file system's limit is 255 bytes a name; the temporary file beside it
// must not need more.
TEST(MReplaceFile, ALongNameCanBeSaved)
{
    TempDir dir;
    // The name has 250 + 4 = 254 bytes, one below the limit, so a temporary name made by appending
    // a suffix of two or more would not fit.
    std::string path = dir.Path(std::string(250, 'n') + ".cfg");

    ASSERT_EQ(M_ReplaceFile(path.c_str(), "new", 3), 0);
    EXPECT_EQ(ReadFileContents(path), "new");
    // The first call made the file and this one replaces it, so both ways are tried with the long
    // name.
    EXPECT_EQ(M_ReplaceFile(path.c_str(), "newer", 5), 0);
    EXPECT_EQ(ReadFileContents(path), "newer");
}

TEST(MReplaceFile, ANewFileTakesTheUmask)
{
    TempDir dir;
    std::string path = dir.Path("a.cfg");
    // The mask belongs to the whole process. The call is checked with EXPECT, not ASSERT, so that
    // a failure still reaches the line that restores it.
    mode_t old_mask = umask(027);

    EXPECT_EQ(M_ReplaceFile(path.c_str(), "new", 3), 0);
    umask(old_mask);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // This is 0666 without the bits of 027.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(MReplaceFile, FailureLeavesTheOldFile)
{
    TempDir dir;
    std::string path = dir.WriteFile("a.cfg", "old");

    EXPECT_EQ(M_ReplaceFile(dir.Path("missing/a.cfg").c_str(), "new", 3), ENOENT);

    // a write that runs out of room (here: past the file size limit)
    RunIsolated(
        [&]
        {
            // By default this signal ends the process; ignored, the write returns EFBIG instead.
            signal(SIGXFSZ, SIG_IGN);
            // The limits last as long as the process, and an ordinary user cannot raise the hard
            // one again, hence the isolated run. Two of the twelve bytes fit before the write
            // fails.
            struct rlimit limit = {2, 2};
            setrlimit(RLIMIT_FSIZE, &limit);
            EXPECT_EQ(M_ReplaceFile(path.c_str(), "new contents", 12), EFBIG);
        });
    // The old text survives because the new one is written to a file of its own and takes over
    // only when complete.
    EXPECT_EQ(ReadFileContents(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A link may name a file that the first save is to make.
TEST(MReplaceFile, MakesTheFileADanglingLinkNames)
{
    TempDir dir;
    std::string link = dir.Path("a.cfg");
    // The target is relative, so it counts from the link's directory and not from the working
    // directory.
    ASSERT_EQ(symlink("real.cfg", link.c_str()), 0);

    ASSERT_EQ(M_ReplaceFile(link.c_str(), "new", 3), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileContents(dir.Path("real.cfg")), "new");
}

TEST(MResolvePath, NamesOfOneFileResolveAlike)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path("sub"));
    ASSERT_EQ(symlink("sub/new.cfg", dir.Path("link.cfg").c_str()), 0);
    // The file itself is never created: its directory is resolved and the last name is added to
    // that. The expected path is made canonical as well, since the temporary directory may lie
    // behind a link.
    const std::string canonical = std::filesystem::canonical(dir.path()).string() + "/sub/new.cfg";

    for (const std::string &name :
         {dir.Path("sub/new.cfg"), dir.Path("sub/../sub/./new.cfg"), dir.Path("link.cfg")})
    {
        EXPECT_EQ(M_ResolvePath(name.c_str()), canonical) << name;
    }
    // With no directory to resolve, the path comes back as it was given.
    EXPECT_EQ(M_ResolvePath(dir.Path("missing/new.cfg").c_str()), dir.Path("missing/new.cfg"));
}

// Two files that change together: when the second cannot take its place,
// the first old file comes back whole.
TEST(MFileReplacement, UndoPutsTheOldFileBack)
{
    TempDir dir;
    std::string first = dir.WriteFile("first.cfg", "old first\n");
    std::string second = dir.WriteFile("second.cfg", "old second\n");
    {
        // The inner block ends the life of both objects before the directory is counted, so their
        // cleanup is part of the test.
        FileReplacement a, b;
        ASSERT_EQ(a.Prepare(first.c_str(), "new first\n", 10), 0);
        ASSERT_EQ(b.Prepare(second.c_str(), "new second\n", 11), 0);
        // something else takes the second file's place meanwhile
        ASSERT_EQ(unlink(second.c_str()), 0);
        // The name is now a directory with a file in it, and a regular file cannot be renamed over
        // a directory, so the second commit must fail.
        dir.WriteFile("second.cfg/occupied", "");
        // True keeps the old file available for Undo. The last file of a group can pass false, as
        // no later step can fail and call for it.
        ASSERT_EQ(a.Commit(true), 0);
        EXPECT_EQ(ReadFileContents(first), "new first\n");
        EXPECT_NE(b.Commit(false), 0);
        a.Undo();
    }
    EXPECT_EQ(ReadFileContents(first), "old first\n");
    // nothing is left beside them
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(MFileReplacement, UndoRemovesAFileThatWasNew)
{
    TempDir dir;
    std::string path = dir.Path("new.cfg");
    {
        FileReplacement replacement;
        ASSERT_EQ(replacement.Prepare(path.c_str(), "new", 3), 0);
        ASSERT_EQ(replacement.Commit(true), 0);
        EXPECT_EQ(ReadFileContents(path), "new");
        // There was no old file to restore, so undoing means removing the new one.
        replacement.Undo();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

TEST(MFileReplacement, WithoutUndoTheNewFileStaysAndNothingElse)
{
    TempDir dir;
    std::string path = dir.WriteFile("a.cfg", "old");
    {
        // Leaving the block after Commit(true) without Undo accepts the new file, and whatever was
        // kept of the old one must go.
        FileReplacement replacement;
        ASSERT_EQ(replacement.Prepare(path.c_str(), "new", 3), 0);
        // prepared only: the old file is still in place
        EXPECT_EQ(ReadFileContents(path), "old");
        ASSERT_EQ(replacement.Commit(true), 0);
    }
    EXPECT_EQ(ReadFileContents(path), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // prepared but never committed: nothing changes, nothing is left
    {
        // Without a commit, the end of the block has to discard the prepared text.
        FileReplacement replacement;
        ASSERT_EQ(replacement.Prepare(path.c_str(), "newer", 5), 0);
    }
    EXPECT_EQ(ReadFileContents(path), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(MReadRegularFile, ReadsOnlyRegularFilesWithoutBlocking)
{
    TempDir dir;
    std::string fifo = dir.Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // This device never ends, so it must be refused by its type and not by reading up to the
    // limit.
    std::string zero = dir.Path("zero");
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    // The limit is inclusive: four bytes pass with a limit of 4 and five give EFBIG.
    const struct
    {
        std::string path;
        size_t limit;
        int err;
        std::string text;
    } cases[] = {
        {dir.WriteFile("a.txt", "four"), 4, 0, "four"},
        {dir.WriteFile("b.txt", "five!"), 4, EFBIG, ""},
        {dir.WriteFile("empty.txt", ""), 4, 0, ""},
        {dir.Path("missing"), 4, ENOENT, ""},
        {dir.path(), 4, EISDIR, ""},
        {fifo, 4, ENOTSUP, ""},
        {zero, 4, ENOTSUP, ""},
    };
    for (const auto &c : cases)
    {
        // The old text shows that an empty file really clears the string. After an error its
        // contents are not checked.
        std::string text = "before";
        EXPECT_EQ(M_ReadRegularFile(c.path.c_str(), c.limit, &text), c.err) << c.path;
        if (c.err == 0)
        {
            EXPECT_EQ(text, c.text) << c.path;
        }
    }
    EXPECT_EQ(M_FileErrorText(ENOTSUP, 0), "not a regular file");
    // The limit is put into words only for this error: 1 << 20 is 1048576 bytes, or 1 MiB.
    EXPECT_EQ(M_FileErrorText(EFBIG, 1 << 20), "larger than 1 MiB");
}

TEST(MRemoveStaleTempFiles, RemovesOnlyOldFilesOfItsOwnName)
{
    TempDir dir;
    const time_t now = 1000000;
    // A file must be more than 60 seconds old, so 61 goes and 60 stays. Its name must be ".pelmy-"
    // and exactly six letters or digits: five, seven, a "!" or an added extension keep it.
    const struct
    {
        const char *name;
        time_t age;
        bool removed;
    } cases[] = {
        {".pelmy-a1B2c3", 61, true},       {".pelmy-a1B2c4", 60, false},
        {".pelmy-a1B2c", 600, false},      {".pelmy-a1B2c3d", 600, false},
        {".pelmy-a1B2c!", 600, false},     {"pelmy-a1B2c3", 600, false},
        {".pelmy-a1B2c3.cfg", 600, false},
    };
    for (const auto &c : cases)
    {
        std::string path = dir.WriteFile(c.name, "x");
        // The two entries are the access and the modification time. The call below is given the
        // same fixed now, so the real clock does not disturb the ages.
        const struct timespec times[2] = {{now - c.age, 0}, {now - c.age, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    // of the right name and age, but not a regular file
    std::filesystem::create_directory(dir.Path(".pelmy-d1r2c3"));
    ASSERT_EQ(symlink("elsewhere", dir.Path(".pelmy-l1n2k3").c_str()), 0);

    M_RemoveStaleTempFiles(dir.path().c_str(), now);
    for (const auto &c : cases)
    {
        EXPECT_EQ(std::filesystem::exists(dir.Path(c.name)), !c.removed) << c.name;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.Path(".pelmy-d1r2c3")));
    // A check with exists would follow the link and say false, since its target is missing; this
    // one looks at the link itself.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path(".pelmy-l1n2k3")));
}

// Only root can give a file away to test this.
TEST(MRemoveStaleTempFiles, LeavesOtherUsersFiles)
{
    if (geteuid() != 0)
    {
        GTEST_SKIP() << "needs root to make a file of another user";
    }
    TempDir dir;
    std::string path = dir.WriteFile(".pelmy-a1B2c3", "x");
    ASSERT_EQ(chown(path.c_str(), 12345, 12345), 0);
    // At 1000000 - 1000 = 999000 seconds the file is old enough to go, so only its owner can be
    // what keeps it.
    const struct timespec times[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    M_RemoveStaleTempFiles(dir.path().c_str(), 1000000);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(MFilesDeathTest, ReadingAMissingFileIsFatal)
{
    // The call runs in a child process, so its exit does not end the test program; the message is
    // looked for in what the child writes to stderr.
    EXPECT_EXIT(
        {
            unsigned char *buffer;
            M_ReadFile("/nonexistent/file", &buffer);
        },
        testing::ExitedWithCode(255), "Couldn't read file /nonexistent/file");
}

TEST(MMakeDirectory, ExistingDirectoryIsFine)
{
    TempDir dir;
    std::string sub = dir.Path("sub");
    M_MakeDirectory(sub.c_str());
    // The second call meets the directory made by the first and must accept it.
    M_MakeDirectory(sub.c_str());
    EXPECT_TRUE(M_FileExists(sub.c_str()));
}

TEST(MTempFile, UsesTheTemporaryDirectory)
{
    ScopedEnv temp("TEMP", "/var/tmp/x");
    // Only the path is put together here; making the file is left to the caller.
    char *path = M_TempFile("velantri.rsp");
    EXPECT_STREQ(path, "/var/tmp/x/velantri.rsp");
    free(path);
}

TEST(MCreatePrivateTempFile, MakesANewFileForThisUserOnly)
{
    TempDir dir;
    ScopedEnv temp("TEMP", dir.path().c_str());
    // On success the caller owns the returned path; on failure the pointer stays null, as the last
    // check shows.
    char *first = nullptr, *second = nullptr;

    ASSERT_EQ(M_CreatePrivateTempFile("a-XXXXXX.rsp", "-fast\n", 6, &first), 0);
    ASSERT_EQ(M_CreatePrivateTempFile("a-XXXXXX.rsp", "", 0, &second), 0);
    // The same template must give two names, because the X part is filled in anew for each call
    // while the ending stays.
    EXPECT_STRNE(first, second);
    EXPECT_EQ(std::filesystem::path(first).parent_path(), dir.path());
    EXPECT_TRUE(M_StringEndsWith(first, ".rsp")) << first;
    EXPECT_EQ(ReadFileContents(first), "-fast\n");
    struct stat st;
    ASSERT_EQ(stat(first, &st), 0);
    // Only the owner may read or write the file, unlike one saved by M_ReplaceFile, which follows
    // the umask.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    free(first);
    free(second);

    ScopedEnv missing("TEMP", dir.Path("missing").c_str());
    char *path = nullptr;
    EXPECT_EQ(M_CreatePrivateTempFile("a-XXXXXX.rsp", "x", 1, &path), ENOENT);
    EXPECT_EQ(path, nullptr);
}

TEST(MOEMToUTF8, ConvertsCodePage437)
{
    // One byte can become several: 0x82 turns into two bytes, 0xb3 and 0xc4 into three each, while
    // ASCII stays as it is. The result can therefore be longer than the input and is a new string
    // to free.
    char *text = M_OEMToUTF8("caf\x82 \xb3\xc4");
    EXPECT_STREQ(text, "caf\xc3\xa9 \xe2\x94\x82\xe2\x94\x80");
    free(text);
}

} // namespace
