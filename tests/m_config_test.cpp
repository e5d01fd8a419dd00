/*
 * Exercises the configuration store from outside: tests bind program variables by name, feed the
 * store text or files, then compare the variables, the text it would write, the files on disk and
 * the messages it prints. The store keeps the addresses it is given, so loading writes straight
 * into a test's locals and saving reads them back. Two tables run through it all, one for the main
 * file and one for the extra file, and a bool picks between them. File tests give names and
 * directory first, then load, then save, because a save goes to the paths settled by the load.
 * Calls expected to end the process run in a child.
 */
#include "m_config.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "m_misc.h"
#include "test_support.h"

namespace
{

// A line as the store writes it: the value starts in column 31.
std::string Line(const std::string &name, const std::string &value)
{
    // Pads the name to 30 characters: "snd_samplerate" has 14, so 16 spaces follow. From 29
    // characters on there is one space, since a name and its value must never run together.
    return name + std::string(name.size() < 29 ? 30 - name.size() : 1, ' ') + value + "\n";
}

void LoadExtra(const std::string &text)
{
    // True picks the extra file's table. The length goes along with the pointer, so text holding
    // NUL bytes arrives whole.
    M_LoadDefaultsText(true, text.data(), text.size());
}

void LoadMain(const std::string &text)
{
    // False picks the main file's table, which holds variables such as key_right.
    M_LoadDefaultsText(false, text.data(), text.size());
}

// Per-user files (the default configuration directory, music packs) go
// to a fresh directory.
class ConfigStore : public testing::Test
{
  protected:
    TempDir dir_;
    // Must stay below dir_: members are initialised in the order of declaration, and this one asks
    // dir_ for its path. It points the per-user directory into the test's own folder, so the real
    // one of whoever runs the tests is not touched.
    ScopedEnv data_home_{"XDG_DATA_HOME", dir_.Path("data").c_str()};

    // Ends in a slash, so callers append a file name directly.
    std::string UserDir() const { return dir_.Path("data/pelmy-gorv/"); }

    // Writes main.cfg and extra.cfg, of one line each ("old main", "old
    // extra"), and loads them as -config and -extraconfig name them; their
    // paths.
    std::pair<std::string, std::string> LoadOldFiles() const
    {
        // Both lines parse as a name "old" with a value, and no variable has that name. Loading
        // them therefore changes nothing, and a save that went through would replace them, which
        // makes an untouched file easy to tell.
        std::string main = dir_.WriteFile("main.cfg", "old main\n");
        std::string extra = dir_.WriteFile("extra.cfg", "old extra\n");
        // The arguments last only until this function returns. The store keeps the two paths from
        // the load, so a later M_SaveDefaults still writes to them.
        ScopedArgs args({"setup", "-config", main, "-extraconfig", extra});
        testing::internal::CaptureStdout();
        M_LoadDefaults();
        testing::internal::GetCapturedStdout();
        return {main, extra};
    }
};

TEST_F(ConfigStore, WritesEachValueForm)
{
    // One variable for each way of writing a value: decimal, hexadecimal (904 is 0x388), float
    // with six decimals, quoted text, null text as an empty pair of quotes, and a key as its scan
    // code (255 becomes 69).
    int samplerate = 44100;
    int port = 904;
    float scale = 0.65f;
    // On the heap, because the store replaces a bound text by freeing the old one; a literal could
    // not be freed.
    char *guid = strdup("say \"hi\"");
    FreeAtEnd free_guid(&guid);
    char *no_text = nullptr;
    int pause = 255;

    M_BindIntVariable("snd_samplerate", &samplerate);
    M_BindIntVariable("opl_io_port", &port);
    M_BindFloatVariable("libsamplerate_scale", &scale);
    M_BindStringVariable("joystick_guid", &guid);
    M_BindStringVariable("timidity_cfg_path", &no_text);
    M_BindIntVariable("key_pause", &pause);

    // table order, not binding order; texts are not escaped
    EXPECT_EQ(M_DefaultsText(true),
              Line("snd_samplerate", "44100") + Line("opl_io_port", "0x388") +
                  Line("libsamplerate_scale", "0.650000") + Line("timidity_cfg_path", "\"\"") +
                  Line("joystick_guid", "\"say \"hi\"\"") + Line("key_pause", "69"));
    EXPECT_EQ(M_DefaultsText(false), "");

    // Negative values: the hexadecimal form shows the bits as unsigned, so -1 becomes 0xffffffff,
    // while decimal and float keep their sign.
    port = -1;
    scale = -2.5f;
    samplerate = -7;
    EXPECT_NE(M_DefaultsText(true).find(Line("opl_io_port", "0xffffffff")), std::string::npos);
    EXPECT_NE(M_DefaultsText(true).find(Line("libsamplerate_scale", "-2.500000")),
              std::string::npos);
    EXPECT_NE(M_DefaultsText(true).find(Line("snd_samplerate", "-7")), std::string::npos);
}

TEST_F(ConfigStore, ReadsIntegersInEachBase)
{
    // The prefix of the text sets the base, not the type of the variable, so both variables must
    // agree on each row. Decimal overflow stops at the limits of int, 0xffffffff wraps to -1, and
    // reading ends at the first character that does not fit: "12abc" gives 12. Quotes come off
    // before the number is read.
    const struct
    {
        const char *value;
        int expected;
    } cases[] = {
        {"10", 10},
        {"010", 8},
        {"0x10", 16},
        {"0X1f", 31},
        {"-12", -12},
        {"+12", 12},
        {"0xffffffff", -1},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"12abc", 12},
        {"abc", 0},
        {"09", 0}, // octal stops at the 9
        {"0x", 0},
        {"\"77\"", 77},
    };
    // No row expects 1234, so a variable that the load left alone would show up at the first row.
    int value = 1234;
    int hex = 1234;
    M_BindIntVariable("snd_samplerate", &value);
    M_BindIntVariable("opl_io_port", &hex);
    for (const auto &c : cases)
    {
        LoadExtra(Line("snd_samplerate", c.value) + Line("opl_io_port", c.value));
        EXPECT_EQ(value, c.expected) << c.value;
        EXPECT_EQ(hex, c.expected) << c.value;
    }
}

TEST_F(ConfigStore, ReadsFloatsAndTexts)
{
    // Each value is read once as a number and once as text. A number ends where it stops making
    // sense, so "1,5" is 1, and text with no leading number is 0. Only one outer pair of quotes is
    // removed: a lone quote stays, and so do quotes inside. Unprintable characters at the end of
    // the line are cut, but the tab before a closing quote is kept.
    const struct
    {
        const char *value;
        float number;
        const char *text;
    } cases[] = {
        {"0.650000", 0.65f, "0.650000"},
        {"\"1.5\"", 1.5f, "1.5"},
        {"2.5 and more", 2.5f, "2.5 and more"},
        {"1,5", 1.0f, "1,5"},
        {"none", 0.0f, "none"},
        {"\"", 0.0f, "\""},
        {"\"\"", 0.0f, ""},
        {"\" padded \"", 0.0f, " padded "},
        {"\"a\" \"b\"", 0.0f, "a\" \"b"},
        {"\"tab\t\"", 0.0f, "tab\t"},
        {"trailing junk\x01\x7f", 0.0f, "trailing junk"},
    };
    float number = 9.0f;
    char *text = nullptr;
    FreeAtEnd free_text(&text);
    M_BindFloatVariable("mouse_acceleration", &number);
    M_BindStringVariable("player_name", &text);
    for (const auto &c : cases)
    {
        LoadExtra(Line("player_name", c.value) + Line("mouse_acceleration", c.value));
        EXPECT_FLOAT_EQ(number, c.number) << c.value;
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

TEST_F(ConfigStore, LineEndsAndSeparators)
{
    int rate = 0;
    char *name = nullptr;
    FreeAtEnd free_name(&name);
    M_BindIntVariable("snd_samplerate", &rate);
    M_BindStringVariable("player_name", &name);

    // The same two settings in five layouts: plain, with carriage returns, with tabs and no final
    // line break, with blank lines and indentation, and with the values on lines of their own.
    const char *files[] = {
        "snd_samplerate 22050\nplayer_name \"Ann\"\n",
        "snd_samplerate 22050\r\nplayer_name \"Ann\"\r\n",
        "snd_samplerate\t22050\nplayer_name\t\t\"Ann\"",
        "\n\n  snd_samplerate   22050   \n\n player_name \"Ann\"\n\n",
        // a name alone on its line takes the next line as its value
        "snd_samplerate\n22050\nplayer_name\n\"Ann\"\n",
    };
    for (const char *file : files)
    {
        // Cleared for each layout, so that a rate left from the one before cannot pass for a fresh
        // read.
        rate = 0;
        LoadExtra(file);
        EXPECT_EQ(rate, 22050) << file;
        EXPECT_STREQ(name, "Ann") << file;
    }
}

TEST_F(ConfigStore, UnknownUnboundAndBrokenLinesHarmNothing)
{
    int rate = 1;
    int port = 2;
    char *name = nullptr;
    FreeAtEnd free_name(&name);
    M_BindIntVariable("snd_samplerate", &rate);
    M_BindIntVariable("opl_io_port", &port);
    M_BindStringVariable("player_name", &name);

    // Name and value are far longer than ordinary lines. The name must be skipped as unknown
    // without upsetting the lines after it, and the value must arrive uncut.
    std::string long_name(200, 'n');
    std::string long_value = "\"" + std::string(300, 'v') + "\"";
    // The good snd_samplerate line comes after the bad ones, so it is read only if the parser
    // finds its place again after each of them. The junk needs its explicit length of 10, as the
    // NUL inside would otherwise end the string after "junk". The last name has neither value nor
    // line break.
    std::string file = "no_such_variable 5\n" +          // unknown
                       Line("fullscreen", "1") +         // known, not bound
                       Line("key_right", "77") +         // main file's variable
                       long_name + " 7\n" +              // long name
                       Line("player_name", long_value) + // long value
                       std::string("junk\0\xff\x01 x\n", 10) + Line("snd_samplerate", "11025") +
                       "dangling_name";
    LoadExtra(file);
    EXPECT_EQ(rate, 11025);
    // Still the 2 it started with: the file has no line for it, and being bound is enough for it
    // to be written back as 0x2.
    EXPECT_EQ(port, 2);
    EXPECT_EQ(std::string(name), std::string(300, 'v'));

    // only the bound variables are written back, the long value whole
    EXPECT_EQ(M_DefaultsText(true), Line("snd_samplerate", "11025") + Line("opl_io_port", "0x2") +
                                        Line("player_name", long_value));
}

TEST_F(ConfigStore, KeysAreStoredAsScanCodes)
{
    int speed = 0;
    int minus = 0;
    int weapon = 0;
    int pause = 0;
    M_BindIntVariable("key_reverse", &speed);
    M_BindIntVariable("key_weapon1", &minus);
    M_BindIntVariable("key_weapon2", &weapon);
    M_BindIntVariable("key_pause", &pause);

    // Scan codes go through a table on reading: 42 becomes 182, 74 becomes 45, 69 becomes 255. A
    // code past the end of the table, here 200, gives 0.
    LoadExtra(Line("key_reverse", "42") + Line("key_weapon1", "74") + Line("key_weapon2", "200") +
              Line("key_pause", "69"));
    EXPECT_EQ(speed, 182); // shift
    EXPECT_EQ(minus, 45);  // keypad minus reads as minus
    EXPECT_EQ(weapon, 0);  // beyond the table: no key
    EXPECT_EQ(pause, 255);
    // The integer getter does not answer for keys: it returns 0 although the variable holds 182.
    EXPECT_EQ(M_GetIntVariable("key_reverse"), 0);

    // The store remembers the code it read along with the key it made of it. While the key is
    // unchanged the code goes back as it came, which keeps 74 apart from the main minus key and
    // keeps 200 although it means no key.
    std::string text = M_DefaultsText(true);
    EXPECT_NE(text.find(Line("key_weapon1", "74")), std::string::npos);
    EXPECT_NE(text.find(Line("key_weapon2", "200")), std::string::npos);

    // shift is always the right-hand one
    EXPECT_NE(text.find(Line("key_reverse", "54")), std::string::npos);

    // A changed key is looked up in the table, so 'a' is written as 30. Going back to '-' gives 74
    // again and not 12, the code '-' gets when none was read: the remembered code outlives a
    // change in between.
    minus = 'a';
    EXPECT_NE(M_DefaultsText(true).find(Line("key_weapon1", "30")), std::string::npos);
    minus = '-';
    EXPECT_NE(M_DefaultsText(true).find(Line("key_weapon1", "74")), std::string::npos);

    // a key without a scan code is written as itself and reads as none
    minus = 197;
    EXPECT_NE(M_DefaultsText(true).find(Line("key_weapon1", "197")), std::string::npos);
    // Writing and reading are not mirror images here: 197 was written as a key value but is read
    // as a scan code, and it lies beyond the table.
    LoadExtra(Line("key_weapon1", "197"));
    EXPECT_EQ(minus, 0);
}

TEST_F(ConfigStore, SetAndGetByName)
{
    int rate = 0;
    int key = 0;
    float accel = 0;
    char *name = nullptr;
    FreeAtEnd free_name(&name);
    M_BindIntVariable("snd_samplerate", &rate);
    M_BindIntVariable("key_menu_help", &key);
    M_BindFloatVariable("mouse_acceleration", &accel);
    M_BindStringVariable("player_name", &name);

    // Setting by name parses just as a file line does: 0x20 is taken as hexadecimal, and for a key
    // the text is a scan code, not a key value.
    EXPECT_TRUE(M_SetVariable("snd_samplerate", "0x20"));
    EXPECT_EQ(M_GetIntVariable("snd_samplerate"), 32);
    EXPECT_TRUE(M_SetVariable("key_menu_help", "59"));
    EXPECT_EQ(key, 187); // F1
    EXPECT_TRUE(M_SetVariable("mouse_acceleration", "1.25"));
    EXPECT_FLOAT_EQ(M_GetFloatVariable("mouse_acceleration"), 1.25f);
    EXPECT_TRUE(M_SetVariable("player_name", "Bo"));
    EXPECT_STREQ(M_GetStringVariable("player_name"), "Bo");

    // getters of another type, and unbound variables
    EXPECT_EQ(M_GetStringVariable("snd_samplerate"), nullptr);
    EXPECT_EQ(M_GetFloatVariable("player_name"), 0.0f);
    EXPECT_EQ(M_GetIntVariable("mouse_acceleration"), 0);
    EXPECT_FALSE(M_SetVariable("fullscreen", "1"));
    EXPECT_EQ(M_GetIntVariable("fullscreen"), 0);
    EXPECT_EQ(M_GetStringVariable("video_driver"), nullptr);
}

TEST_F(ConfigStore, NamesDifferingInCaseAreDistinct)
{
    // Swapped codes on purpose: 30 is 'a' and 48 is 'b', so a lookup that ignored case would put a
    // value into the wrong variable.
    int lower = 0;
    int upper = 0;
    M_BindIntVariable("key_invleft", &lower);
    M_BindIntVariable("key_invLeft", &upper);
    LoadMain(Line("key_invLeft", "30") + Line("key_invleft", "48"));
    EXPECT_EQ(lower, 'b');
    EXPECT_EQ(upper, 'a');
}

TEST(ConfigStoreDeathTest, UnknownNamesAreFatal)
{
    // Each EXPECT_EXIT runs its statement in a child process, so the exit does not end the test
    // run, and the pattern is matched against what the child wrote to standard error.
    ScopedArgs args({"setup", "-nogui"});
    int i;
    EXPECT_EXIT(M_BindIntVariable("no_such", &i), testing::ExitedWithCode(255),
                "^Unknown configuration variable: 'no_such'\n\n$");
    // Differs from the existing key_right in its first letter only; case counts, so it is as fatal
    // as a made-up name.
    EXPECT_EXIT(M_SetVariable("Key_right", "1"), testing::ExitedWithCode(255),
                "Unknown configuration variable: 'Key_right'");
    EXPECT_EXIT(M_GetStringVariable(""), testing::ExitedWithCode(255),
                "Unknown configuration variable: ''");
}

TEST(ConfigStoreDeathTest, BindingTheWrongTypeStops)
{
    // Left without values, since only the addresses are passed and the type check stops the child
    // before anything is stored. The patterns are the text of the failed condition, which shows
    // that an integer binding accepts the decimal, hexadecimal and key types.
    int i;
    float f;
    char *s;
    EXPECT_DEATH(M_BindIntVariable("player_name", &i),
                 "variable->type == DEFAULT_INT \\|\\| variable->type == DEFAULT_INT_HEX \\|\\| "
                 "variable->type == DEFAULT_KEY");
    EXPECT_DEATH(M_BindFloatVariable("snd_samplerate", &f), "variable->type == DEFAULT_FLOAT");
    EXPECT_DEATH(M_BindStringVariable("mouse_acceleration", &s),
                 "variable->type == DEFAULT_STRING");
}

TEST_F(ConfigStore, LoadsAndSavesBothFiles)
{
    int rate = 0;
    int right = 0;
    M_BindIntVariable("snd_samplerate", &rate);
    M_BindIntVariable("key_right", &right);
    // The unknown line is there to be lost: a save writes bound variables only, so it is missing
    // from the file compared further down.
    dir_.WriteFile("cfg/main.cfg", "key_right 30\nunknown 1\n");
    dir_.WriteFile("cfg/extra.cfg", "snd_samplerate 8000\r\n");

    ScopedArgs args({"setup"});
    // Names and directory must be known before M_LoadDefaults, which joins them into the paths.
    // Directory and name are joined with nothing between them, hence the slash at the end of
    // "/cfg/".
    M_SetConfigFilenames("main.cfg", "extra.cfg");
    testing::internal::CaptureStdout();
    M_SetConfigDir((dir_.path() + "/cfg/").c_str());
    M_LoadDefaults();
    std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, "Using " + dir_.path() + "/cfg/ for configuration and saves\n" +
                       "saving config in " + dir_.path() + "/cfg/main.cfg\n");
    EXPECT_EQ(right, 'a');
    EXPECT_EQ(rate, 8000);

    right = 'b';
    // 'b' goes out as scan code 48. The code 30 that was read belongs to 'a', so it no longer
    // applies.
    M_SaveDefaults();
    EXPECT_EQ(ReadFileContents(dir_.Path("cfg/main.cfg")), Line("key_right", "48"));
    // autoload_path is bound by loading; it holds no text yet
    EXPECT_EQ(ReadFileContents(dir_.Path("cfg/extra.cfg")),
              Line("snd_samplerate", "8000") + Line("autoload_path", "\"\""));

    // a test launch saves elsewhere, and later saves go back home
    M_SaveDefaultsAlternate(dir_.Path("tmp.cfg").c_str(), dir_.Path("extratmp.cfg").c_str());
    EXPECT_EQ(ReadFileContents(dir_.Path("tmp.cfg")), Line("key_right", "48"));
    // A new value tells the two targets apart: the next save must put 46 into the main file and
    // leave 48 in the temporary one.
    right = 'c';
    M_SaveDefaults();
    EXPECT_EQ(ReadFileContents(dir_.Path("cfg/main.cfg")), Line("key_right", "46"));
    EXPECT_EQ(ReadFileContents(dir_.Path("tmp.cfg")), Line("key_right", "48"));
}

TEST_F(ConfigStore, CommandLineNamesTheFiles)
{
    int rate = 0;
    M_BindIntVariable("snd_samplerate", &rate);
    std::string main = dir_.WriteFile("my.cfg", "");
    std::string extra = dir_.WriteFile("my-extra.cfg", "snd_samplerate 11025\n");

    // The paths given on the command line win over the names set just below, and are used as they
    // stand, without the directory in front.
    ScopedArgs args({"setup", "-config", main, "-extraconfig", extra});
    M_SetConfigFilenames("default.cfg", "pelmy-gorv.cfg");
    testing::internal::CaptureStdout();
    // Null asks for the per-user directory. It is created even though both files of this test lie
    // elsewhere, as the last check shows.
    M_SetConfigDir(nullptr);
    M_LoadDefaults();
    std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, "Using " + UserDir() + " for configuration and saves\n" +
                       "\tdefault file: " + main + "\nsaving config in " + main +
                       "\n        extra configuration file: " + extra + "\n");
    EXPECT_EQ(rate, 11025);
    EXPECT_TRUE(std::filesystem::is_directory(UserDir()));
}

TEST_F(ConfigStore, DefaultDirectoryIsPerUser)
{
    int rate = 0;
    M_BindIntVariable("snd_samplerate", &rate);
    // The file has to be in place before the load. Its path must match the one the store builds
    // from XDG_DATA_HOME and the extra file's name.
    dir_.WriteFile("data/pelmy-gorv/pelmy-malvane.cfg", "snd_samplerate 48000\n");

    ScopedArgs args({"setup"});
    M_SetConfigFilenames("malvane.cfg", "pelmy-malvane.cfg");
    testing::internal::CaptureStdout();
    M_SetConfigDir(nullptr);
    M_LoadDefaults();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rate, 48000);

    M_SaveDefaults();
    // No variable of the main file is bound, yet the file is written: an empty list gives an empty
    // file, not a missing one.
    EXPECT_TRUE(std::filesystem::exists(UserDir() + "malvane.cfg"));
    EXPECT_EQ(ReadFileContents(UserDir() + "malvane.cfg"), "");
    EXPECT_EQ(ReadFileContents(UserDir() + "pelmy-malvane.cfg"),
              Line("snd_samplerate", "48000") + Line("autoload_path", "\"\""));
}

// A FIFO would block the reader for ever and /dev/zero never ends; each is
// passed over with a line, and the other file still loads.
TEST_F(ConfigStore, OnlyRegularFilesAreRead)
{
    std::string fifo = dir_.Path("fifo.cfg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string zero = dir_.Path("zero.cfg");
    // The link itself is no device, so the check has to look at what it leads to. Without that,
    // the reader would follow it into endless zeros.
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    std::string extra = dir_.WriteFile("extra.cfg", "snd_samplerate 11025\n");

    for (const std::string &main : {fifo, zero, std::string("/dev/full")})
    {
        // rate lives for one pass only while the store keeps its address, so the state is reset
        // before the next pass binds a new one.
        ResetProcessState();
        int rate = 0;
        M_BindIntVariable("snd_samplerate", &rate);
        ScopedArgs args({"setup", "-config", main, "-extraconfig", extra});
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        M_LoadDefaults();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Not reading " + main + ": not a regular file\n");
        EXPECT_EQ(rate, 11025);
    }
}

TEST_F(ConfigStore, OneFileForBothIsRefusedAtStart)
{
    std::string file = dir_.WriteFile("both.cfg", "");
    std::string link = dir_.Path("link.cfg");
    // A second name for the same file: comparing the two paths as text would let this pair
    // through, and the second file saved would replace the first.
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);

    for (const std::string &extra : {file, link})
    {
        // The load runs in a child, so its arguments, captured output and exit do not reach the
        // next pass.
        EXPECT_EXIT(
            {
                ScopedArgs args({"setup", "-nogui", "-config", file, "-extraconfig", extra});
                testing::internal::CaptureStdout();
                M_LoadDefaults();
            },
            testing::ExitedWithCode(255),
            "same file, " + file + ": -config and -extraconfig must name two different files");
    }
}

// Before either exists, as after: two spellings of one file, and a link
// whose file is yet to be made.
TEST_F(ConfigStore, OneFileForBothIsRefusedBeforeItExists)
{
    // The folder has to exist for sub/../new.cfg to lead back to new.cfg. The link's target is
    // relative too, and counts from the folder the link is in.
    std::filesystem::create_directory(dir_.Path("sub"));
    ASSERT_EQ(symlink("new.cfg", dir_.Path("dangling.cfg").c_str()), 0);
    const struct
    {
        const char *main;
        const char *extra;
    } cases[] = {
        {"new.cfg", "./new.cfg"},
        {"new.cfg", "sub/../new.cfg"},
        {"new.cfg", "dangling.cfg"},
    };
    for (const auto &c : cases)
    {
        EXPECT_EXIT(
            {
                ASSERT_EQ(chdir(dir_.path().c_str()), 0);
                ScopedArgs args({"setup", "-nogui", "-config", c.main, "-extraconfig", c.extra});
                testing::internal::CaptureStdout();
                M_LoadDefaults();
            },
            testing::ExitedWithCode(255), "-config and -extraconfig must name two different files")
            << c.extra;
    }
    // The refusal must come without creating the file on the way, or the check itself would leave
    // an empty configuration behind.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("new.cfg")));
}

TEST_F(ConfigStore, TwoNewFilesOfTheSameNameInTwoFoldersAreTwoFiles)
{
    std::filesystem::create_directory(dir_.Path("sub"));
    // Has to last through the save as well as the load, since both names are relative to it.
    ScopedCurrentDir cwd(dir_.path());
    ScopedArgs args({"setup", "-config", "new.cfg", "-extraconfig", "sub/new.cfg"});
    testing::internal::CaptureStdout();
    M_LoadDefaults();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(M_SaveDefaults());
    EXPECT_TRUE(std::filesystem::exists(dir_.Path("new.cfg")));
    EXPECT_TRUE(std::filesystem::exists(dir_.Path("sub/new.cfg")));
}

TEST_F(ConfigStore, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    // the file size limit lasts as long as the process: in a child of its own
    RunIsolated(
        [&]
        {
            int rate = 44100;
            M_BindIntVariable("snd_samplerate", &rate);
            // Loaded before the limit is set: the old files are 9 bytes each and could not be
            // written under a limit of 4.
            const auto [main, extra] = LoadOldFiles();

            // the file size limit stops the new extra file; a pipe has none
            signal(SIGXFSZ, SIG_IGN);
            // Four bytes are less than the one line of the extra file, while the empty main file
            // still fits, so the failure strikes the second file only. With SIGXFSZ ignored, the
            // write returns an error instead of ending the process.
            struct rlimit limit = {4, 4};
            setrlimit(RLIMIT_FSIZE, &limit);
            int pipe_fds[2];
            ASSERT_EQ(pipe(pipe_fds), 0);
            int saved_stderr = dup(2);
            dup2(pipe_fds[1], 2);
            boolean saved = M_SaveDefaults();
            // Whatever is still buffered must go into the pipe before standard error is put back.
            // After that, closing the write end leaves no writer, so the read returns even if
            // nothing was printed.
            fflush(stderr);
            dup2(saved_stderr, 2);
            close(pipe_fds[1]);
            char buffer[512];
            ssize_t n = read(pipe_fds[0], buffer, sizeof(buffer));
            // A failed read returns -1, which as a size would be enormous; it becomes an empty
            // string instead.
            std::string err(buffer, static_cast<size_t>(std::max<ssize_t>(n, 0)));

            // both or neither: the main file, which would have been written
            // empty (nothing of it is bound), is left as it was too
            EXPECT_EQ(ReadFileContents(main), "old main\n");
            EXPECT_EQ(ReadFileContents(extra), "old extra\n");
            EXPECT_EQ(err, "Failed to save " + extra + ": File too large\n");
            EXPECT_FALSE(saved);
            EXPECT_EQ(M_GetSaveError(), extra + ": File too large");
        });
}

// "No" in the quit dialog must still find both files as they were.
TEST_F(ConfigStore, AReadOnlyMainFileLeavesTheExtraFileAsItWas)
{
    int rate = 44100;
    M_BindIntVariable("snd_samplerate", &rate);
    const auto [main, extra] = LoadOldFiles();
    // Replacing a file by a rename needs write permission on its folder only, so the mode has to
    // be noticed on the file itself, and before the extra file is touched.
    chmod(main.c_str(), 0444);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(M_SaveDefaults());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(M_GetSaveError(), main + ": Permission denied");
    EXPECT_EQ(ReadFileContents(main), "old main\n");
    EXPECT_EQ(ReadFileContents(extra), "old extra\n");
    // Just the two files: a refused save leaves no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);
}

TEST_F(ConfigStore, ASaveReportsTheFirstFileItCouldNotWrite)
{
    int rate = 44100;
    M_BindIntVariable("snd_samplerate", &rate);
    // Its folder does not exist. Loading passes over that without complaint, and only the save
    // fails.
    std::string main = dir_.Path("missing/main.cfg");
    std::string extra = dir_.Path("extra.cfg");
    ScopedArgs args({"setup", "-config", main, "-extraconfig", extra});
    testing::internal::CaptureStdout();
    M_LoadDefaults();
    testing::internal::GetCapturedStdout();

    testing::internal::CaptureStderr();
    EXPECT_FALSE(M_SaveDefaults());
    EXPECT_EQ(M_GetSaveError(), main + ": No such file or directory");
    // Both alternative paths are bad, and the first is the one reported. The new error takes the
    // place of the one from the save before.
    EXPECT_FALSE(M_SaveDefaultsAlternate(dir_.Path("gone/tmp.cfg").c_str(),
                                         dir_.Path("gone/extratmp.cfg").c_str()));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(M_GetSaveError(), dir_.Path("gone/tmp.cfg") + ": No such file or directory");
    // both or neither: the extra file is not written either
    EXPECT_FALSE(std::filesystem::exists(extra));

    // With the folder in place the same save works without loading again, and success clears the
    // error text.
    std::filesystem::create_directory(dir_.Path("missing"));
    EXPECT_TRUE(M_SaveDefaults());
    EXPECT_EQ(ReadFileContents(extra),
              Line("snd_samplerate", "44100") + Line("autoload_path", "\"\""));
    EXPECT_STREQ(M_GetSaveError(), "");
}

// A line break would end the value's line early and make the rest of it a
// line of its own: such a value is never written, and neither file changes.
TEST_F(ConfigStore, ATextWithALineBreakIsNeverWritten)
{
    char *command = nullptr;
    FreeAtEnd free_command(&command);
    M_BindStringVariable("snd_musiccmd", &command);
    const auto [main, extra] = LoadOldFiles();

    // Setting takes the value as it is; the refusal comes with the save. Written out, it would end
    // after "player" and leave "fullscreen 1" to be read as a setting of its own.
    M_SetVariable("snd_musiccmd", "player\nfullscreen 1");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(M_SaveDefaults());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to save " + extra + ": the value of snd_musiccmd holds a line break\n");
    EXPECT_EQ(M_GetSaveError(), extra + ": the value of snd_musiccmd holds a line break");
    EXPECT_EQ(ReadFileContents(main), "old main\n");
    EXPECT_EQ(ReadFileContents(extra), "old extra\n");
}

// M_SetMusicPackDir says what it skipped in one line on standard error,
// and sets music_pack_path or not.
void ExpectMusicPackDir(const std::string &line, bool path_set)
{
    // Starts as null, so a text in it afterwards can only come from the call. The store keeps the
    // address of this local, so the variable must not be loaded or set again once the helper has
    // returned.
    char *path = nullptr;
    FreeAtEnd free_path(&path);
    M_BindStringVariable("music_pack_path", &path);
    testing::internal::CaptureStderr();
    M_SetMusicPackDir();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    EXPECT_EQ(path != nullptr, path_set);
}

TEST_F(ConfigStore, AMusicPackFolderWithALineBreakIsNotSet)
{
    // Takes the place of the fixture's setting for this test: the line break sits in a parent
    // folder, not in the part the store adds.
    ScopedEnv data_home("XDG_DATA_HOME", dir_.Path("da\nta").c_str());
    ExpectMusicPackDir("Not setting music_pack_path: the folder's name, " +
                           dir_.Path("da\nta/pelmy-gorv/music-packs") + ", holds a line break\n",
                       false);
}

// A FIFO where the README goes would block its writer for ever.
TEST_F(ConfigStore, AMusicPackReadmeThatIsNoRegularFileIsSkipped)
{
    // The folder must exist before the FIFO can be made in it. An unwritten README does not stop
    // the path from being set.
    std::filesystem::create_directories(UserDir() + "music-packs");
    std::string readme = UserDir() + "music-packs/README.txt";
    ASSERT_EQ(mkfifo(readme.c_str(), 0644), 0);
    ExpectMusicPackDir("Not writing " + readme + ": not a regular file\n", true);
    // The FIFO is the only entry, so nothing was written next to it either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(UserDir() + "music-packs"), {}), 1);
}

TEST_F(ConfigStore, ATenMegabyteFileLoads)
{
    char *name = nullptr;
    FreeAtEnd free_name(&name);
    int rate = 0;
    M_BindStringVariable("player_name", &name);
    M_BindIntVariable("snd_samplerate", &rate);
    // 10 << 20 is 10485760 characters on one line. The short line after it shows that reading goes
    // on in the right place.
    std::string big(10 << 20, 'x');
    LoadExtra("player_name " + big + "\nsnd_samplerate 5\n");
    EXPECT_EQ(strlen(name), big.size());
    EXPECT_EQ(rate, 5);
}

TEST_F(ConfigStore, BoundAfterLoadingKeepsItsDefaultAndIsWritten)
{
    // The variable is known but not bound yet, so its value is dropped, not held back for a later
    // binding. Bindings therefore have to come before the load.
    LoadExtra(Line("snd_samplerate", "8000"));
    int rate = 44100;
    M_BindIntVariable("snd_samplerate", &rate);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(M_DefaultsText(true), Line("snd_samplerate", "44100"));
}

TEST_F(ConfigStore, MusicPackDirectoryGetsAReadme)
{
    char *path = nullptr;
    FreeAtEnd free_path(&path);
    M_BindStringVariable("music_pack_path", &path);
    // Fills in the path only when none is set, and makes the folder with its README.
    M_SetMusicPackDir();

    std::string dir = UserDir() + "music-packs";
    EXPECT_STREQ(path, dir.c_str());
    EXPECT_EQ(ReadFileContents(dir + "/README.txt"),
              "Extract music packs into this directory in .flac or .ogg format;\n"
              "they will be automatically loaded based on filename to replace the\n"
              "in-game music with high quality versions.\n\n"
              "For more information check here:\n\n"
              "  <https://www.pelmy-gorv.org/wiki/index.php/Digital_music_packs>\n\n");

    // a value of the user's own stays
    M_SetVariable("music_pack_path", "/music");
    M_SetMusicPackDir();
    EXPECT_STREQ(path, "/music");
}

TEST_F(ConfigStore, AutoloadDirectory)
{
    ScopedArgs args({"setup"});
    testing::internal::CaptureStdout();
    // The load is what binds autoload_path; before it, the setting could be neither read nor
    // changed.
    M_LoadDefaults();
    testing::internal::GetCapturedStdout();

    // The caller owns the returned text and frees it. The first request also fills the empty
    // autoload_path with the per-user default, which the check below reads back.
    char *dir = M_GetAutoloadDir("gorv2.wad");
    EXPECT_EQ(std::string(dir), UserDir() + "autoload/gorv2.wad");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    free(dir);
    EXPECT_EQ(M_GetStringVariable("autoload_path"), UserDir() + "autoload");

    // A path of the user's own replaces the default, and the missing folder is made together with
    // the one for the file.
    M_SetVariable("autoload_path", dir_.Path("mine").c_str());
    dir = M_GetAutoloadDir("tolbe.wad");
    EXPECT_EQ(std::string(dir), dir_.Path("mine/tolbe.wad"));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    free(dir);
}

// A value the check lets through is read back from its line as it was
// set; every other one is refused.
TEST_F(ConfigStore, ValueChecksLetThroughWhatReadsBackTheSame)
{
    // Stricter than loading, which makes something of any text: "12abc" loads as 12 but is refused
    // here. Decimal variables take the range of int, hexadecimal ones 0 to 4294967295, and keys
    // the scan codes 0 to 127. Thus 0xffffffff passes for opl_io_port only. Floats must be finite,
    // so 1e39, too large for a float, fails. Texts may hold anything but a line feed, and may be
    // empty.
    const struct
    {
        const char *name, *value;
        bool accepted;
    } cases[] = {
        {"snd_samplerate", "10", true},
        {"snd_samplerate", "010", true},
        {"snd_samplerate", "0X1f", true},
        {"snd_samplerate", "+12", true},
        {"snd_samplerate", "-2147483648", true},
        {"snd_samplerate", "2147483647", true},
        {"snd_samplerate", "2147483648", false},
        {"snd_samplerate", "0xffffffff", false},
        {"snd_samplerate", "12abc", false},
        {"snd_samplerate", "09", false},
        {"snd_samplerate", "0x", false},
        {"snd_samplerate", " 1", false},
        {"snd_samplerate", "", false},
        {"opl_io_port", "0xffffffff", true},
        {"opl_io_port", "4294967295", true},
        {"opl_io_port", "0x100000000", false},
        {"opl_io_port", "-1", false},
        {"key_pause", "0", true},
        {"key_pause", "0x45", true},
        {"key_pause", "127", true},
        {"key_pause", "128", false},
        {"key_pause", "-1", false},
        {"libsamplerate_scale", "0.65", true},
        {"libsamplerate_scale", "-2.5", true},
        {"libsamplerate_scale", "3.4e38", true},
        {"libsamplerate_scale", "1e39", false},
        {"libsamplerate_scale", "inf", false},
        {"libsamplerate_scale", "nan", false},
        {"libsamplerate_scale", "1.5x", false},
        {"libsamplerate_scale", "", false},
        {"joystick_guid", "say \"hi\"", true},
        {"joystick_guid", "\"", true},
        {"joystick_guid", "", true},
        {"joystick_guid", "tab\there, Zoë\r", true},
        {"joystick_guid", "two\nlines", false},
    };
    int rate = 0, port = 0, pause = 0;
    float scale = 0;
    char *guid = nullptr;
    FreeAtEnd free_guid(&guid);
    M_BindIntVariable("snd_samplerate", &rate);
    M_BindIntVariable("opl_io_port", &port);
    M_BindIntVariable("key_pause", &pause);
    M_BindFloatVariable("libsamplerate_scale", &scale);
    M_BindStringVariable("joystick_guid", &guid);

    for (const auto &c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        default_t *variable = M_FindVariable(c.name);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(M_ValueProblem(variable, c.value).empty(), c.accepted)
            << M_ValueProblem(variable, c.value);
        // A refused value is not set: there is nothing to read back.
        if (!c.accepted)
        {
            continue;
        }
        M_SetVariable(c.name, c.value);
        // Numbers are compared in their written form, as the spelling may change: "010" is stored
        // as 8 and written as "8". Texts must also equal the input itself, which is checked last.
        const std::string written = M_VariableText(variable);
        LoadExtra(Line(c.name, written));
        EXPECT_EQ(M_VariableText(variable), written);
        if (variable->type == DEFAULT_STRING)
        {
            EXPECT_EQ(guid, std::string(c.value));
        }
    }
}

// A reset store is the store of a program that just started: nothing
// bound, no files, no directory, no save error.
TEST_F(ConfigStore, AResetForgetsBindingsFilesAndDirectories)
{
    int rate = 0;
    M_BindIntVariable("snd_samplerate", &rate, 11025);
    std::string config = dir_.Path("config") + "/";
    testing::internal::CaptureStdout();
    M_SetConfigDir(config.c_str());
    M_SetConfigFilenames("main.cfg", "extra.cfg");
    M_LoadDefaults();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(M_SaveDefaults());
    // Shows that the save really wrote to this path, so that the file's absence at the end means
    // something.
    ASSERT_NE(ReadFileContents(config + "extra.cfg"), "");

    M_ResetStore();
    EXPECT_STREQ(M_GetConfigDir(), "");
    EXPECT_STREQ(M_GetSaveError(), "");
    EXPECT_FALSE(M_SetVariable("snd_samplerate", "22050"));
    // autoload_path was bound by the load, not by the test, and the reset has to drop that binding
    // too.
    EXPECT_FALSE(M_SetVariable("autoload_path", "/somewhere"));
    EXPECT_EQ(M_DefaultsText(false) + M_DefaultsText(true), "");
    // The reset lets go of the variable without changing it.
    EXPECT_EQ(rate, 11025);
    // no file name is left to save to
    std::filesystem::remove(config + "extra.cfg");
    // Bound again so that there would be something to write. With no file names the save still
    // counts as a success and writes nothing.
    M_BindIntVariable("snd_samplerate", &rate, 11025);
    EXPECT_TRUE(M_SaveDefaults());
    EXPECT_FALSE(std::filesystem::exists(config + "extra.cfg"));
}

// Binding with a start value sets the program variable, and for a key
// forgets the scan code read before, so that the start value is written.
TEST_F(ConfigStore, BindingWithAStartValueStartsAfresh)
{
    int key = 0, rate = 0;
    float scale = 0;
    // On the heap, since binding with a start value frees the text it replaces.
    char *command = M_StringDuplicate("old");
    M_BindIntVariable("key_pause", &key, 0);
    // Makes the store remember 74 for '-'. If that survived, the text compared below would hold 74
    // instead of 12.
    LoadExtra(Line("key_pause", "74"));
    ASSERT_EQ(key, '-');

    M_ResetStore();
    M_BindIntVariable("key_pause", &key, '-');
    M_BindIntVariable("snd_samplerate", &rate, 44100);
    M_BindFloatVariable("libsamplerate_scale", &scale, 0.65f);
    M_BindStringVariable("snd_musiccmd", &command, "play");
    EXPECT_EQ(key, '-');
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(scale, 0.65f);
    EXPECT_STREQ(command, "play");
    EXPECT_EQ(M_DefaultsText(true),
              Line("snd_samplerate", "44100") + Line("snd_musiccmd", "\"play\"") +
                  Line("libsamplerate_scale", "0.650000") + Line("key_pause", "12"));
    // a null start value frees the old text
    M_BindStringVariable("snd_musiccmd", &command, nullptr);
    EXPECT_EQ(command, nullptr);
}

TEST_F(ConfigStore, FindsVariablesOfEitherFileByExactName)
{
    EXPECT_FALSE(M_IsExtraVariable(M_FindVariable("sfx_volume")));
    EXPECT_TRUE(M_IsExtraVariable(M_FindVariable("opl_io_port")));
    // A plain lookup answers null for an unknown name, where setting or getting by name would end
    // the program.
    EXPECT_EQ(M_FindVariable("SFX_VOLUME"), nullptr);
    EXPECT_EQ(M_FindVariable("nosuch"), nullptr);
    EXPECT_NE(M_FindVariable("key_lookup"), M_FindVariable("key_lookUp"));
}

// Each file's list holds its own variables, bound or not, each found again
// by its name: what -list walks is what -get and -set reach.
TEST_F(ConfigStore, EachFilesVariablesAreListedOnceAndFoundByName)
{
    for (bool extra : {false, true})
    {
        std::set<std::string> names;
        // By reference, since the address is compared with the one M_FindVariable returns; a copy
        // would have an address of its own.
        for (default_t &variable : M_Variables(extra))
        {
            // insert reports false in second when the name is already in the set, which catches a
            // name listed twice.
            EXPECT_TRUE(names.insert(variable.name).second) << variable.name;
            EXPECT_EQ(M_FindVariable(variable.name), &variable) << variable.name;
            EXPECT_EQ(M_IsExtraVariable(&variable), extra) << variable.name;
        }
        // One known name from each table, so that neither an empty list nor a swapped pair could
        // pass.
        EXPECT_EQ(names.count(extra ? "opl_io_port" : "sfx_volume"), 1u);
        EXPECT_EQ(names.count(extra ? "sfx_volume" : "opl_io_port"), 0u);
    }
}

} // namespace
