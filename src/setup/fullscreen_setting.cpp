/*
 * Carries the full-screen choice from one run of setup to the next: RememberFullscreen reads it
 * for the next window and registers SaveFullscreen, which replaces the file when the user
 * switches.
 */
#include "fullscreen_setting.h"

#include <cstdio>
#include <string>

#include "m_config.h"
#include "m_misc.h"
#include "txt_sdl.h"

namespace
{

constexpr const char *kFileName = "setup.cfg";
// far more than the one line setup writes
constexpr size_t kMaxFileBytes = 4096;

std::string SettingPath(void)
{
    // Nothing is put between the two, so the directory must already end in its separator.
    return std::string(M_GetConfigDir()) + kFileName;
}

void SaveFullscreen(bool fullscreen)
{
    const std::string path = SettingPath();
    const std::string text = fullscreen ? "fullscreen 1\n" : "fullscreen 0\n";

    if (int err = M_ReplaceFile(path.c_str(), text.data(), text.size()); err != 0)
    {
        fprintf(stderr, "%s: not saved: %s\n", path.c_str(),
                M_FileErrorText(err, kMaxFileBytes).c_str());
    }
}

bool SaysFullscreen(const std::string &text)
{
    // The whole text is compared, so a second line or a trailing space means a window.
    return text == "fullscreen 1" || text == "fullscreen 1\n" || text == "fullscreen 1\r\n";
}

} // namespace

void RememberFullscreen(void)
{
    std::string text;
    const bool read = M_ReadRegularFile(SettingPath().c_str(), kMaxFileBytes, &text) == 0;

    TXT_SetStartFullscreen(read && SaysFullscreen(text));
    TXT_SetFullscreenHandler(SaveFullscreen);
}

void ForgetFullscreen(void)
{
    TXT_SetStartFullscreen(0);
    TXT_SetFullscreenHandler(nullptr);
}
