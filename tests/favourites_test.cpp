#include "favourites.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "m_config.h"
#include "test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"
#include "window_test_support.h"

namespace
{

using namespace std::string_literals;

TEST(ParseFavourites, KeepsNumericAddressesOnceAndSaysWhatItSkipped)
{
    const struct
    {
        std::string text;
        std::vector<std::string> list;
        std::string error; // on standard error, or empty
    } cases[] = {
        {"", {}, ""},
        {"10.0.0.1\n10.0.0.2:2343\n", {"10.0.0.1", "10.0.0.2:2343"}, ""},
        // CR LF line ends, blank lines, no line end at the end
        {"10.0.0.1\r\n\n10.0.0.2", {"10.0.0.1", "10.0.0.2"}, ""},
        // the default port is left out, as the engine prints it; repeats go
        {"10.0.0.1:2342\n10.0.0.1\n", {"10.0.0.1"}, ""},
        {"games.example.org\n10.0.0.1\n 10.0.0.2\n10.0.0.3:0\n0.0.0.0\n10.0.0.4:99999\n",
         {"10.0.0.1"},
         "servers.cfg: skipped 5 line(s) that are not a numeric IPv4 address with an optional "
         "port (the first is line 1)\n"},
        // a NUL would cut the address short: the line is none
        {"10.0.0.1\0junk\n10.0.0.2\n"s,
         {"10.0.0.2"},
         "servers.cfg: skipped 1 line(s) that are not a numeric IPv4 address with an optional "
         "port (the first is line 1)\n"},
    };
    for (const auto &c : cases)
    {
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParseFavourites(c.text, "servers.cfg"), c.list) << c.text;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error) << c.text;
    }
}

TEST(ParseFavourites, KeepsAtMostTheBound)
{
    std::string text;
    for (size_t i = 0; i <= kMaxFavourites; ++i)
    {
        text += "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256) + "\n";
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParseFavourites(text, "servers.cfg").size(), kMaxFavourites);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "servers.cfg: skipped 1 line(s) beyond the 4096 favourites kept\n");
}

// The favourites of a configuration directory of the test's own.
class FavouritesTest : public txt_test::DesktopTest
{
  protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        M_SetConfigDir((dir_.path() + "/").c_str());
        ForgetFavourites();
    }

    void TearDown() override
    {
        ForgetFavourites();
        DesktopTest::TearDown();
    }

    std::string File() const { return ReadFileContents(dir_.Path("servers.cfg")); }

    TempDir dir_;
};

TEST_F(FavouritesTest, AddingAndRemovingSaveTheFile)
{
    EXPECT_TRUE(GetFavourites().empty());
    EXPECT_TRUE(MakeFavourite("10.0.0.1", true));
    EXPECT_TRUE(MakeFavourite("10.0.0.2:2343", true));
    EXPECT_EQ(File(), "10.0.0.1\n10.0.0.2:2343\n");
    EXPECT_TRUE(IsFavourite("10.0.0.2:2343"));
    EXPECT_TRUE(MakeFavourite("10.0.0.1", false));
    EXPECT_EQ(File(), "10.0.0.2:2343\n");
    EXPECT_FALSE(IsFavourite("10.0.0.1"));

    // read back as a new run of setup would
    ForgetFavourites();
    EXPECT_EQ(GetFavourites(), std::vector<std::string>{"10.0.0.2:2343"});
    // nothing is left beside it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Only the line concerned changes: comments, names, odd lines, a NUL, CR LF
// line ends and a last line without its line feed all stay byte for byte.
TEST_F(FavouritesTest, AChangeKeepsEveryOtherLineByteForByte)
{
    const std::string kept = "# my servers\r\n"
                             "games.example.org\n"
                             "  10.0.0.5\n"
                             "10.0.0.6\0x\n"
                             "\n"s;
    dir_.WriteFile("servers.cfg", kept + "10.0.0.1\r\n10.0.0.2\n10.0.0.1:2342\n10.0.0.3");
    EXPECT_EQ(GetFavourites(), (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));

    // every line that holds it goes, and no other
    EXPECT_TRUE(MakeFavourite("10.0.0.1", false));
    EXPECT_EQ(File(), kept + "10.0.0.2\n10.0.0.3");
    EXPECT_TRUE(MakeFavourite("10.0.0.4:2343", true));
    EXPECT_EQ(File(), kept + "10.0.0.2\n10.0.0.3\n10.0.0.4:2343\n");
    EXPECT_EQ(GetFavourites(), (std::vector<std::string>{"10.0.0.2", "10.0.0.3", "10.0.0.4:2343"}));
}

// Lines beyond the favourites listed are kept too, and come into the list
// as others leave it.
TEST_F(FavouritesTest, LinesBeyondTheListStay)
{
    std::string text;
    for (size_t i = 0; i < kMaxFavourites + 10; ++i)
    {
        text += "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256) + "\n";
    }
    dir_.WriteFile("servers.cfg", text);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(MakeFavourite("10.99.0.1", true));
    EXPECT_TRUE(window_test::ScreenShows("There are 4096 favourites already."));
    EXPECT_EQ(File(), text);

    EXPECT_TRUE(MakeFavourite("10.0.0.0", false));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(File(), text.substr(strlen("10.0.0.0\n")));
}

// Another setup, or a hand edit, changed the file since it was read: the
// change is made to the file as it is now.
TEST_F(FavouritesTest, WhatWasWrittenMeanwhileStays)
{
    dir_.WriteFile("servers.cfg", "10.0.0.1\n");
    EXPECT_EQ(GetFavourites(), std::vector<std::string>{"10.0.0.1"});

    dir_.WriteFile("servers.cfg", "10.0.0.1\n# added by hand\n10.0.0.2\n");
    EXPECT_TRUE(MakeFavourite("10.0.0.3", true));
    EXPECT_EQ(File(), "10.0.0.1\n# added by hand\n10.0.0.2\n10.0.0.3\n");

    // one taken off elsewhere is not brought back by taking it off here
    dir_.WriteFile("servers.cfg", "10.0.0.2\n");
    EXPECT_TRUE(MakeFavourite("10.0.0.1", false));
    EXPECT_EQ(File(), "10.0.0.2\n");
    EXPECT_FALSE(IsFavourite("10.0.0.1"));
}

// A file that cannot be kept whole is left as it is, and the user is told.
TEST_F(FavouritesTest, AFileTooLargeToKeepWholeIsNotChanged)
{
    std::string path = dir_.WriteFile("servers.cfg", "10.0.0.1\n");
    ASSERT_EQ(truncate(path.c_str(), (16 << 20) + 1), 0);
    const std::string before = File();

    testing::internal::CaptureStderr();
    EXPECT_TRUE(GetFavourites().empty());
    EXPECT_FALSE(MakeFavourite("10.0.0.2", true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not reading " + path +
                                                          ": larger than 16 MiB\nNot reading " +
                                                          path + ": larger than 16 MiB\n");
    EXPECT_TRUE(window_test::ScreenShows("larger than 16 MiB."));
    EXPECT_TRUE(File() == before);
}

// A FIFO would block the reader for ever.
TEST_F(FavouritesTest, AFileThatIsNoRegularFileIsNotReadOrChanged)
{
    std::string path = dir_.Path("servers.cfg");
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(GetFavourites().empty());
    EXPECT_FALSE(MakeFavourite("10.0.0.2", true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not reading " + path +
                                                          ": not a regular file\nNot reading " +
                                                          path + ": not a regular file\n");
    EXPECT_TRUE(window_test::ScreenShows(path + " is left as it is:"));
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

TEST_F(FavouritesTest, AFileThatCannotBeWrittenKeepsTheList)
{
    std::string path = dir_.WriteFile("servers.cfg", "10.0.0.1\n");
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(MakeFavourite("10.0.0.2", true));
    EXPECT_TRUE(window_test::ScreenShows("Could not save " + path));
    EXPECT_FALSE(IsFavourite("10.0.0.2"));
    EXPECT_EQ(File(), "10.0.0.1\n");
}

TEST_F(FavouritesTest, OnlyNumericAddressesAreKept)
{
    EXPECT_FALSE(MakeFavourite("games.example.org", true));
    EXPECT_TRUE(window_test::ScreenShows("Only numeric addresses can be favourites."));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("servers.cfg")));
}

} // namespace
