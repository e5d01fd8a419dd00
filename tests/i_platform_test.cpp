#include "i_platform.h"

#include <cstdlib>
#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "test_support.h"

namespace
{

TEST(IPlatform, ExecutableDirectoryHoldsThisTest)
{
    char *dir = I_GetExecutableDirectory();
    ASSERT_NE(dir, nullptr);
    std::string self = std::string(dir) + "/pelmy_tests";
    EXPECT_EQ(access(self.c_str(), X_OK), 0) << self;
    free(dir);
}

// Starts the program and waits for it; the start's errno value when it
// could not start.
int RunAndWait(const char *path, const char *const *argv)
{
    i_process_t process;
    int err = I_StartProgram(path, argv, &process);

    return err == 0 ? I_WaitForProgram(process) : -err;
}

TEST(IPlatform, RunsProgramsWithoutAShell)
{
    const char *const exit3[] = {"sh", "-c", "exit 3", nullptr};
    EXPECT_EQ(RunAndWait("/bin/sh", exit3), 3);
    const char *const killed[] = {"sh", "-c", "kill -9 $$", nullptr};
    EXPECT_EQ(RunAndWait("/bin/sh", killed), -1);

    // an argument full of shell syntax arrives as one plain argument
    TempDir dir;
    std::string marker = dir.Path("ran");
    std::string tricky = "a b; touch " + marker;
    const char *const check[] = {"sh",   "-c",           "test $# = 2 && test \"$1\" = \"$2\"",
                                 "sh",   tricky.c_str(), tricky.c_str(),
                                 nullptr};
    EXPECT_EQ(RunAndWait("/bin/sh", check), 0);
    EXPECT_NE(access(marker.c_str(), F_OK), 0);

    const char *const missing[] = {"missing", nullptr};
    EXPECT_EQ(RunAndWait(dir.Path("missing").c_str(), missing), -ENOENT);
    // no search along PATH: a bare name is a relative path
    const char *const bare[] = {"true", nullptr};
    EXPECT_EQ(RunAndWait("true", bare), -ENOENT);
}

// Such a file passes a check for the execute permission, so the start
// itself must say that it failed; no shell is tried on it.
TEST(IPlatform, AFileTheSystemCannotRunIsAFailedStart)
{
    TempDir dir;
    const std::string marker = dir.Path("ran");
    const struct
    {
        const char *name;
        std::string contents;
    } cases[] = {
        {"script", "touch " + marker + "\n"},
        {"noise", std::string("\x13\x37\x00\xff\xfe garbage", 13)},
    };
    for (const auto &c : cases)
    {
        std::string path = dir.WriteFile(c.name, c.contents);
        chmod(path.c_str(), 0755);
        const char *const argv[] = {path.c_str(), nullptr};
        EXPECT_EQ(RunAndWait(path.c_str(), argv), -ENOEXEC) << c.name;
    }
    EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

TEST(IPlatform, RegistryHasNoValues)
{
    EXPECT_EQ(I_GetRegistryString("Software\\Anything", "InstallPath"), nullptr);
}

TEST(IPlatform, TemporaryDirectoryPrefersTEMP)
{
    {
        ScopedEnv temp("TEMP", "/t1");
        ScopedEnv tmpdir("TMPDIR", "/t2");
        EXPECT_STREQ(I_GetTempDirectory(), "/t1");
    }
    {
        ScopedEnv temp("TEMP", nullptr);
        ScopedEnv tmpdir("TMPDIR", "/t2");
        EXPECT_STREQ(I_GetTempDirectory(), "/t2");
    }
    ScopedEnv temp("TEMP", nullptr);
    ScopedEnv tmpdir("TMPDIR", nullptr);
    EXPECT_STREQ(I_GetTempDirectory(), "/tmp");
}

// A handler that keeps running (as one that starts a browser may) must not
// hold setup up, and is reaped once it ends.
TEST(IPlatform, OpenDoesNotWaitForTheHandler)
{
    TempDir dir;
    std::string started = dir.Path("started");
    std::string release = dir.Path("release");
    // the handler ends once released or once the directory is gone, so that
    // it never outlives the test (and never holds the test's output open)
    dir.WriteFile("bin/xdg-open", "#!/bin/sh\necho \"$1\" > '" + started + "'\nwhile [ ! -e '" +
                                      release + "' ] && [ -d '" + dir.path() +
                                      "' ]; do /bin/sleep 0.01; done\n");
    chmod(dir.Path("bin/xdg-open").c_str(), 0755);
    ScopedEnv path("PATH", dir.Path("bin").c_str());

    EXPECT_TRUE(I_OpenWithDesktop("https://example.invalid/page"));
    // it returned while the handler still waits for the release
    int tries = 0;
    while (ReadFileContents(started).empty() && ++tries < 1000)
    {
        usleep(10000);
    }
    EXPECT_EQ(ReadFileContents(started), "https://example.invalid/page\n");
    dir.WriteFile("release", "");
}

TEST(IPlatform, OpenFailsWithoutAHandler)
{
    TempDir dir;
    ScopedEnv path("PATH", dir.path().c_str());

    EXPECT_FALSE(I_OpenWithDesktop("https://example.invalid/ok"));
}

} // namespace
