/*
 * Keeps a list of open windows that carry a message label: a taken binding writes to the newest
 * one, a key press blanks it, and closing a window drops its entry.
 */
#include "binding_note.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

struct note_t
{
    txt_window_t *window;
    txt_label_t *label;
};

// The open windows with a line, in the order they opened.
std::vector<note_t> notes;

int ClearNote(txt_window_t *, int, void *label)
{
    TXT_SetLabel(static_cast<txt_label_t *>(label), "");
    return 0;
}

// Connected to the window's "closed" signal, since otherwise notes.back() could still name the
// label of a closed window.
void ForgetNote(void *window, void *)
{
    std::erase_if(notes, [window](const note_t &note) { return note.window == window; });
}

} // namespace

void AddBindingNote(txt_window_t *window)
{
    txt_label_t *label = TXT_NewLabel("");

    TXT_AddWidgets(window, &txt_table_eol, label, &txt_table_eol, nullptr);
    TXT_SetKeyListener(window, ClearNote, label);
    TXT_SignalConnect(window, "closed", ForgetNote, nullptr);
    notes.push_back({window, label});
}

void NoteBindingTaken(const char *input, const char *caption)
{
    if (!notes.empty())
    {
        const std::string text = std::string(input) + " was taken from " + caption + ".";
        TXT_SetLabel(notes.back().label, text.c_str());
    }
}
