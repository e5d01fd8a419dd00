#ifndef MOUSE_H
#define MOUSE_H

// The mouse settings: speed, buttons and movement.

// Binds this window's settings for the selected game and gives them the
// game's start values.
void BindMouseVariables(void);

// Signal callback: opens the window.
void ConfigMouse(void *widget, void *user_data);

#endif
