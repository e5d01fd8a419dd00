/*
 * Ties the sound settings to the variables of this window and builds the window that edits them.
 * BindSoundVariables gives the store the address and start value of each variable, and the widgets
 * made by ConfigSound work on the same variables through pointers, so binding comes first. The
 * chip type is not a setting of its own: ShowOPLMode derives it from snd_dmxoption, and
 * UpdateSndDevices writes it back there. The selected game's configuration decides some start
 * values, which variables are bound and which widgets appear.
 */
#include "sound.h"

#include <cstring>
#include <filesystem>
#include <iterator>

#include "execute.h"
#include "m_config.h"
#include "m_misc.h"
#include "mode.h"
#include "restore_defaults.h"
#include "textscreen.h"

namespace
{

// The devices of snd_sfxdevice and snd_musicdevice; the window offers some.
typedef enum
{
    // These numbers are what the two settings hold, so renumbering one would change the meaning of
    // values already saved. Effects are offered as NONE, PCSPEAKER or SB, and music as NONE, SB,
    // GUS or GENMIDI.
    SNDDEVICE_NONE = 0,
    SNDDEVICE_PCSPEAKER = 1,
    SNDDEVICE_ADLIB = 2,
    SNDDEVICE_SB = 3,
    SNDDEVICE_PAS = 4,
    SNDDEVICE_GUS = 5,
    SNDDEVICE_WAVEBLASTER = 6,
    SNDDEVICE_SOUNDCANVAS = 7,
    SNDDEVICE_GENMIDI = 8,
    SNDDEVICE_AWE32 = 9,
    SNDDEVICE_CD = 10,
} snddevice_t;

// These hold nothing useful until BindSoundVariables has run, which supplies their start values.
int snd_sfxdevice;
int snd_musicdevice;
int numChannels;
int snd_samplerate;
int sfxVolume;
int musicVolume;
int use_libsamplerate;
float libsamplerate_scale;
int gus_ram_kb;
char *gus_patch_path;
char *music_pack_path;
char *timidity_cfg_path;
int snd_sbport;
int snd_sbirq;
int snd_sbdma;
int snd_mport;
int snd_maxslicetime_ms;
// C-heap texts, as the store and the entry widgets replace them
char *snd_musiccmd;
char *snd_dmxoption;
int snd_cachesize;
int opl_io_port;
int snd_pitchshift;
// This and show_talk are bound only for games with voices.
int voiceVolume;
int show_talk;

// The values index opltype_strings, so both must keep the same order: 0 shows "OPL2" and 1 shows
// "OPL3".
typedef enum
{
    OPLMODE_OPL2,
    OPLMODE_OPL3,
} oplmode_t;

constexpr const char *opltype_strings[] = {"OPL2", "OPL3"};
// The list of extensions for the file selector ends with a null pointer.
constexpr const char *cfg_extension[] = {"cfg", nullptr};

// The chip type shown, from snd_dmxoption when the window opens.
int snd_oplmode = OPLMODE_OPL2;

// A choice of chip type replaces every option with its own.
void UpdateSndDevices(void *, void *)
{
    // Set through the store, which replaces the heap text behind snd_dmxoption; pointing the
    // variable at a literal would leave it with memory that cannot be freed.
    M_SetVariable("snd_dmxoption", snd_oplmode == OPLMODE_OPL3 ? "-opl3" : "");
}

// Finds the option anywhere in the text, so "-opl3" among other options still shows OPL3, and a
// null text or one without it shows OPL2. It only reads the options, so opening the window leaves
// them as they are. It also serves as a callback, for when the defaults are restored.
void ShowOPLMode(void *, void *)
{
    snd_oplmode = snd_dmxoption != nullptr && strstr(snd_dmxoption, "-opl3") != nullptr
                      ? OPLMODE_OPL3
                      : OPLMODE_OPL2;
}

txt_dropdown_list_t *OPLTypeSelector(void)
{
    // Brings snd_oplmode up to date before the list is made, as the options may have changed since
    // the window was last open.
    ShowOPLMode(nullptr, nullptr);

    txt_dropdown_list_t *dropdown =
        TXT_NewDropdownList(&snd_oplmode, opltype_strings, std::ssize(opltype_strings));
    TXT_SignalConnect(dropdown, "changed", UpdateSndDevices, nullptr);
    return dropdown;
}

void OpenMusicPackDir(void *, void *)
{
    // Passing an error code picks the form of is_directory that does not throw: a path that cannot
    // be examined counts as no directory and leads to the error message.
    std::error_code error;

    // Without a desktop the path is shown as text instead. A null path is left to the error below,
    // because it cannot be printed with %s.
    if (music_pack_path != nullptr && !TXT_CanOpenWithDesktop())
    {
        TXT_MessageBox("Music Packs",
                       "There is no display to show the folder on.\n"
                       "Music packs go in:\n\n%s",
                       music_pack_path);
        return;
    }
    // the opener runs detached and cannot say that the folder is missing,
    // so that is asked first
    if (music_pack_path == nullptr)
    {
        TXT_MessageBox("Error", "Failed to open music pack directory.");
    }
    else if (!std::filesystem::is_directory(music_pack_path, error) || !OpenFolder(music_pack_path))
    {
        TXT_MessageBox("Error", "Failed to open music pack directory.\n%s", music_pack_path);
    }
}

// Indented, shown only while *variable holds value.
txt_conditional_t *IndentedIf(int *variable, int value, txt_widget_t *widget)
{
    // The conditional keeps the pointer rather than the current value, so the widget comes and
    // goes as the radio buttons change the variable.
    return TXT_NewConditional(variable, value,
                              TXT_NewHorizBox(TXT_NewStrut(4, 0), widget, nullptr));
}

// Shown only while snd_musicdevice is device: the caption, and below it the
// path selector, both indented.
txt_conditional_t *MusicPathIf(int device, const char *caption, char **path, const char *prompt,
                               const char *const *extensions)
{
    // The cells fill two columns row by row: a strut and the caption, then a strut and the
    // selector, which puts the selector under the caption with the same indent of 4.
    return TXT_NewConditional(
        &snd_musicdevice, device,
        TXT_MakeTable(2, TXT_NewStrut(4, 0), TXT_NewLabel(caption), TXT_NewStrut(4, 0),
                      TXT_NewFileSelector(path, 34, prompt, extensions), nullptr));
}

} // namespace

void BindSoundVariables(void)
{
    const mission_config_t *game = GetMissionConfig();

    M_BindIntVariable("snd_sfxdevice", &snd_sfxdevice, SNDDEVICE_SB);
    // For music this value is the choice the window calls "OPL (Adlib/Soundblaster)".
    M_BindIntVariable("snd_musicdevice", &snd_musicdevice, SNDDEVICE_SB);
    M_BindIntVariable("snd_channels", &numChannels, 8);
    M_BindIntVariable("snd_samplerate", &snd_samplerate, 44100);
    M_BindIntVariable("sfx_volume", &sfxVolume, game->sfx_volume);
    M_BindIntVariable("music_volume", &musicVolume, game->music_volume);
    M_BindIntVariable("use_libsamplerate", &use_libsamplerate, 1);
    M_BindFloatVariable("libsamplerate_scale", &libsamplerate_scale, 0.65f);
    M_BindIntVariable("gus_ram_kb", &gus_ram_kb, 1024);
    M_BindStringVariable("gus_patch_path", &gus_patch_path, "");
    M_BindStringVariable("music_pack_path", &music_pack_path, "");
    M_BindStringVariable("timidity_cfg_path", &timidity_cfg_path, "");
    M_BindIntVariable("snd_sbport", &snd_sbport, 0);
    M_BindIntVariable("snd_sbirq", &snd_sbirq, 0);
    M_BindIntVariable("snd_sbdma", &snd_sbdma, 0);
    M_BindIntVariable("snd_mport", &snd_mport, 0);
    M_BindIntVariable("snd_maxslicetime_ms", &snd_maxslicetime_ms, 28);
    M_BindStringVariable("snd_musiccmd", &snd_musiccmd, "");
    // With this start value the chip type shows as OPL3, although snd_oplmode itself starts as
    // OPL2; ShowOPLMode settles it when the window opens.
    M_BindStringVariable("snd_dmxoption", &snd_dmxoption, "-opl3");
    M_BindIntVariable("snd_cachesize", &snd_cachesize, 64 * 1024 * 1024);
    M_BindIntVariable("opl_io_port", &opl_io_port, 0x388);
    M_BindIntVariable("snd_pitchshift", &snd_pitchshift, game->pitch_shift);
    // In a game without voices these two stay unbound here, and the command line lists and accepts
    // only bound variables.
    if (game->voices)
    {
        M_BindIntVariable("voice_volume", &voiceVolume, 15);
        M_BindIntVariable("show_talk", &show_talk, 0);
    }
}

void ConfigSound(void *, void *)
{
    const mission_config_t *game = GetMissionConfig();
    txt_window_t *window = TXT_NewWindow("Sound configuration");
    txt_window_action_t *music_packs = TXT_NewWindowAction('m', "Music Packs");

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-sound"));
    TXT_SetColumnWidths(window, 40);
    TXT_SetWindowPosition(window, TXT_HORIZ_CENTER, TXT_VERT_TOP, 40, 3);
    TXT_SignalConnect(music_packs, "pressed", OpenMusicPackDir, nullptr);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, music_packs);

    // TXT_If settles once, while the window is built, what this game offers; the conditionals go
    // on following their variable while it is open. Pitch shifting and voice text test
    // game->voices in opposite ways, so a game gets one or the other. Both "Disabled" buttons
    // store the same number but belong to different groups, since each group is made by the
    // variable it shares.
    TXT_AddWidgets(
        window, TXT_NewSeparator("Sound effects"),
        TXT_NewRadioButton("Disabled", &snd_sfxdevice, SNDDEVICE_NONE),
        TXT_If(game->pc_speaker,
               TXT_NewRadioButton("PC speaker effects", &snd_sfxdevice, SNDDEVICE_PCSPEAKER)),
        TXT_NewRadioButton("Digital sound effects", &snd_sfxdevice, SNDDEVICE_SB),
        TXT_If(!game->voices,
               IndentedIf(&snd_sfxdevice, SNDDEVICE_SB,
                          &TXT_NewCheckBox("Pitch-shifted sounds", &snd_pitchshift)->widget)),
        TXT_If(game->voices,
               IndentedIf(&snd_sfxdevice, SNDDEVICE_SB,
                          &TXT_NewCheckBox("Show text with voices", &show_talk)->widget)),
        TXT_NewSeparator("Music"), TXT_NewRadioButton("Disabled", &snd_musicdevice, SNDDEVICE_NONE),
        TXT_NewRadioButton("OPL (Adlib/Soundblaster)", &snd_musicdevice, SNDDEVICE_SB),
        TXT_NewConditional(&snd_musicdevice, SNDDEVICE_SB,
                           TXT_NewHorizBox(TXT_NewStrut(4, 0), TXT_NewLabel("Chip type: "),
                                           OPLTypeSelector(), nullptr)),
        TXT_NewRadioButton("GUS (emulated)", &snd_musicdevice, SNDDEVICE_GUS),
        MusicPathIf(SNDDEVICE_GUS, "Path to patch files: ", &gus_patch_path,
                    "Select directory containing GUS patches", TXT_DIRECTORY),
        TXT_NewRadioButton("MIDI/MP3/OGG/FLAC", &snd_musicdevice, SNDDEVICE_GENMIDI),
        MusicPathIf(SNDDEVICE_GENMIDI, "Timidity configuration file: ", &timidity_cfg_path,
                    "Select Timidity config file", cfg_extension),
        nullptr);
    // the chip type stands for the options
    TXT_SignalConnect(AddRestoreDefaults(window, {&snd_dmxoption}), "changed", ShowOPLMode,
                      nullptr);
}
