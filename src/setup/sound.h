#ifndef SOUND_H
#define SOUND_H

// The sound settings: sound effects, music and their devices.

// Binds this window's settings for the selected game and gives them the
// game's start values.
void BindSoundVariables(void);

// Signal callback: opens the window.
void ConfigSound(void *widget, void *user_data);

#endif
