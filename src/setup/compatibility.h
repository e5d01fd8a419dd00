#ifndef COMPATIBILITY_H
#define COMPATIBILITY_H

// The compatibility settings: behaviour of the original games that can be restored.

// Binds this window's settings for the selected game and gives them the
// game's start values.
void BindCompatibilityVariables(void);

// Signal callback: opens the window.
void CompatibilitySettings(void *widget, void *user_data);

#endif
