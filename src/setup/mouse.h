#ifndef MOUSE_H
#define MOUSE_H

// The mouse settings: speed, buttons and movement.

extern int usemouse;  // the game uses the mouse
extern int novert;    // vertical mouse movement is ignored
extern int grabmouse; // the game grabs the mouse in a window
// speed, acceleration threshold and acceleration; for Gorv the horizontal
// turning ones
extern int mouseSensitivity;
extern int mouse_threshold;
extern float mouse_acceleration;
// Gorv only: horizontal strafing speed and the vertical settings
extern int mouseSensitivity_x2;
extern int mouseSensitivity_y;
extern int mouse_threshold_y;
extern float mouse_acceleration_y;

// Binds this window's settings for the selected game and gives them the
// game's start values.
void BindMouseVariables(void);

// Signal callback: opens the window.
void ConfigMouse(void *widget, void *user_data);

#endif
