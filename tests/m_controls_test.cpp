/*
 * Checks which configuration variables each game gets, with what defaults and in which of its two
 * files, and what the rows of the controls table must keep. Bind attaches one game's variables,
 * SaveGameFiles puts a load and a save around it, and the golden tests compare the saved text with
 * stored files. Writes searches those stored files, not fresh output, so GroupsFollowTheGame is
 * only as current as the golden files are. The bound variables are global, so the golden tests
 * call ResetProcessState before each game.
 */
#include "m_controls.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "m_config.h"
#include "test_support.h"

// The golden files hold the exact lines each game's configuration files get
// when every variable is bound and nothing was read. Set
// PELMY_UPDATE_GOLDEN=1 to rewrite them from the current code.

namespace
{

struct game_files_t
{
    const char *game;
    GameMission_t mission;
    unsigned int chat_players; // how many players the game's chat reaches
    const char *main_config;
    const char *extra_config;
};

// The tests below pick rows by position (0 gorv, 1 malvane, 2 tolbe, 3 pindle), so a new row
// belongs at the end.
constexpr game_files_t games[] = {
    {"gorv", gorv, 4, "default.cfg", "pelmy-gorv.cfg"},
    {"malvane", malvane, 4, "malvane.cfg", "pelmy-malvane.cfg"},
    {"tolbe", tolbe, 8, "tolbe.cfg", "pelmy-tolbe.cfg"},
    {"pindle", pindle, 0, "pindle.cfg", "pelmy-pindle.cfg"},
};

void Bind(const game_files_t &game)
{
    // The game's own binding comes second so that the values it sets are the ones that remain:
    // key_jump ends as '/' for gorv but as 'a' for pindle.
    M_ApplyPlatformDefaults();
    M_BindGameControls(game.mission);
    if (game.chat_players > 0)
    {
        M_BindChatControls(game.chat_players);
    }
}

// Binds a game's variables, loads the given files (missing ones leave the
// defaults) and saves them to out_dir.
void SaveGameFiles(const game_files_t &game, const std::string &in_dir, const std::string &out_dir)
{
    // A command line without options keeps one such as -config from naming other files than those
    // given here.
    ScopedArgs args({"setup"});
    M_SetConfigFilenames(game.main_config, game.extra_config);
    testing::internal::CaptureStdout();
    M_SetConfigDir((in_dir + "/").c_str());
    Bind(game);
    // Variables must be bound by now, or the values read would have nowhere to go.
    M_LoadDefaults();
    testing::internal::GetCapturedStdout();
    // Saving under other names leaves in_dir untouched, which matters when it is the golden
    // directory itself.
    M_SaveDefaultsAlternate((out_dir + "/" + game.main_config).c_str(),
                            (out_dir + "/" + game.extra_config).c_str());
}

std::string GoldenPath(const game_files_t &game, const char *file)
{
    // PELMY_GOLDEN_DIR has to be a string literal, as it is joined to "/config/" at compile time.
    return std::string(PELMY_GOLDEN_DIR "/config/") + game.game + "/" + file;
}

void WriteGolden(const std::string &path, const std::string &contents)
{
    // An output stream makes no directories, so a newly added game needs its own made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The unnamed stream closes at the end of this statement, so a read that follows finds the
    // whole file.
    std::ofstream(path, std::ios::binary) << contents;
}

TEST(ControlBindings, EachGameWritesItsGoldenFiles)
{
    // Any value turns the update on, even "0" or an empty one, since only the presence of the
    // variable is tested.
    const bool update = getenv("PELMY_UPDATE_GOLDEN") != nullptr;

    for (const game_files_t &game : games)
    {
        SCOPED_TRACE(game.game);
        TempDir dir;
        ScopedEnv data_home("XDG_DATA_HOME", dir.Path("data").c_str());
        ResetProcessState();
        // Nothing creates "none" in the new directory, so no file is read and the saved text is
        // purely the defaults.
        SaveGameFiles(game, dir.Path("none"), dir.path());

        for (const char *file : {game.main_config, game.extra_config})
        {
            std::string written = ReadFileContents(dir.Path(file));
            if (update)
            {
                WriteGolden(GoldenPath(game, file), written);
            }
            // This runs after an update too, and then shows that the file was really written.
            EXPECT_EQ(written, ReadFileContents(GoldenPath(game, file))) << file;
        }
    }
}

TEST(ControlBindings, GoldenFilesReadBackUnchanged)
{
    for (const game_files_t &game : games)
    {
        SCOPED_TRACE(game.game);
        TempDir dir;
        ScopedEnv data_home("XDG_DATA_HOME", dir.Path("data").c_str());
        std::string golden_dir = std::string(PELMY_GOLDEN_DIR "/config/") + game.game;
        ResetProcessState();
        // Here the golden files are the input, so loading and then saving must give back every
        // byte, spacing included.
        SaveGameFiles(game, golden_dir, dir.path());

        for (const char *file : {game.main_config, game.extra_config})
        {
            EXPECT_EQ(ReadFileContents(dir.Path(file)), ReadFileContents(GoldenPath(game, file)))
                << file;
        }
    }
}

// Whether the saved file of the game has a line for the variable.
bool Writes(const game_files_t &game, bool extra, const std::string &name)
{
    std::string text =
        ReadFileContents(GoldenPath(game, extra ? game.extra_config : game.main_config));
    // The name must start a line and be followed by a space, so "key_multi_msg" does not match the
    // line of "key_multi_msgplayer1". The first test covers a name on the very first line, which
    // has no newline before it.
    return text.rfind(name + " ", 0) == 0 || text.find("\n" + name + " ") != std::string::npos;
}

TEST(ControlBindings, GroupsFollowTheGame)
{
    const game_files_t &gorv = games[0], &malvane = games[1], &tolbe = games[2], &pindle = games[3];

    EXPECT_FALSE(Writes(gorv, false, "key_flyup"));
    EXPECT_TRUE(Writes(malvane, false, "key_flyup"));
    EXPECT_TRUE(Writes(tolbe, false, "key_flyup"));
    EXPECT_FALSE(Writes(pindle, false, "key_flyup"));

    EXPECT_FALSE(Writes(tolbe, false, "key_useHealth"));
    EXPECT_TRUE(Writes(pindle, false, "key_useHealth"));
    EXPECT_TRUE(Writes(tolbe, true, "key_arti_all"));
    EXPECT_FALSE(Writes(malvane, true, "key_arti_all"));
    for (int n = 1; n <= 8; ++n)
    {
        std::string name = "key_multi_msgplayer" + std::to_string(n);
        EXPECT_TRUE(Writes(tolbe, true, name)) << name;
        // The stored files follow chat_players: for n = 5 gorv must have no line while tolbe still
        // has one, and pindle with 0 has none at all.
        EXPECT_EQ(Writes(gorv, true, name), n <= 4) << name;
        EXPECT_FALSE(Writes(pindle, true, name)) << name;
    }
    EXPECT_FALSE(Writes(pindle, true, "key_multi_msg"));
}

TEST(ControlBindings, PindleHasDefaultsOfItsOwn)
{
    const game_files_t &gorv = games[0], &pindle = games[3];

    // Nothing is reset between the two calls, so this also shows that binding pindle replaces
    // values left by gorv.
    Bind(gorv);
    EXPECT_EQ(key_jump, '/');
    EXPECT_EQ(key_message_refresh, 13);
    Bind(pindle);
    EXPECT_EQ(key_jump, 'a');
    EXPECT_EQ(key_message_refresh, '/');
    EXPECT_EQ(key_lookup, 201);
    EXPECT_EQ(key_invright, 211);
}

TEST(ControlBindings, PindleWritesBothSpellingsOfTheLookKeys)
{
    Bind(games[3]);
    // Files hold another code than the variable does: key_lookup is 201 after binding pindle, yet
    // it is written as 73.
    std::string main = M_DefaultsText(false);
    EXPECT_NE(main.find("key_lookup                    73\n"), std::string::npos);
    EXPECT_NE(main.find("key_lookUp                    73\n"), std::string::npos);

    // when they differ in a file, the later line wins
    std::string file = "key_lookUp 30\nkey_lookup 48\n";
    // Both names lead to one variable. The 30 is stored first and the 48 then overwrites it, which
    // reads back as 'b', and the next save writes 48 under both names.
    M_LoadDefaultsText(false, file.data(), file.size());
    EXPECT_EQ(key_lookup, 'b');
    main = M_DefaultsText(false);
    EXPECT_NE(main.find("key_lookup                    48\n"), std::string::npos);
    EXPECT_NE(main.find("key_lookUp                    48\n"), std::string::npos);
}
} // namespace

// What a new row must keep so that the windows and the conflict clearing
// read the table right.
TEST(ControlTable, EachWindowPartHasOneOrderInEveryGame)
{
    for (int game : {kGorvGame, kMalvaneGame, kTolbeGame, kPindleGame})
    {
        // The set starts empty for each game, so two rows may share a place and slot as long as no
        // game shows both.
        std::set<std::pair<control_place_t, int>> places;
        for (const control_t &control : controls_table)
        {
            if ((control.shown_in & game) != 0)
            {
                EXPECT_TRUE(places.insert({control.place, control.slot}).second)
                    << control.name << " shares its place and slot in game mask " << game;
            }
        }
    }
}

TEST(ControlTable, OnlyTheFirstRowOfAVariableIsShownOrInAGroup)
{
    // Rows are matched by the address of their variable, not by name, which is how a second
    // spelling is recognised. Table order matters: the row that comes first is the one that may
    // have a caption and a conflict group.
    std::set<const int *> seen;
    for (const control_t &control : controls_table)
    {
        const bool shown = control.caption != nullptr;
        // Caption, place and game mask must be set together or left out together; a row with only
        // some of them fails here.
        EXPECT_EQ(shown, control.place != PLACE_NONE) << control.name;
        EXPECT_EQ(shown, control.shown_in != 0) << control.name;
        if (!seen.insert(control.variable).second)
        {
            EXPECT_FALSE(shown) << control.name << " is a second name";
            EXPECT_EQ(control.group, CONFLICT_NONE) << control.name << " is a second name";
        }
    }
}
