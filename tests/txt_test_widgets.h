#ifndef TXT_TEST_WIDGETS_H
#define TXT_TEST_WIDGETS_H

// A widget kind for tests that records what reaches it, and helpers that
// put widgets in a window and type into them.

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "txt_widget.h"
#include "txt_window.h"

namespace txt_test
{

using Log = std::vector<std::string>;

// A probe: w x h cells showing its name (in the standard highlight). It
// adds to its log "<name> key <code>" for each key offered (and uses only
// the keys it was given), "<name> focus <0|1>", "<name> mouse <button>" and
// "<name> destroyed"; while being destroyed it emits "destroying". It
// counts its size calculations and drawings.
typedef struct
{
    txt_widget_t widget;
    const char *name; // not owned: a literal
    Log *log;
    int selectable;
    int keys[8];
    int num_keys;
    unsigned int width, height;
    int measured, drawn;
} probe_t;

extern const txt_widget_class_t probe_class;

// A new selectable probe that uses the given keys.
probe_t *NewProbe(const char *name, Log *log, std::initializer_list<int> keys = {},
                  unsigned int width = 4, unsigned int height = 1);

// The same, never selectable.
probe_t *NewFixedProbe(const char *name, Log *log, unsigned int width = 4, unsigned int height = 1);

// A signal callback whose user_data is a LogEntry: adds its text to its log.
struct LogEntry
{
    Log *log;
    std::string text;
};
void LogCallback(void *widget, void *user_data);

// A text variable as the program keeps one: null or a C-heap string, freed
// with the object. As a fixture member it outlives the windows that edit it.
struct HeapText
{
    HeapText() = default;
    ~HeapText() { free(value); }
    HeapText(const HeapText &) = delete;
    HeapText &operator=(const HeapText &) = delete;

    // Replaces the text with a copy of s.
    void Set(const char *s)
    {
        free(value);
        value = strdup(s);
    }

    char *value = nullptr;
};

// A new window without title or actions holding the widgets, its frame's
// top left corner at (x, y): the first widget lies at (x + 2, y + 1). The
// desktop is drawn, as the main loop does before it waits for input, which
// lays the window out and selects its first selectable widget.
txt_window_t *OpenWindowWith(std::initializer_list<void *> widgets, int x = 0, int y = 1);

// Queues each character of the UTF-8 text as a text input event of its own
// and dispatches them, as typing does.
void TypeText(const char *utf8);

} // namespace txt_test

#endif
