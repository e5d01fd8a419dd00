#include "favourites.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "m_config.h"
#include "test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"
#include "window_test_support.h"

namespace
{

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
    EXPECT_TRUE(ToggleFavourite("10.0.0.1"));
    EXPECT_TRUE(ToggleFavourite("10.0.0.2:2343"));
    EXPECT_EQ(File(), "10.0.0.1\n10.0.0.2:2343\n");
    EXPECT_TRUE(IsFavourite("10.0.0.2:2343"));
    EXPECT_TRUE(ToggleFavourite("10.0.0.1"));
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

TEST_F(FavouritesTest, AFileThatCannotBeWrittenKeepsTheList)
{
    std::filesystem::create_directory(dir_.Path("servers.cfg"));
    EXPECT_FALSE(ToggleFavourite("10.0.0.1"));
    EXPECT_TRUE(window_test::ScreenShows("Could not save " + dir_.Path("servers.cfg")));
    EXPECT_FALSE(IsFavourite("10.0.0.1"));
}

TEST_F(FavouritesTest, OnlyNumericAddressesAreKept)
{
    EXPECT_FALSE(ToggleFavourite("games.example.org"));
    EXPECT_TRUE(window_test::ScreenShows("Only numeric addresses can be favourites."));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("servers.cfg")));
}

} // namespace
