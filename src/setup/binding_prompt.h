#ifndef BINDING_PROMPT_H
#define BINDING_PROMPT_H

// What the input widgets of game controls (key, mouse button, controller
// button, axis) have in common, so that each writes only its own prompt
// (its text and what it waits for) and the text of its binding: a field of
// fixed width showing the binding in bright white; Enter or a left click
// opens the widget's prompt; Backspace or Delete clear the binding and
// leave the key to the containers; a prompt box that closes itself once it
// stored a binding.
//
// A widget describes itself once in a constant binding_prompt_t and its
// operations forward to the functions here.

#include "textscreen.h"

typedef struct
{
    int width;                        // the columns the field asks for
    int none;                         // the binding Backspace and Delete store
    void (*open_prompt)(void *input); // the widget's own prompt
} binding_prompt_t;

// The field's size: the widget's width by one row.
void BindingPromptSizeCalc(void *input, const binding_prompt_t *prompt);

// Draws text in bright white on the field's background, padded with spaces
// to width columns.
void BindingPromptDrawField(void *input, const char *text, int width);

// Enter opens the prompt and is used; Backspace and Delete store the
// widget's none in variable without asking anyone and are not used, so
// that the containers still see them; other keys are not used.
int BindingPromptKeyPress(void *input, int *variable, int key, const binding_prompt_t *prompt);

// A press of the left button acts as Enter; the other buttons do nothing.
void BindingPromptMousePress(void *input, int button, const binding_prompt_t *prompt);

// True unless a Shift key is held now: a binding made through a prompt
// opened with Shift held takes its input away from no other control.
bool BindingPromptChecksConflicts(void);

// Opens the prompt: a message box without title showing text, which its
// own action closes on Escape. On a screen that cannot report every key (a
// terminal) terminal_note, unless null, follows after an empty line.
txt_window_t *OpenBindingPrompt(const char *text, const char *terminal_note);

// Stores binding in variable, emits "set" on input when emit_set, and
// closes the prompt window.
void StoreBinding(txt_window_t *prompt_window, void *input, int *variable, int binding,
                  bool emit_set);

#endif
