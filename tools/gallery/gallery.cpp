// pelmy-gallery: opens windows that show every kind of widget the toolkit
// has, so that a person can look at it and try it. Escape closes a window;
// closing the last one ends the program.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "textscreen.h"

namespace
{

// The widgets are given the addresses of these variables, so they have file scope and outlive
// every window. A window opened twice works on the same values both times.
int sound_on = 1;
int music_disabled = 0;
int mono = 0;
int detail = 1;

// Entry widgets. A text variable holds a C-heap string, which the input
// boxes replace.
char *player_name = nullptr;
// This and synth_config start out null, while player_name gets its first string in main.
char *patch_dir = nullptr;
char *synth_config = nullptr;
int player_count = 4;
int screen_size = 10;
float acceleration = 2.0f;
int skill = 2;
int music_device = 1;
int opl_type = 0;

const char *const skills[] = {"I'm too young", "Hey, not too rough", "Hurt me plenty",
                              "Ultra-violence", "Nightmare!"};
const char *const opl_types[] = {"OPL2", "OPL3"};
// The file selector receives this list without a count, so the null entry has to stay last.
const char *const cfg_files[] = {"cfg", nullptr};

// The two unused parameters are there to fit the callback type that buttons and signals expect;
// the other functions used as callbacks have them too.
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
    // The euro sign is not in code page 437, so this label shows the substitute character.
    txt_label_t *coloured = TXT_NewLabel(" Yellow on red; € shows as ¿ ");

    TXT_SetWidgetAlign(centre, TXT_HORIZ_CENTER);
    TXT_SetWidgetAlign(right, TXT_HORIZ_RIGHT);
    TXT_SetFGColor(coloured, TXT_COLOR_YELLOW);
    TXT_SetBGColor(coloured, TXT_COLOR_RED);
    // The argument list has no count and ends at the nullptr. The struts are 0 wide and 1 high,
    // which leaves a blank row between the labels.
    TXT_AddWidgets(window, left, TXT_NewStrut(0, 1), centre, TXT_NewStrut(0, 1), right,
                   TXT_NewSeparator("Colours"), coloured, nullptr);
    // The left top corner is the anchor here, while the table window is anchored by its right
    // bottom corner, which keeps the two apart when both open at the start.
    TXT_SetWindowPosition(window, TXT_HORIZ_LEFT, TXT_VERT_TOP, 2, 2);
}

// A grid with a heading that spans both columns and a label that spans two
// rows.
txt_table_t *MakeGrid(void)
{
    txt_table_t *grid = TXT_NewTable(3);

    TXT_SetColumnWidths(grid, 10, 8, 8);
    // Cells are filled from left to right, three to a row. The heading takes one cell and
    // txt_table_eol gives it the rest of that row; its 26 characters match the widths 10 + 8 + 8.
    // In the third row txt_table_overflow_down stands in the first column, so the tall label
    // continues there and "Three" and "Four" land under "One" and "Two".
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

// Every entry widget, with a row that shows only for one radio button. A
// table widens each widget to its column, so the file selectors, which are
// wider, have a table of their own.
void OpenEntry(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Entry widgets");
    txt_table_t *fields = TXT_NewTable(2);
    txt_table_t *paths = TXT_NewTable(2);

    // The paths table below uses the same 16 for its first column, so the fields of both tables
    // line up.
    TXT_SetColumnWidths(fields, 16, 0);
    // The table has two columns, so each label must be followed by its field; leaving one out
    // would shift all later cells. The dropdown's count of 5 must match the entries in skills.
    TXT_AddWidgets(fields, TXT_NewLabel("Player name"), TXT_NewInputBox(&player_name, 16),
                   TXT_NewLabel("Players"), TXT_NewIntInputBox(&player_count, 3),
                   TXT_NewLabel("Screen size"), TXT_NewSpinControl(&screen_size, 3, 11),
                   TXT_NewLabel("Acceleration"), TXT_NewFloatSpinControl(&acceleration, 1.0f, 5.0f),
                   TXT_NewLabel("Skill"), TXT_NewDropdownList(&skill, skills, 5), nullptr);
    TXT_SetColumnWidths(paths, 16, 0);
    TXT_AddWidgets(paths, TXT_NewLabel("Patch directory"),
                   TXT_NewFileSelector(&patch_dir, 28, "Select directory", TXT_DIRECTORY),
                   TXT_NewLabel("Synth config"),
                   TXT_NewFileSelector(&synth_config, 28, "Select file", cfg_files), nullptr);
    // The conditional row is tied to the value 1, the same value the OPL radio button stores. As
    // music_device starts at 1, the row is visible at first, and choosing None (0) or MIDI (2)
    // hides it. The TXT_If calls take constants instead, so their outcome is settled while the
    // window is being built.
    TXT_AddWidgets(
        window, fields, TXT_NewSeparator("File selectors (paths are typed)"), paths,
        TXT_NewSeparator("Music device (a conditional row)"),
        TXT_NewHorizBox(TXT_NewRadioButton("None", &music_device, 0),
                        TXT_NewRadioButton("OPL", &music_device, 1),
                        TXT_NewRadioButton("MIDI", &music_device, 2), nullptr),
        TXT_NewConditional(&music_device, 1,
                           TXT_NewHorizBox(TXT_NewLabel("OPL chip: "),
                                           TXT_NewDropdownList(&opl_type, opl_types, 2), nullptr)),
        TXT_If(1, TXT_NewLabel("TXT_If kept this label.")),
        TXT_If(0, TXT_NewLabel("TXT_If dropped this one.")), nullptr);
    TXT_SetWindowPosition(window, TXT_HORIZ_CENTER, TXT_VERT_TOP, 40, 2);
}

// A list of rows taller and wider than its viewport, with rows that hold
// nothing to select at both ends.
void OpenScrollPane(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Scroll pane");
    txt_table_t *rows = TXT_NewTable(2);

    // With this heading and the closing line there are 42 rows for a viewport 12 high. The last
    // action needs 10 + 25 = 35 columns against 28, so the pane has to scroll both ways.
    TXT_AddWidgets(rows, TXT_NewLabel("Action"), TXT_NewLabel("Binding"), nullptr);
    for (int i = 1; i <= 40; ++i)
    {
        // These strings are destroyed at the end of each round, so the pointers from c_str() are
        // good only during the calls below.
        const std::string action = "Action " + std::to_string(i) + " ";
        const std::string binding = "Press a key for action " + std::to_string(i);
        TXT_AddWidgets(rows, TXT_NewLabel(action.c_str()), TXT_NewButton(binding.c_str()), nullptr);
    }
    // The end-of-line marker fills the second column, so the last row is complete.
    TXT_AddWidgets(rows, TXT_NewLabel("(the end)"), &txt_table_eol, nullptr);
    TXT_AddWidget(window, TXT_NewScrollPane(28, 12, rows));
}

void OpenMain(void)
{
    txt_window_t *window = TXT_NewWindow("Widget gallery");
    // This action and the button for the labels window both lead to OpenLabels, which makes a new
    // window on each call.
    txt_window_action_t *labels = TXT_NewWindowAction('l', "Labels");

    // The inverted box is bound to a variable of opposite sense: music_disabled at 0 means music
    // is on, so the box starts out checked. The three radio buttons share detail and differ only
    // in the value they store; its initial 1 selects "High".
    TXT_AddWidgets(window, TXT_NewLabel("Every kind of widget, to try with keys and mouse."),
                   TXT_NewSeparator("Buttons"),
                   TXT_NewButton2("Show a message box", ShowMessage, nullptr),
                   TXT_NewButton2("Open the labels window", OpenLabels, nullptr),
                   TXT_NewButton2("Open the table window", OpenTable, nullptr),
                   TXT_NewButton2("Open the entry widgets window", OpenEntry, nullptr),
                   TXT_NewButton2("Open the scroll pane window", OpenScrollPane, nullptr),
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
    // The input box replaces this string and main frees it at the end, so it must come from the C
    // heap; a literal would not do.
    player_name = strdup("Player");
    // the application sets its title and opens its windows before the screen
    TXT_SetDesktopTitle("Pelmy toolkit gallery");
    OpenTable(nullptr, nullptr);
    OpenLabels(nullptr, nullptr);
    // Opened last, so the main window is the newest of the three.
    OpenMain();
    if (!TXT_Init())
    {
        fprintf(stderr, "pelmy-gallery: cannot open the screen\n");
        return 1;
    }
    TXT_GUIMainLoop();
    TXT_Shutdown();
    // Freed only after the main loop and the shutdown, because the input widgets work on these
    // variables until then. A path that was never set is still null, which free accepts.
    free(player_name);
    free(patch_dir);
    free(synth_config);
    return 0;
}
