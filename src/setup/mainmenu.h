#ifndef MAINMENU_H
#define MAINMENU_H

// Setup's start-up: selects the game, loads its configuration and runs the
// user interface.
void D_GorvMain(void);

#endif
