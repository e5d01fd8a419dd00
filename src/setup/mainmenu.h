#ifndef MAINMENU_H
#define MAINMENU_H

// Setup's start-up and main menu: the game is selected, its configuration
// loaded, the text screen started, and the main menu opened, from which
// every settings window, the network game windows and the launch of the
// game are reached; the quit dialog asks whether to save.

// The application entry: selects the game (MissionSet runs once it is
// known) and runs the user interface until no window is left.
void D_GorvMain(void);

// Run once the game is known: sets the title, binds and loads the
// configuration and opens the main menu.
void MissionSet(void);

// Binds every configuration variable for gamemission: the controls, then
// the settings of each window, in a fixed order (binders also give
// game-dependent start values, so the order matters).
void InitBindings(void);

// Sets the default configuration directory, binds every variable, gives the
// chat macros and the player name their defaults, and loads both
// configuration files of the selected game.
void InitConfig(void);

// Builds and opens the main menu window of the selected game.
void MainMenu(void);

// Sets the desktop title, "Pelmy Gorv Setup ver 5.8.0" with the selected
// game's title in place of "Gorv".
void SetWindowTitle(void);

// Starts the text screen with setup's palette, icon and title; a screen
// that cannot start ends the program with status -1.
void InitTextscreen(void);

// Shuts the text screen down and starts it again.
void RestartTextscreen(void);

// Applies the alternative defaults of the hidden key sequence to the
// program variables (they reach the files on the next save).
void SensibleDefaults(void);

#endif
