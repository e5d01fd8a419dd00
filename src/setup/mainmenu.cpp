#include "mainmenu.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "compatibility.h"
#include "display.h"
#include "execute.h"
#include "form.h"
#include "fullscreen_setting.h"
#include "i_platform.h"
#include "i_system.h"
#include "join.h"
#include "joystick.h"
#include "keyboard.h"
#include "m_argv.h"
#include "m_config.h"
#include "m_controls.h"
#include "m_dropfiles.h"
#include "m_misc.h"
#include "mode.h"
#include "mouse.h"
#include "multiplayer.h"
#include "net_sdl.h"
#include "setup_icon.h"
#include "sound.h"
#include "textscreen.h"
#include "txt_curses.h"
#include "txt_sdl.h"
#include "txt_sdl_backend.h"
#include "version.h"

namespace
{

// x y z z y x q q w e r, then the end.
constexpr int cheat_sequence[] = {'x', 'y', 'z', 'z', 'y', 'x', 'q', 'q', 'w', 'e', 'r', 0};
unsigned int cheat_sequence_index = 0;

void DoQuit(void *, void *save)
{
    // a failed save keeps the dialog open: fix it and try again, or "No"
    if (save != nullptr && !SaveConfiguration())
    {
        return;
    }
    TXT_Shutdown();
    I_Quit();
}

// The quit dialog is open: the window manager's close button opens no
// second one.
bool quit_dialog_open = false;

void QuitDialogClosed(void *, void *)
{
    quit_dialog_open = false;
}

void QuitConfirm(void *, void *)
{
    // any pointer other than null asks to save
    static int save;
    txt_window_t *window =
        OpenYesNoQuestion("Exiting setup.\nSave settings?", 24, DoQuit, &save, DoQuit, nullptr);
    quit_dialog_open = true;
    TXT_SignalConnect(window, "closed", QuitDialogClosed, nullptr);
}

// The window manager's close button asks whether to save from whatever
// window is open, as Escape on the main menu does.
void CloseRequested(void *)
{
    if (!quit_dialog_open)
    {
        QuitConfirm(nullptr, nullptr);
    }
}

void LaunchGorv(void *, void *)
{
    FinishLaunch(NewExecuteContext(), true);
}

txt_button_t *GetLaunchButton(void)
{
    return TXT_NewButton2(GetMissionConfig()->launch_label, LaunchGorv, nullptr);
}

int MainMenuKeyPress(txt_window_t *, int key, void *)
{
    if (key != cheat_sequence[cheat_sequence_index])
    {
        cheat_sequence_index = 0;
        return 0;
    }
    ++cheat_sequence_index;
    if (cheat_sequence[cheat_sequence_index] != 0)
    {
        return 0;
    }
    SensibleDefaults();
    cheat_sequence_index = 0;
    // U+263A, the smiling face of code page 437's character 1
    TXT_MessageBox(nullptr, "    \u263a    ");
    return 1;
}

// A main menu action on the key whose "pressed" signal runs func.
txt_window_action_t *MenuAction(int key, const char *label, TxtWidgetSignalFunc func,
                                void *user_data)
{
    txt_window_action_t *action = TXT_NewWindowAction(key, label);

    TXT_SignalConnect(action, "pressed", func, user_data);
    return action;
}

void SetIcon(void)
{
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceFrom(const_cast<uint32_t *>(setup_icon_data), setup_icon_w,
                                 setup_icon_h, 32, setup_icon_w * 4, 0xff000000, 0x00ff0000,
                                 0x0000ff00, 0x000000ff),
        SDL_FreeSurface);

    // a terminal has no window to put it on
    if (surface != nullptr && TXT_SDLWindow != nullptr)
    {
        SDL_SetWindowIcon(TXT_SDLWindow, surface.get());
    }
}

// A display is there, or a video driver was chosen (the user's
// SDL_VIDEODRIVER or the configuration's video_driver), which is taken as
// meant.
bool WindowPossible(void)
{
    const char *driver = getenv("SDL_VIDEODRIVER");

    return I_HaveDisplay() || (driver != nullptr && driver[0] != '\0');
}

// The window, unless -terminal asks for the terminal or there is no
// display, when the terminal of standard input and output is used, if
// there is one.
bool StartScreen(void)
{
    static bool told = false;

    if (!M_ParmExists("-terminal"))
    {
        TXT_SetScreenBackend(nullptr);
        if (WindowPossible() && TXT_Init())
        {
            return true;
        }
        if (!TXT_HaveTerminal())
        {
            return false;
        }
    }
    TXT_SetScreenBackend(&txt_curses_backend);
    if (!TXT_Init())
    {
        return false;
    }
    // held back with the rest of the output until the terminal is given back
    if (!M_ParmExists("-terminal") && !told)
    {
        printf("There was no display, so setup ran in the terminal.\n");
        told = true;
    }
    return true;
}

void RunGUI(void)
{
    InitTextscreen();
    TXT_GUIMainLoop();
    TXT_Shutdown();
}

// The main menu's line about the files dropped on it, made at the first
// drop; owned by the window.
struct DropLine
{
    txt_window_t *window = nullptr;
    txt_label_t *label = nullptr;
};

// A file dropped on the window joins the game's options as one named on
// the command line would, and the menu says where it went.
void FileDropped(const char *path, void *user_data)
{
    DropLine *line = static_cast<DropLine *>(user_data);
    const char *option = M_AddDroppedFile(path);
    const std::string name = M_BaseName(path);
    const std::string text = option != nullptr
                                 ? "Added " + name + " to the game's options after " + option + "."
                                 : "Not added: " + name + " is no data or patch file.";

    if (line->label == nullptr)
    {
        line->label = TXT_NewLabel("");
        TXT_AddWidgets(line->window, TXT_NewStrut(0, 1), line->label, nullptr);
    }
    TXT_SetLabel(line->label, text.c_str());
}

void MainMenuClosed(void *, void *user_data)
{
    TXT_SetDropFileHandler(nullptr, nullptr);
    delete static_cast<DropLine *>(user_data);
}

} // namespace

void D_GorvMain(void)
{
    // refused before anything starts, not when a search first opens the
    // socket; the game is handed the same value
    NET_SDL_PortOption();
    SetupMission(MissionSet);
    RunGUI();
}

void InitBindings(void)
{
    M_ApplyPlatformDefaults();

    M_BindGameControls(GetMissionConfig()->mission);

    BindCompatibilityVariables();
    BindDisplayVariables();
    BindJoystickVariables();
    BindKeyboardVariables();
    BindMouseVariables();
    BindSoundVariables();
    BindMiscVariables();
    BindMultiplayerVariables();
}

void InitConfig(void)
{
    M_SetConfigDir(nullptr);
    InitBindings();
    SetChatMacroDefaults();
    SetPlayerNameDefault();
    M_LoadDefaults();
    M_SetMusicPackDir();
}

void MissionSet(void)
{
    SetWindowTitle();
    InitConfig();
    MainMenu();
    // before anything is saved, so that the user can still choose
    if (const char *problem = M_ConfigDirProblem(); problem != nullptr)
    {
        TXT_MessageBox(nullptr, "%s", problem);
    }
}

void MainMenu(void)
{
    txt_window_t *window = TXT_NewWindow("Main Menu");

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup"));
    TXT_AddWidgets(
        window, TXT_NewButton2("Configure Display", ConfigDisplay, nullptr),
        TXT_NewButton2("Configure Sound", ConfigSound, nullptr),
        TXT_NewButton2("Configure Keyboard", ConfigKeyboard, nullptr),
        TXT_NewButton2("Configure Mouse", ConfigMouse, nullptr),
        TXT_NewButton2("Configure Gamepad/Joystick", ConfigJoystick, nullptr),
        TXT_NewButton2(GetMissionConfig()->compatibility_label, CompatibilitySettings, nullptr),
        GetLaunchButton(), TXT_NewStrut(0, 1),
        TXT_NewButton2("Start a Network Game", StartMultiGame, nullptr),
        TXT_NewButton2("Join a Network Game", JoinMultiGame, nullptr),
        TXT_NewButton2("Multiplayer Configuration", MultiplayerConfig, nullptr), nullptr);

    TXT_SetWindowAction(window, TXT_HORIZ_LEFT,
                        MenuAction(KEY_ESCAPE, "Quit", QuitConfirm, nullptr));
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, MenuAction(KEY_F2, "Warp", WarpMenu, nullptr));
    TXT_SetKeyListener(window, MainMenuKeyPress, nullptr);
    TXT_SetCloseRequestHandler(CloseRequested, nullptr);

    DropLine *line = new DropLine;
    line->window = window;
    TXT_SetDropFileHandler(FileDropped, line);
    TXT_SignalConnect(window, "closed", MainMenuClosed, line);
}

void SetWindowTitle(void)
{
    std::unique_ptr<char, decltype(&free)> title(
        M_StringReplace(PACKAGE_NAME " Setup ver " PACKAGE_VERSION, "Gorv", GetGameTitle()), free);

    TXT_SetDesktopTitle(title.get());
}

// The window's class is the name of the game's desktop entry, so that a
// dock shows the entry's name and icon for it.
static void SetWindowClass(void)
{
    const mission_config_t *game = GetMissionConfig();
    const std::string id =
        game != nullptr ? std::string("org.pelmy.setup.") + game->name : "org.pelmy.setup";
    TXT_SetWindowClass(id.c_str());
}

void InitTextscreen(void)
{
    SetDisplayDriver();
    SetWindowClass();
    RememberFullscreen();
    const bool started = StartScreen();
    // only the user's own SDL_VIDEODRIVER may choose a driver that shows
    // nothing (as headless tests do): setup would wait behind a window no
    // one sees
    const char *file_driver = FileDisplayDriver();
    if (!started || (file_driver != nullptr && TXT_GetScreenBackend() == &txt_sdl_backend &&
                     TXT_DriverShowsNoWindow()))
    {
        if (started)
        {
            TXT_Shutdown();
        }
        fprintf(stderr, "Failed to initialize GUI\n");
        if (file_driver != nullptr)
        {
            fprintf(stderr, "video_driver \"%s\" in %s %s.\n", file_driver,
                    M_GetConfigFilename(true), started ? "shows no window" : "cannot be started");
        }
        exit(-1);
    }

    TXT_SetColor(TXT_COLOR_BLUE, 4, 20, 64);
    TXT_SetColor(TXT_COLOR_BRIGHT_GREEN, 249, 227, 0);
    TXT_SetColor(TXT_COLOR_CYAN, 220, 153, 0);
    TXT_SetColor(TXT_COLOR_BRIGHT_CYAN, 76, 160, 223);

    SetIcon();
    SetWindowTitle();
}

void RestartTextscreen(void)
{
    TXT_Shutdown();
    InitTextscreen();
}

void SensibleDefaults(void)
{
    const struct
    {
        int *variable;
        int value;
    } controls[] = {
        {&key_up, 'w'},
        {&key_down, 's'},
        {&key_strafeleft, 'a'},
        {&key_straferight, 'd'},
        {&key_jump, '/'},
        {&key_lookup, KEY_PGUP},
        {&key_lookdown, KEY_PGDN},
        {&key_lookcenter, KEY_HOME},
        {&key_flyup, KEY_INS},
        {&key_flydown, KEY_DEL},
        {&key_flycenter, KEY_END},
        {&key_prevweapon, ','},
        {&key_nextweapon, '.'},
        {&key_invleft, '['},
        {&key_invright, ']'},
        {&key_message_refresh, '\''},
        {&key_mission, 'i'},
        {&key_invpop, 'o'},
        {&key_invkey, 'p'},
        {&key_multi_msgplayer[0], 'g'},
        {&key_multi_msgplayer[1], 'h'},
        {&key_multi_msgplayer[2], 'j'},
        {&key_multi_msgplayer[3], 'k'},
        {&key_multi_msgplayer[4], 'v'},
        {&key_multi_msgplayer[5], 'b'},
        {&key_multi_msgplayer[6], 'n'},
        {&key_multi_msgplayer[7], 'm'},
        {&mousebprevweapon, 4},
        {&mousebnextweapon, 3},
        {&joybspeed, 29}, // always run
        {&dclick_use, 0},
    };
    // the settings windows own these; by name, so that only the bound
    // ones change
    const struct
    {
        const char *name;
        const char *value;
    } settings[] = {
        {"snd_musicdevice", "3"},
        {"novert", "1"},
        {"snd_dmxoption", "-opl3 -reverse"},
        {"png_screenshots", "1"},
        {"graphical_startup", "0"},
        {"vanilla_savegame_limit", "0"},
        {"vanilla_demo_limit", "0"},
        {"vanilla_keyboard_mapping", "0"},
        {"show_engorv", "0"},
    };

    for (const auto &control : controls)
    {
        *control.variable = control.value;
    }
    for (const auto &setting : settings)
    {
        M_SetVariable(setting.name, setting.value);
    }
}
