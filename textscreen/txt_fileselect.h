#ifndef TXT_FILESELECT_H
#define TXT_FILESELECT_H

// A path entry field: a text input box behind a small marker. Where the
// platform has a native file dialog, Enter or a left click would open it;
// this system has none, so the path is always typed, and the selector
// emits "changed" whenever its box stores an edit.

#include "txt_inputbox.h"
#include "txt_widget.h"

typedef struct
{
    txt_widget_t widget;
    txt_inputbox_t *inputbox;      // owned: the path, in a box of 1024 characters
    int size;                      // columns, the marker included
    const char *prompt;            // not owned: a native dialog's title
    const char *const *extensions; // not owned: null-terminated, or TXT_DIRECTORY
} txt_fileselect_t;

// The extension list that asks for a directory instead of a file.
extern const char *const TXT_DIRECTORY[];

extern const txt_widget_class_t txt_fileselect_class;

// A new selector of size columns for the path in *variable (null or a
// C-heap string, replaced as by TXT_NewInputBox). prompt and extensions
// (file name endings without the point) must outlive the selector.
txt_fileselect_t *TXT_NewFileSelector(char **variable, int size, const char *prompt,
                                      const char *const *extensions);

// 1 when the platform has a native file dialog: never on this system.
int TXT_CanSelectFiles(void);

// Runs the native file dialog and returns the chosen path as a new C-heap
// string, or null when cancelled; without a dialog, as here, always null.
char *TXT_SelectFile(const char *prompt, const char *const *extensions);

#endif
