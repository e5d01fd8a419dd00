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
    TXT_AddWidgets(table, widget, &txt_table_eol, nullptr);
}

void AddFormSection(txt_table_t *table, const char *title)
{
    TXT_AddWidget(table, TXT_NewSeparator(title));
}

void AddTestAction(txt_window_t *window)
{
    TXT_SetWindowAction(window, TXT_HORIZ_CENTER, TestConfigAction());
}
