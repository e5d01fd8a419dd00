#include "mainmenu.h"

void D_GorvMain(void) {}
