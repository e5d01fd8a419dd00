#include "sound.h"

#include <gtest/gtest.h>

#include "settings_test_support.h"

namespace
{

constexpr unsigned kNotPindle = GORV | MALVANE | TOLBE;

TEST(SoundBinder, BindsEachGamesSettingsWithTheirStartValues)
{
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

} // namespace
