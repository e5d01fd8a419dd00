// Loading and saving both files of a full Gorv configuration, as setup does
// at start-up and on every save.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "m_argv.h"
#include "m_config.h"
#include "m_controls.h"

namespace
{

// The variables of a Gorv configuration besides its controls.
const char *const gorv_ints[] = {"mouse_sensitivity",
                                 "mouse_sensitivity_x2",
                                 "mouse_sensitivity_y",
                                 "sfx_volume",
                                 "music_volume",
                                 "show_messages",
                                 "use_mouse",
                                 "use_joystick",
                                 "screenblocks",
                                 "detaillevel",
                                 "snd_channels",
                                 "snd_musicdevice",
                                 "snd_sfxdevice",
                                 "snd_sbport",
                                 "snd_sbirq",
                                 "snd_sbdma",
                                 "snd_mport",
                                 "usegamma",
                                 "fullscreen",
                                 "aspect_ratio_correct",
                                 "integer_scaling",
                                 "vga_porch_flash",
                                 "window_width",
                                 "window_height",
                                 "fullscreen_width",
                                 "fullscreen_height",
                                 "force_software_renderer",
                                 "max_scaling_buffer_pixels",
                                 "startup_delay",
                                 "show_engorv",
                                 "show_diskicon",
                                 "png_screenshots",
                                 "mouse_threshold_y",
                                 "snd_samplerate",
                                 "snd_cachesize",
                                 "snd_maxslicetime_ms",
                                 "snd_pitchshift",
                                 "opl_io_port",
                                 "use_libsamplerate",
                                 "gus_ram_kb",
                                 "vanilla_keyboard_mapping",
                                 "grabmouse",
                                 "novert",
                                 "mouse_threshold",
                                 "joystick_index",
                                 "joystick_x_axis",
                                 "joystick_x_invert",
                                 "joystick_y_axis",
                                 "joystick_y_invert",
                                 "joystick_strafe_axis",
                                 "joystick_strafe_invert",
                                 "joystick_look_axis",
                                 "joystick_look_invert",
                                 "joystick_physical_button0",
                                 "joystick_physical_button1",
                                 "joystick_physical_button2",
                                 "joystick_physical_button3",
                                 "joystick_physical_button4",
                                 "joystick_physical_button5",
                                 "joystick_physical_button6",
                                 "joystick_physical_button7",
                                 "joystick_physical_button8",
                                 "joystick_physical_button9",
                                 "joystick_physical_button10",
                                 "pelmy_automapoverlay",
                                 "pelmy_automaprotate",
                                 "pelmy_automapstats",
                                 "pelmy_bobfactor",
                                 "pelmy_brightmaps",
                                 "pelmy_centerweapon",
                                 "pelmy_coloredblood",
                                 "pelmy_coloredhud",
                                 "pelmy_crosshair",
                                 "pelmy_crosshairhealth",
                                 "pelmy_crosshairtarget",
                                 "pelmy_crosshairtype",
                                 "pelmy_demobar",
                                 "pelmy_demotimer",
                                 "pelmy_demotimerdir",
                                 "pelmy_extautomap",
                                 "pelmy_extsaveg",
                                 "pelmy_flipcorpses",
                                 "pelmy_freeaim",
                                 "pelmy_freelook",
                                 "pelmy_hires",
                                 "pelmy_jump",
                                 "pelmy_leveltime",
                                 "pelmy_mouselook",
                                 "pelmy_neghealth",
                                 "pelmy_overunder",
                                 "pelmy_pitch",
                                 "pelmy_playercoords",
                                 "pelmy_recoil",
                                 "pelmy_secretmessage",
                                 "pelmy_smoothlight",
                                 "pelmy_smoothscaling",
                                 "pelmy_soundfix",
                                 "pelmy_soundfull",
                                 "pelmy_soundmono",
                                 "pelmy_translucency",
                                 "pelmy_uncapped",
                                 "pelmy_vsync",
                                 "pelmy_weaponsquat",
                                 "pelmy_widescreen"};
// Bound by position: entry i is backed by float_values[i]. The value array takes its size from
// this table, so a name added here needs no other change.
const char *const gorv_floats[] = {"mouse_acceleration_y", "libsamplerate_scale",
                                   "mouse_acceleration"};
const char *const gorv_texts[] = {
    "chatmacro0",   "chatmacro1",      "chatmacro2",     "chatmacro3",       "chatmacro4",
    "chatmacro5",   "chatmacro6",      "chatmacro7",     "chatmacro8",       "chatmacro9",
    "video_driver", "window_position", "snd_musiccmd",   "snd_dmxoption",    "music_pack_path",
    "player_name",  "joystick_guid",   "gus_patch_path", "timidity_cfg_path"};

// Storage behind the names, entry i for gorv_ints[i]. The variables are bound by address, so these
// arrays must outlive every load and save. That is why they are globals and not locals of
// SetUpGorv.
int int_values[std::size(gorv_ints)];
// The benchmarks that edit a setting change the last name in gorv_ints. A name appended to that
// table becomes the edited one, so it must also belong to the extra file, or only the main file
// would see a change.
constexpr size_t last_int = std::size(gorv_ints) - 1; // an extra file's variable
float float_values[std::size(gorv_floats)];
char *text_values[std::size(gorv_texts)];

// Set by SetUpGorv, used in both file paths, and removed with its contents at the end of main.
std::string config_dir;
// Owns the characters that args points to. Adding or changing a string here after args is filled
// could leave those pointers dangling.
std::vector<std::string> args_text;
// Backs myargv, so it must not grow once SetUpGorv has taken its data pointer: a reallocation
// would leave myargv pointing at freed memory.
std::vector<char *> args;

// Binds a full Gorv configuration, reading and writing files in a fresh
// directory, and saves it once so that there is something to load.
void SetUpGorv()
{
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/pelmy-bench-XXXXXX";
    config_dir = mkdtemp(pattern);
    // The program name, then two pairs of option and path, which makes myargc 5. They keep both
    // files inside the temporary directory.
    args_text = {"setup", "-config", config_dir + "/default.cfg", "-extraconfig",
                 config_dir + "/pelmy-gorv.cfg"};
    // Taken by reference, since data() must point into the strings of args_text and not into a
    // copy that dies with each pass.
    for (std::string &arg : args_text)
    {
        args.push_back(arg.data());
    }
    myargc = static_cast<int>(args.size());
    myargv = args.data();

    // All binding comes before the first load, so that the loads and saves below cover the
    // controls as well as the tables of names.
    M_BindBaseControls();
    M_BindWeaponControls();
    M_BindMapControls();
    M_BindMenuControls();
    M_BindChatControls(4);
    for (size_t i = 0; i < std::size(gorv_ints); ++i)
    {
        // Spreads the values so that neighbouring entries differ: mouse_sensitivity gets 0, the
        // next one 37, and show_messages, at index 5, gets 185. They are filler, not sensible
        // settings.
        int_values[i] = static_cast<int>(i * 37);
        M_BindIntVariable(gorv_ints[i], &int_values[i]);
    }
    for (size_t i = 0; i < std::size(gorv_floats); ++i)
    {
        // The cast comes before the division, which gives 1.0, about 1.33 and about 1.67. Dividing
        // the integer index would give 1.0 for all three.
        float_values[i] = 1.0f + static_cast<float>(i) / 3;
        M_BindFloatVariable(gorv_floats[i], &float_values[i]);
    }
    for (size_t i = 0; i < std::size(gorv_texts); ++i)
    {
        // Each slot gets a heap copy of its own, so no two variables share a buffer and none
        // points at a literal.
        text_values[i] = strdup("a chat macro of ordinary length");
        M_BindStringVariable(gorv_texts[i], &text_values[i]);
    }
    // The directory is new, so neither file exists at this load; the save after it creates both.
    M_LoadDefaults();
    M_SaveDefaults();
}

void BM_LoadBothFiles(benchmark::State &state)
{
    for (auto _ : state)
    {
        M_LoadDefaults();
    }
}
BENCHMARK(BM_LoadBothFiles);

// Saving what is already on disk, as every launch without edits does.
void BM_SaveBothFilesUnchanged(benchmark::State &state)
{
    // Nothing in the loop touches a bound variable, and whatever ran before ended in a load or a
    // save, so memory and disk already agree on every pass.
    for (auto _ : state)
    {
        M_SaveDefaults();
    }
}
BENCHMARK(BM_SaveBothFilesUnchanged);

// One setting of each file changed since the last save.
void BM_SaveBothFilesChanged(benchmark::State &state)
{
    for (auto _ : state)
    {
        // The increments carry over from pass to pass, so each save finds values different from
        // those of the save before. Without them this would time the unchanged case again.
        ++key_right;            // main file
        ++int_values[last_int]; // extra file
        M_SaveDefaults();
    }
}
BENCHMARK(BM_SaveBothFilesChanged);

// Start-up, an edit in each file, and the save on quitting.
void BM_LoadEditAndSaveBothFiles(benchmark::State &state)
{
    for (auto _ : state)
    {
        // The load has to come before the edits, since it overwrites the bound variables with what
        // the files hold.
        M_LoadDefaults();
        // Flipping the lowest bit moves the key between two neighbouring values, such as 100 and
        // 101, so it differs from the loaded one on every pass without drifting.
        key_right ^= 1;
        ++int_values[last_int];
        M_SaveDefaults();
    }
}
BENCHMARK(BM_LoadEditAndSaveBothFiles);

} // namespace

// Written out in place of BENCHMARK_MAIN, because standard output must be redirected and the
// configuration bound before any benchmark runs.
int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);

    // loading reports the file names on standard output every time; the
    // results go to a stream of their own and are shown at the end
    std::ostringstream results;
    benchmark::ConsoleReporter reporter;
    // Both streams are set before the run, as the reporter would otherwise print to the standard
    // output that is about to be silenced.
    reporter.SetOutputStream(&results);
    reporter.SetErrorStream(&results);
    // Empties the stdio buffer while descriptor 1 is still the real output; text left in it would
    // end up in /dev/null.
    fflush(stdout);
    // Keeps a second descriptor on the real output, the only way back to it after dup2 replaces
    // descriptor 1.
    int saved_stdout = dup(1);
    int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, 1);

    // Runs after the redirection because it loads once itself, and only once per process because
    // it appends to args.
    SetUpGorv();
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Pushes the remaining load reports into /dev/null before descriptor 1 is restored; in the
    // other order they would appear ahead of the results.
    fflush(stdout);
    dup2(saved_stdout, 1);
    std::cout << results.str();
    std::filesystem::remove_all(config_dir);
    return 0;
}
