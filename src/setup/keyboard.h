#ifndef KEYBOARD_H
#define KEYBOARD_H

// The keyboard settings: the keys of every game control.

// 1: the game maps keys as the original executables did; 0: it uses the
// system's keyboard layout.
extern int vanilla_keyboard_mapping;

// Binds this window's settings for the selected game and gives them the
// game's start values.
void BindKeyboardVariables(void);

// Signal callback: opens the window.
void ConfigKeyboard(void *widget, void *user_data);

#endif
