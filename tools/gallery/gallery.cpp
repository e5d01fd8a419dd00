// pelmy-gallery: opens windows that show every kind of widget the toolkit
// has, so that a person can look at it and try it. Escape closes a window;
// closing the last one ends the program.

#include <cstdio>

#include "textscreen.h"

namespace
{

int sound_on = 1;
int music_disabled = 0;
int mono = 0;
int detail = 1;

void ShowMessage(void *, void *)
{
    TXT_MessageBox("Message", "A message box: one label and one action.\n"
                              "Escape closes it.");
}

void OpenLabels(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Labels");
    txt_label_t *left = TXT_NewLabel("Left\naligned text");
    txt_label_t *centre = TXT_NewLabel("Centred\nlines");
    txt_label_t *right = TXT_NewLabel("Right\naligned");
    txt_label_t *coloured = TXT_NewLabel(" Yellow on red; € shows as ¿ ");

    TXT_SetWidgetAlign(centre, TXT_HORIZ_CENTER);
    TXT_SetWidgetAlign(right, TXT_HORIZ_RIGHT);
    TXT_SetFGColor(coloured, TXT_COLOR_YELLOW);
    TXT_SetBGColor(coloured, TXT_COLOR_RED);
    TXT_AddWidgets(window, left, TXT_NewStrut(0, 1), centre, TXT_NewStrut(0, 1), right,
                   TXT_NewSeparator("Colours"), coloured, nullptr);
    TXT_SetWindowPosition(window, TXT_HORIZ_LEFT, TXT_VERT_TOP, 2, 2);
}

// A grid with a heading that spans both columns and a label that spans two
// rows.
txt_table_t *MakeGrid(void)
{
    txt_table_t *grid = TXT_NewTable(3);

    TXT_SetColumnWidths(grid, 10, 8, 8);
    TXT_AddWidgets(grid, TXT_NewLabel("A heading over all columns"), &txt_table_eol,
                   TXT_NewLabel("Tall\nlabel"), TXT_NewButton("One"), TXT_NewButton("Two"),
                   &txt_table_overflow_down, TXT_NewButton("Three"), TXT_NewButton("Four"),
                   nullptr);
    return grid;
}

void OpenTable(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Table");

    TXT_AddWidgets(
        window, TXT_NewSeparator("Spans and struts"), MakeGrid(),
        TXT_NewSeparator("A horizontal box"),
        TXT_NewHorizBox(TXT_NewButton(" Yes "), TXT_NewStrut(2, 0), TXT_NewButton(" No "), nullptr),
        nullptr);
    TXT_SetWindowPosition(window, TXT_HORIZ_RIGHT, TXT_VERT_BOTTOM, 77, 22);
}

void OpenMain(void)
{
    txt_window_t *window = TXT_NewWindow("Widget gallery");
    txt_window_action_t *labels = TXT_NewWindowAction('l', "Labels");

    TXT_AddWidgets(window, TXT_NewLabel("Every kind of widget, to try with keys and mouse."),
                   TXT_NewSeparator("Buttons"),
                   TXT_NewButton2("Show a message box", ShowMessage, nullptr),
                   TXT_NewButton2("Open the labels window", OpenLabels, nullptr),
                   TXT_NewButton2("Open the table window", OpenTable, nullptr),
                   TXT_NewSeparator("Check boxes"), TXT_NewCheckBox("Sound effects", &sound_on),
                   TXT_NewInvertedCheckBox("Music (an inverted box)", &music_disabled),
                   TXT_NewCheckBox("Mono", &mono), TXT_NewSeparator("Radio buttons"),
                   TXT_NewHorizBox(TXT_NewRadioButton("Low", &detail, 0),
                                   TXT_NewRadioButton("High", &detail, 1),
                                   TXT_NewRadioButton("Ultra", &detail, 2), nullptr),
                   nullptr);
    TXT_SignalConnect(labels, "pressed", OpenLabels, nullptr);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, labels);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("gallery"));
}

} // namespace

int main(int, char **)
{
    // the application sets its title and opens its windows before the screen
    TXT_SetDesktopTitle("Pelmy toolkit gallery");
    OpenTable(nullptr, nullptr);
    OpenLabels(nullptr, nullptr);
    OpenMain();
    if (!TXT_Init())
    {
        fprintf(stderr, "pelmy-gallery: cannot open the screen\n");
        return 1;
    }
    TXT_GUIMainLoop();
    TXT_Shutdown();
    return 0;
}
