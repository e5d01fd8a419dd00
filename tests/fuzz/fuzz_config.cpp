// Loads any text as both configuration files, and checks that what a save
// writes reads back to the very same lines.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "m_config.h"
#include "m_controls.h"

namespace
{

int ints[8];
int hex;
float floats[3];
char *texts[6];

// Runs once per process. The variables are static and not reset between inputs, so a setting that
// one input leaves out may still hold a value from an earlier one.
void BindOfEveryType()
{
    M_BindBaseControls();
    M_BindWeaponControls();
    M_BindMapControls();
    M_BindMenuControls();
    M_BindMalvaneControls();
    M_BindTolbeControls();
    M_BindPindleControls();
    M_BindChatControls(8);

    const char *int_names[] = {"mouse_sensitivity", "screenblocks", "comport",
                               "snd_samplerate",    "fullscreen",   "joystick_index",
                               "pelmy_widescreen",  "use_mouse"};
    // The bound must match both the name list and the size of ints, as each name gets a variable
    // of its own.
    for (int i = 0; i < 8; ++i)
    {
        M_BindIntVariable(int_names[i], &ints[i]);
    }
    M_BindIntVariable("opl_io_port", &hex);
    M_BindFloatVariable("mouse_acceleration", &floats[0]);
    M_BindFloatVariable("mouse_acceleration_y", &floats[1]);
    M_BindFloatVariable("libsamplerate_scale", &floats[2]);
    const char *text_names[] = {"savedir",     "nickname",        "chatmacro0",
                                "player_name", "window_position", "autoload_path"};
    for (int i = 0; i < 6; ++i)
    {
        M_BindStringVariable(text_names[i], &texts[i]);
    }
}

// The flag picks the file: false for the main one, true for the extra one. The length goes along,
// so a NUL byte inside the input does not cut it short.
void Load(const std::string &main, const std::string &extra)
{
    M_LoadDefaultsText(false, main.data(), main.size());
    M_LoadDefaultsText(true, extra.data(), extra.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    BindOfEveryType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string input(reinterpret_cast<const char *>(data), size);
    Load(input, input);

    // The first save is the reference, not the input, which may be malformed. Only text that a
    // save wrote has to come back unchanged.
    std::string main = M_DefaultsText(false);
    std::string extra = M_DefaultsText(true);
    Load(main, extra);
    if (M_DefaultsText(false) != main || M_DefaultsText(true) != extra)
    {
        abort();
    }
    return 0;
}
