// Random windows built, changed, drawn and operated: widgets and markers
// added in any order, tables nested (in scroll panes and conditionals too),
// columns changed, cells cleared, keys, typed characters and mouse presses
// routed, windows closed by their own actions. The sanitizers watch every
// cell index, every widget's lifetime and the texts the input boxes edit.

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <fuzzer/FuzzedDataProvider.h>

#include "textscreen.h"

namespace
{

// Several widgets may be bound to the same variable, so one can change a value under another. The
// values carry over into later runs.
int variables[4];
float real = 1.0f;
// C-heap texts, as the program's variables hold them; freed after each run
char *texts[2];
// Thirty entries, among them an empty one and two with multi-byte characters.
const char *const entries[] = {
    "a",  "bb", "ccc", "é",  "€",  "",   "Nightmare!", "x",  "y",  "z",
    "10", "11", "12",  "13", "14", "15", "16",         "17", "18", "19",
    "20", "21", "22",  "23", "24", "25", "26",         "27", "28", "29",
};
// The null pointer ends the list of extensions.
const char *const cfg_files[] = {"cfg", nullptr};

// Declared ahead because NewWidget and NewNestedTable call each other.
void *NewWidget(FuzzedDataProvider &data);

// The nesting ends with the data: once the bytes run out FuzzedDataProvider returns the lower
// bound of a range, giving one column and no widgets.
txt_table_t *NewNestedTable(FuzzedDataProvider &data)
{
    txt_table_t *table = TXT_NewTable(data.ConsumeIntegralInRange(1, 4));
    for (int n = data.ConsumeIntegralInRange(0, 6); n > 0; --n)
    {
        TXT_AddWidget(table, NewWidget(data));
    }
    return table;
}

// The text and the variable are drawn before the kind is chosen, so they use up input even for
// kinds that ignore them.
void *NewWidget(FuzzedDataProvider &data)
{
    const std::string text = data.ConsumeRandomLengthString(12);
    int *variable = &variables[data.ConsumeIntegralInRange(0, 3)];

    switch (data.ConsumeIntegralInRange(0, 20))
    {
    case 0:
        return TXT_NewLabel(text.c_str());
    case 1:
        return TXT_NewButton(text.c_str());
    case 2:
        return TXT_NewCheckBox(text.c_str(), variable);
    case 3:
        return TXT_NewInvertedCheckBox(text.c_str(), variable);
    case 4:
        return TXT_NewRadioButton(text.c_str(), variable, data.ConsumeIntegralInRange(0, 2));
    case 5:
        return TXT_NewSeparator(data.ConsumeBool() ? text.c_str() : nullptr);
    case 6:
        return TXT_NewStrut(data.ConsumeIntegralInRange(0, 30), data.ConsumeIntegralInRange(0, 5));
    case 7:
        // The markers are addresses of shared objects, not new allocations, so the same one can
        // stand in many cells and tables.
        return &txt_table_eol;
    case 8:
        return &txt_table_empty;
    case 9:
        return &txt_table_overflow_right;
    case 10:
        return &txt_table_overflow_down;
    case 11:
        return data.ConsumeBool() ? NewNestedTable(data) : nullptr;
    case 12:
        return TXT_NewInputBox(&texts[data.ConsumeBool()], data.ConsumeIntegralInRange(-1, 40));
    case 13:
        return TXT_NewIntInputBox(variable, data.ConsumeIntegralInRange(-1, 12));
    case 14:
        // The two ranges overlap, so the limits can come out reversed, such as a minimum of 10
        // with a maximum of -10.
        return TXT_NewSpinControl(variable, data.ConsumeIntegralInRange(-1000, 10),
                                  data.ConsumeIntegralInRange(-10, 1000));
    case 15:
        return TXT_NewFloatSpinControl(&real, data.ConsumeFloatingPointInRange(-100.0f, 1.0f),
                                       data.ConsumeFloatingPointInRange(0.0f, 100.0f));
    case 16:
        // The count runs from 0, an empty list, to all 30 entries.
        return TXT_NewDropdownList(variable, entries,
                                   data.ConsumeIntegralInRange<int>(0, std::size(entries)));
    case 17:
        return TXT_NewScrollPane(data.ConsumeIntegralInRange(-1, 30),
                                 data.ConsumeIntegralInRange(-1, 8), NewNestedTable(data));
    case 18:
        return TXT_NewConditional(variable, data.ConsumeIntegralInRange(0, 2),
                                  NewNestedTable(data));
    case 19:
        return TXT_NewFileSelector(&texts[data.ConsumeBool()], data.ConsumeIntegralInRange(-1, 40),
                                   text.c_str(), data.ConsumeBool() ? TXT_DIRECTORY : cfg_files);
    default:
        // Closes whichever window is active when the button is pressed, usually while that window
        // is still handling the key or click.
        return TXT_NewButton2(
            text.c_str(), [](void *, void *) { TXT_CloseWindow(TXT_GetActiveWindow()); }, nullptr);
    }
}

// Never returns null as long as a new window becomes the active one, so Step always has something
// to work on, even after a close.
txt_window_t *ActiveWindow(FuzzedDataProvider &data)
{
    if (TXT_GetActiveWindow() == nullptr)
    {
        TXT_NewWindow(data.ConsumeBool() ? "Title" : nullptr);
    }
    return TXT_GetActiveWindow();
}

constexpr int keys[] = {KEY_TAB,
                        KEY_ENTER,
                        ' ',
                        KEY_ESCAPE,
                        KEY_UPARROW,
                        KEY_DOWNARROW,
                        KEY_LEFTARROW,
                        KEY_RIGHTARROW,
                        KEY_F1,
                        'q',
                        KEY_PGUP,
                        TXT_MOUSE_LEFT,
                        TXT_MOUSE_RIGHT,
                        KEY_PGDN,
                        KEY_BACKSPACE,
                        KEY_DEL,
                        '1',
                        '-',
                        '.',
                        0xe9 + TXT_UNICODE_OFFSET,
                        0x20ac + TXT_UNICODE_OFFSET,
                        TXT_MOUSE_SCROLLUP,
                        TXT_MOUSE_SCROLLDOWN};

void Step(FuzzedDataProvider &data)
{
    txt_window_t *window = ActiveWindow(data);

    // Two of the ten values add a widget, so windows tend to fill up between the steps that clear
    // or close them.
    switch (data.ConsumeIntegralInRange(0, 9))
    {
    case 0:
    case 1:
        TXT_AddWidget(window, NewWidget(data));
        break;
    case 2:
        // The modifier stays set until this case comes up again, so it also applies to later mouse
        // presses.
        SDL_SetModState(data.ConsumeBool() ? KMOD_LSHIFT : KMOD_NONE);
        TXT_WindowKeyPress(window,
                           keys[data.ConsumeIntegralInRange<size_t>(0, std::size(keys) - 1)]);
        break;
    case 3:
        // small font: cells of 4 x 8
        SDL_WarpMouseInWindow(TXT_SDLWindow, data.ConsumeIntegralInRange(0, 79) * 4 + 1,
                              data.ConsumeIntegralInRange(0, 24) * 8 + 1);
        // The press is routed directly below, so events queued by moving the pointer are dropped
        // instead of piling up.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        TXT_WindowKeyPress(window, TXT_MOUSE_BASE + data.ConsumeIntegralInRange(0, 5));
        break;
    case 4:
        TXT_SetTableColumns(window, data.ConsumeIntegralInRange(0, 4));
        break;
    case 5:
        TXT_ClearTable(window);
        break;
    case 6:
        TXT_PageTable(window, 0, data.ConsumeIntegralInRange(-12, 12));
        break;
    case 7:
        // An empty table would give the range 0 to -1, and FuzzedDataProvider aborts when the
        // minimum is above the maximum.
        if (window->table.num_widgets > 0)
        {
            TXT_SelectWidget(window, window->table.widgets[data.ConsumeIntegralInRange(
                                         0, window->table.num_widgets - 1)]);
        }
        break;
    case 8:
        if (data.ConsumeBool())
        {
            TXT_CloseWindow(window);
        }
        else
        {
            // The random text is an argument to "%s", so percent signs in it are not taken as
            // format specifiers.
            TXT_MessageBox(nullptr, "%s", data.ConsumeRandomLengthString(300).c_str());
        }
        break;
    default:
        TXT_DrawDesktop();
        break;
    }
}

} // namespace

// Both variables must be set before TXT_Init. The dummy driver needs no display, and the small
// font gives the 4 x 8 cells that Step's mouse positions count on.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("TEXTSCREEN_FONT", "small", 1);
    return TXT_Init() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);

    // Ends because each Step consumes at least the byte that picks its action.
    while (data.remaining_bytes() > 0)
    {
        Step(data);
    }
    TXT_DrawDesktop();
    // Windows are closed before the texts are freed, since their input boxes and file selectors
    // hold pointers to those variables.
    while (TXT_GetActiveWindow() != nullptr)
    {
        TXT_CloseWindow(TXT_GetActiveWindow());
    }
    for (char *&text : texts)
    {
        free(text);
        // Without the reset the next run's widgets would start from freed memory, and the text
        // would be freed twice.
        text = nullptr;
    }
    return 0;
}
