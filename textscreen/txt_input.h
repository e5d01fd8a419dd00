#ifndef TXT_INPUT_H
#define TXT_INPUT_H

// The input layer's own interface, beside the input operations of
// txt_main.h (TXT_GetChar, the input modes, mouse, key names, TXT_Sleep).

#include "txt_main.h"

// The key code of the key at the physical position scancode (an SDL
// scancode); 0 for a key without one.
int TXT_TranslateScancode(int scancode);

#endif
