#ifndef DISPLAY_H
#define DISPLAY_H

// The display settings: full screen, window size and the look of the game.

// Binds this window's settings for the selected game and gives them the
// game's start values.
void BindDisplayVariables(void);

// Signal callback: opens the window.
void ConfigDisplay(void *widget, void *user_data);

// Chooses the SDL video driver before the text screen starts; a driver
// chosen through SDL_VIDEODRIVER in the environment always wins.
void SetDisplayDriver(void);

// Forgets what SetDisplayDriver saw of the user's environment, so that its
// next call looks again, as the first one of the program does.
void ResetDisplayDriver(void);

// The driver SetDisplayDriver took from the video_driver setting (owned by
// the setting), or null when the user's environment or SDL chooses.
const char *FileDisplayDriver(void);

#endif
