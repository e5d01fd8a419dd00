/*
 * Checks how files dropped on setup turn into game options, both at its start, when bare paths
 * follow the program path, and later, one file at a time. Each case installs a command line, makes
 * one call and compares the whole line afterwards, so a misplaced or lost argument shows as well.
 * The tests create none of the files they name, so the sorting rests on the names alone.
 */
#include "m_dropfiles.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

using Args = std::vector<std::string>;

struct DropCase
{
    const char *name;
    Args dropped; // after the program path
    Args expected;
};

TEST(MAddLooseFiles, TurnsDroppedFilesIntoOptions)
{
    // Unknown files come first, then the groups -iwad, -merge and -deh, each in dropped order and
    // whatever the case of the extension. Only the first main data file gets -iwad: with GORV2.WAD
    // dropped before gorv.wad, the latter goes to -merge.
    const DropCase cases[] = {
        {"patch, then main data file",
         {"/g/fix.deh", "/g/tolbe.wad"},
         {"-iwad", "/g/tolbe.wad", "-deh", "/g/fix.deh"}},
        {"second main data file is an add-on",
         {"/g/GORV2.WAD", "/g/gorv.wad"},
         {"-iwad", "/g/GORV2.WAD", "-merge", "/g/gorv.wad"}},
        {"every kind keeps its dropped order",
         {"/g/b.lmp", "/g/readme.txt", "/g/x.BEX", "/g/a.wad", "/g/ozk.wad", "/g/y.hhe", "/g/notes",
          "/g/z.seh"},
         {"/g/readme.txt", "/g/notes", "-iwad", "/g/ozk.wad", "-merge", "/g/b.lmp", "/g/a.wad",
          "-deh", "/g/x.BEX", "/g/y.hhe", "/g/z.seh"}},
        {"unknown files only", {"/g/a.txt", "/g/b"}, {"/g/a.txt", "/g/b"}},
        {"path with a space", {"/my games/x.wad"}, {"-merge", "/my games/x.wad"}},
    };
    for (const DropCase &c : cases)
    {
        Args command = {"setup"};
        command.insert(command.end(), c.dropped.begin(), c.dropped.end());
        ScopedArgs args(command);
        M_AddLooseFiles();

        Args expected = {"setup"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(CurrentArgs(), expected) << c.name;
    }
}

TEST(MAddLooseFiles, LeavesOtherCommandLinesAlone)
{
    // One argument that is no full path is enough to leave the whole line as it was, even where
    // /g/gorv.wad beside it would qualify alone.
    const Args lines[] = {
        {"setup"},
        {"setup", "/g/gorv.wad", "-nogui"},
        {"setup", "g/gorv.wad"},
        {"setup", "/g/gorv.wad", "@/g/args.rsp"},
        {"setup", "/g/gorv.wad", "/x"}, // too short for a path
    };
    for (const Args &line : lines)
    {
        ScopedArgs args(line);
        M_AddLooseFiles();
        EXPECT_EQ(CurrentArgs(), line);
    }
}

TEST(MAddDroppedFile, JoinsTheFileToItsKindsOption)
{
    const struct
    {
        const char *name;
        Args before; // after the program path
        const char *dropped;
        const char *option; // null: not added
        Args after;
    } cases[] = {
        {"a first add-on", {"-nomusic"}, "/g/map.wad", "-merge", {"-nomusic", "-merge", "/g/map.wad"}},
        {"an add-on joins the others",
         {"-merge", "/g/a.wad", "-deh", "/g/x.deh"},
         "/g/b.WAD",
         "-merge",
         {"-merge", "/g/a.wad", "/g/b.WAD", "-deh", "/g/x.deh"}},
        {"a patch at the end of its files",
         {"-deh", "/g/x.deh", "/g/y.bex"},
         "/g/z.hhe",
         "-deh",
         {"-deh", "/g/x.deh", "/g/y.bex", "/g/z.hhe"}},
        {"a main data file", {}, "/g/tolbe.wad", "-iwad", {"-iwad", "/g/tolbe.wad"}},
        {"a second main data file is an add-on",
         {"-iwad", "/g/gorv.wad"},
         "/g/gorv2.wad",
         "-merge",
         {"-iwad", "/g/gorv.wad", "-merge", "/g/gorv2.wad"}},
        {"a path with a space", {}, "/my games/x.lmp", "-merge", {"-merge", "/my games/x.lmp"}},
        {"a file of no known kind", {"-merge", "/g/a.wad"}, "/g/readme.txt", nullptr,
         {"-merge", "/g/a.wad"}},
        {"a relative path", {}, "g/map.wad", nullptr, {}},
        {"an option", {}, "-merge", nullptr, {}},
    };
    for (const auto &c : cases)
    {
        Args command = {"setup"};
        command.insert(command.end(), c.before.begin(), c.before.end());
        ScopedArgs args(command);

        const char *option = M_AddDroppedFile(c.dropped);
        // This comparison takes null as equal only to null, so the refused cases are checked here
        // as well.
        EXPECT_STREQ(option, c.option) << c.name;
        Args expected = {"setup"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        // For a refused file the expected line equals the one before, so a refusal must change
        // nothing.
        EXPECT_EQ(CurrentArgs(), expected) << c.name;
    }
}

} // namespace
