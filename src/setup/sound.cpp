#include "sound.h"

#include <cstdlib>

#include "m_config.h"
#include "m_misc.h"
#include "mode.h"
#include "textscreen.h"

namespace
{

typedef enum
{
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

int snd_sfxdevice = SNDDEVICE_SB;
int snd_musicdevice = SNDDEVICE_SB;
int numChannels = 8;
int snd_samplerate = 44100;
int sfxVolume = 8;
int musicVolume = 8;
int use_libsamplerate = 1;
float libsamplerate_scale = 0.65f;
int gus_ram_kb = 1024;
char *gus_patch_path = nullptr;
char *music_pack_path = nullptr;
char *timidity_cfg_path = nullptr;
int snd_sbport = 0;
int snd_sbirq = 0;
int snd_sbdma = 0;
int snd_mport = 0;
int snd_maxslicetime_ms = 28;
// C-heap texts, as the store and the entry widgets replace them
char *snd_musiccmd = M_StringDuplicate("");
char *snd_dmxoption = M_StringDuplicate("-opl3");
int snd_cachesize = 64 * 1024 * 1024;
int opl_io_port = 0x388;
int snd_pitchshift = 0;
int voiceVolume = 15;
int show_talk = 0;

void SetEmptyText(char **location)
{
    free(*location);
    *location = M_StringDuplicate("");
}

} // namespace

void BindSoundVariables(void)
{
    M_BindIntVariable("snd_sfxdevice", &snd_sfxdevice);
    M_BindIntVariable("snd_musicdevice", &snd_musicdevice);
    M_BindIntVariable("snd_channels", &numChannels);
    M_BindIntVariable("snd_samplerate", &snd_samplerate);
    M_BindIntVariable("sfx_volume", &sfxVolume);
    M_BindIntVariable("music_volume", &musicVolume);
    M_BindIntVariable("use_libsamplerate", &use_libsamplerate);
    M_BindFloatVariable("libsamplerate_scale", &libsamplerate_scale);
    M_BindIntVariable("gus_ram_kb", &gus_ram_kb);
    M_BindStringVariable("gus_patch_path", &gus_patch_path);
    M_BindStringVariable("music_pack_path", &music_pack_path);
    M_BindStringVariable("timidity_cfg_path", &timidity_cfg_path);
    M_BindIntVariable("snd_sbport", &snd_sbport);
    M_BindIntVariable("snd_sbirq", &snd_sbirq);
    M_BindIntVariable("snd_sbdma", &snd_sbdma);
    M_BindIntVariable("snd_mport", &snd_mport);
    M_BindIntVariable("snd_maxslicetime_ms", &snd_maxslicetime_ms);
    M_BindStringVariable("snd_musiccmd", &snd_musiccmd);
    M_BindStringVariable("snd_dmxoption", &snd_dmxoption);
    M_BindIntVariable("snd_cachesize", &snd_cachesize);
    M_BindIntVariable("opl_io_port", &opl_io_port);
    M_BindIntVariable("snd_pitchshift", &snd_pitchshift);
    if (gamemission == pindle)
    {
        M_BindIntVariable("voice_volume", &voiceVolume);
        M_BindIntVariable("show_talk", &show_talk);
    }

    if (gamemission == malvane || gamemission == tolbe)
    {
        sfxVolume = 10;
        musicVolume = 10;
        snd_pitchshift = 1;
    }
    else if (gamemission == pindle)
    {
        sfxVolume = 8;
        musicVolume = 13;
    }
    SetEmptyText(&gus_patch_path);
    SetEmptyText(&music_pack_path);
    SetEmptyText(&timidity_cfg_path);
}

void ConfigSound(void *, void *)
{
    TXT_MessageBox(nullptr, "%s is not available yet.", "Configure Sound");
}
