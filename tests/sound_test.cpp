/*
 * Checks the sound settings from three sides: the lines bound for each game, the window drawn from
 * given config lines, and the lines saved after keys and buttons. The window tests go through
 * Open, which reads settings from text and then opens the window. What it shows is compared with
 * golden screens or searched for text, and SavedLine gives what a setting would be written as.
 * Tests that open the window in a loop call ResetProcessState at the start of each turn, so no
 * turn builds on the one before.
 */
#include "sound.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings_test_support.h"
#include "test_support.h"
#include "textscreen.h"
#include "txt_test_harness.h"

namespace
{

constexpr unsigned kNotPindle = GORV | MALVANE | TOLBE;

TEST(SoundBinder, BindsEachGamesSettingsWithTheirStartValues)
{
    // A name may stand in several rows with different games: music_volume starts at 8 for GORV, 10
    // for MALVANE and TOLBE, and 13 for PINDLE. show_talk and voice_volume are expected for PINDLE
    // alone.
    ExpectBoundLines(BindSoundVariables,
                     {
                         {"sfx_volume", "8", GORV | PINDLE},
                         {"sfx_volume", "10", MALVANE | TOLBE},
                         {"music_volume", "8", GORV},
                         {"music_volume", "10", MALVANE | TOLBE},
                         {"music_volume", "13", PINDLE},
                         {"show_talk", "0", PINDLE},
                         {"voice_volume", "15", PINDLE},
                         {"snd_channels", "8", ALL_GAMES},
                         {"snd_musicdevice", "3", ALL_GAMES},
                         {"snd_sfxdevice", "3", ALL_GAMES},
                         {"snd_sbport", "0", ALL_GAMES},
                         {"snd_sbirq", "0", ALL_GAMES},
                         {"snd_sbdma", "0", ALL_GAMES},
                         {"snd_mport", "0", ALL_GAMES},
                     },
                     {
                         {"snd_samplerate", "44100", ALL_GAMES},
                         {"snd_cachesize", "67108864", ALL_GAMES},
                         {"snd_maxslicetime_ms", "28", ALL_GAMES},
                         {"snd_pitchshift", "0", GORV | PINDLE},
                         {"snd_pitchshift", "1", MALVANE | TOLBE},
                         {"snd_musiccmd", "\"\"", ALL_GAMES},
                         {"snd_dmxoption", "\"-opl3\"", ALL_GAMES},
                         {"opl_io_port", "0x388", ALL_GAMES},
                         {"use_libsamplerate", "1", ALL_GAMES},
                         {"libsamplerate_scale", "0.650000", ALL_GAMES},
                         {"music_pack_path", "\"\"", ALL_GAMES},
                         {"timidity_cfg_path", "\"\"", ALL_GAMES},
                         {"gus_patch_path", "\"\"", ALL_GAMES},
                         {"gus_ram_kb", "1024", ALL_GAMES},
                     });
}

using txt_test::ExpectGolden;
using txt_test::PressKey;

// The sound window of a game with its settings read from the lines.
class SoundWindowTest : public txt_test::DesktopTest
{
  protected:
    static void Open(const char *game, const std::string &lines)
    {
        // The settings have to be bound and read first, because the window is built from their
        // values.
        BindGame(game, BindSoundVariables, lines);
        ConfigSound(nullptr, nullptr);
    }
};

TEST_F(SoundWindowTest, EachDeviceShowsItsOwnRows)
{
    // The first four cases change the music device alone, so a difference between their golden
    // screens comes from that device. Tolbe is held to Malvane's golden screen: the two games must
    // show the same window.
    const struct
    {
        const char *game;
        const char *sfx_device;
        const char *music_device;
        const char *golden;
    } cases[] = {
        {"gorv", "3", "0", "gorv.disabled"},
        {"gorv", "3", "3", "gorv.opl"},
        {"gorv", "3", "5", "gorv.gus"},
        {"gorv", "3", "8", "gorv.midi"},
        {"malvane", "3", "3", "malvane"},
        {"tolbe", "3", "3", "malvane"},
        {"pindle", "3", "3", "pindle"},
        // a device the game does not offer: no button, no option rows
        {"pindle", "1", "3", "pindle.speaker"},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        // Both paths are set in each case, so whether a path row appears depends on the device and
        // not on a path being present.
        Open(c.game, ConfigLine("snd_sfxdevice", c.sfx_device) +
                         ConfigLine("snd_musicdevice", c.music_device) +
                         ConfigLine("gus_patch_path", "\"/usr/share/gus\"") +
                         ConfigLine("timidity_cfg_path", "\"/etc/timidity.cfg\""));
        ExpectGolden(ActiveWindowDump(), std::string("SoundWindow.") + c.golden);
    }
}

TEST_F(SoundWindowTest, ValuesTheWindowCannotShowAreKept)
{
    // The text may change its form as long as the value stays: 544 comes back in hex as 0x220
    // (2*256 + 2*16), 0x5622 comes back in decimal as 22050, and 0.8 gets six decimals.
    const struct
    {
        const char *name;
        const char *read;
        const char *saved;
    } values[] = {
        {"snd_musicdevice", "2", "2"},
        {"snd_sfxdevice", "9", "9"},
        {"snd_dmxoption", "\"-opl3 -reverse\"", "\"-opl3 -reverse\""},
        {"libsamplerate_scale", "0.8", "0.800000"},
        {"opl_io_port", "544", "0x220"},
        {"snd_samplerate", "0x5622", "22050"},
    };
    std::string lines;
    for (const auto &v : values)
    {
        lines += ConfigLine(v.name, v.read);
    }
    Open("gorv", lines);
    ExpectGolden(ActiveWindowDump());

    // Saved lines are compared after the window is left, so a change made by drawing it or by
    // closing it would show.
    PressKey(SDL_SCANCODE_ESCAPE);
    for (const auto &v : values)
    {
        EXPECT_EQ(SavedLine(v.name), ConfigLine(v.name, v.saved));
    }
}

TEST_F(SoundWindowTest, MusicPacksOpensTheFolder)
{
    txt_test::ScopedURLOpener opener;
    TempDir home;
    // The space in the name checks that the path reaches the opener as one argument, not split in
    // two.
    const std::string folder = home.Path("music packs");
    std::filesystem::create_directory(folder);
    Open("tolbe", ConfigLine("music_pack_path", "\"" + folder + "\""));
    txt_window_t *window = TXT_GetActiveWindow();

    PressKey(SDL_SCANCODE_M);
    EXPECT_EQ(opener.Opened(1), std::vector<std::string>{folder});
    // The same window is still active, so no message box came up.
    EXPECT_EQ(TXT_GetActiveWindow(), window);
}

// With no opener to run, and with an opener but no folder (which the
// opener, running on its own, could not report).
TEST_F(SoundWindowTest, AFolderThatCannotBeOpenedIsReported)
{
    for (bool have_opener : {false, true})
    {
        ResetProcessState();
        TempDir home;
        std::string folder = home.path();
        // Optionals let each turn set up just what it needs and undo it when the turn ends.
        std::optional<txt_test::ScopedURLOpener> opener;
        std::optional<ScopedEnv> no_path;
        if (have_opener)
        {
            opener.emplace();
            // This folder is not created, so the opener would have nothing to show.
            folder = home.Path("gone");
        }
        else
        {
            // PATH names an empty directory, so looking up a program there finds none.
            no_path.emplace("PATH", home.path().c_str());
        }
        Open("gorv", ConfigLine("music_pack_path", "\"" + folder + "\""));

        PressKey(SDL_SCANCODE_M);
        // the folder named, so that the user can look for it
        EXPECT_TRUE(ActiveWindowShows("Failed to open music pack directory."));
        EXPECT_TRUE(ActiveWindowShows(folder)) << ActiveWindowDump();
        if (opener)
        {
            // The missing folder has to be noticed before the opener is run.
            EXPECT_EQ(opener->Opened(), std::vector<std::string>{});
        }
    }
}

TEST_F(SoundWindowTest, TheMainMenuOpensIt)
{
    EXPECT_NE(OpenFromMainMenu("pindle", "Configure Sound").find("Sound configuration"),
              std::string::npos);
}

TEST_F(SoundWindowTest, AChipTypeReplacesEveryOption)
{
    const struct
    {
        const char *chip;
        const char *saved;
    } cases[] = {
        {"OPL3", "\"-opl3\""},
        {"OPL2", "\"\""},
    };
    for (const auto &c : cases)
    {
        ResetProcessState();
        // A failed ASSERT returns from the function it stands in. Inside the lambda that ends just
        // this chip, and the loop goes on with the next.
        [&]
        {
            Open("malvane", ConfigLine("snd_dmxoption", "\"-reverse -opl3\""));
            EXPECT_NE(ActiveWindowDump().find("Chip type: OPL3"), std::string::npos);
            // The first activation opens the list of chips, the second picks from it. Picking
            // OPL3, which is shown already, must still drop -reverse.
            ASSERT_TRUE(txt_test::ActivateCaption("Chip type:"));
            ASSERT_TRUE(txt_test::ActivateCaption(c.chip));
            EXPECT_EQ(SavedLine("snd_dmxoption"), ConfigLine("snd_dmxoption", c.saved)) << c.chip;
        }();
    }
}

TEST_F(SoundWindowTest, ThePathRowFollowsTheMusicDeviceAndKeepsThePath)
{
    // Device 2 has no button in this window, so the test starts with nothing chosen and no path
    // row to inherit.
    Open("gorv",
         ConfigLine("snd_musicdevice", "2") + ConfigLine("gus_patch_path", "\"/usr/share/gus\""));
    ASSERT_TRUE(txt_test::ActivateCaption("GUS (emulated)"));
    // Choosing the device by hand must give the same screen as starting with device 5 in the
    // settings.
    ExpectGolden(ActiveWindowDump(), "SoundWindow.gorv.gus");
    EXPECT_EQ(SavedLine("snd_musicdevice"), ConfigLine("snd_musicdevice", "5"));

    ASSERT_TRUE(txt_test::ActivateCaption("MIDI/MP3/OGG/FLAC"));
    EXPECT_EQ(ActiveWindowDump().find("Path to patch files:"), std::string::npos);
    // Taking the row away must not clear the path behind it.
    EXPECT_EQ(SavedLine("gus_patch_path"), ConfigLine("gus_patch_path", "\"/usr/share/gus\""));
}
} // namespace
