#ifndef BINDING_NOTE_H
#define BINDING_NOTE_H

// The line under a window of game controls that tells which control a new
// binding took its key or button from, until the next key.

#include "textscreen.h"

// Adds the line, empty, under the window's widgets.
void AddBindingNote(txt_window_t *window);

// Shows "INPUT was taken from CAPTION." in the line of the topmost open
// window that has one; nothing without such a window.
void NoteBindingTaken(const char *input, const char *caption);

#endif
