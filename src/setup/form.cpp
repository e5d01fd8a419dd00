/*
 * Builds the rows, sections and question window that the settings windows share. Widgets go
 * straight to the table or window passed in, and nothing is kept here between calls.
 */
#include "form.h"

#include <string>

#include "execute.h"

void AddFormRow(txt_table_t *table, const char *caption, txt_widget_t *widget)
{
    std::string text = caption;

    // a caption as wide as its column would run into the control
    if (text.empty() || text.back() != ' ')
    {
        text += ' ';
    }
    TXT_AddWidgets(table, TXT_NewLabel(text.c_str()), widget, nullptr);
}

void AddFormSpan(txt_table_t *table, txt_widget_t *widget)
{
    // The end-of-line marker pads the rest of the row, so that the next widget starts a new one.
    TXT_AddWidgets(table, widget, &txt_table_eol, nullptr);
}

void AddFormSection(txt_table_t *table, const char *title)
{
    TXT_AddWidget(table, TXT_NewSeparator(title));
}

txt_window_t *OpenYesNoQuestion(const char *question, int width, TxtWidgetSignalFunc yes,
                                void *yes_data, TxtWidgetSignalFunc no, void *no_data)
{
    txt_window_t *window = TXT_NewWindow(nullptr);
    txt_label_t *label = TXT_NewLabel(question);
    txt_button_t *yes_button = TXT_NewButton2("  Yes  ", yes, yes_data);
    txt_button_t *no_button = TXT_NewButton2("  No   ", no, no_data);

    // The strut has no height: it only keeps the window from being narrower than width.
    TXT_AddWidgets(window, label, TXT_NewStrut(width, 0), yes_button, no_button, nullptr);
    TXT_SetWidgetAlign(label, TXT_HORIZ_CENTER);
    TXT_SetWidgetAlign(yes_button, TXT_HORIZ_CENTER);
    TXT_SetWidgetAlign(no_button, TXT_HORIZ_CENTER);
    // The side slots are emptied, which leaves the abort action in the middle as the only one on
    // the bar.
    TXT_SetWindowAction(window, TXT_HORIZ_LEFT, nullptr);
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, TXT_NewWindowAbortAction(window));
    TXT_SetWindowAction(window, TXT_HORIZ_RIGHT, nullptr);
    return window;
}

void AddTestAction(txt_window_t *window)
{
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, TestConfigAction());
}
