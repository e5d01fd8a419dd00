#ifndef FULLSCREEN_SETTING_H
#define FULLSCREEN_SETTING_H

// Whether setup's window was full screen when it was last switched, kept in
// setup's own file "setup.cfg" in the configuration directory (never in the
// game's files): one line, "fullscreen 0" or "fullscreen 1".

// Reads the file and has the next window open full screen when it holds
// just the line "fullscreen 1" (anything else, a missing or damaged file
// too, means a window); from then on
// each switch by the user is saved in it (write and rename).
void RememberFullscreen(void);

// Stops saving switches and opens the next window as a window.
void ForgetFullscreen(void);

#endif
