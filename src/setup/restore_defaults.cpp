/*
 * Adds a "Restore defaults" button to a settings window and carries out the restore after a
 * question. The window's widgets tell which settings it covers: their variables are collected by
 * address and matched against the bound configuration variables, and each match is reset. The
 * button then emits "changed" so that the window's owner can update what it derived from the
 * values. Two heap records carry the state, one freed with the settings window and one with the
 * question.
 */
#include "restore_defaults.h"

#include <algorithm>
#include <vector>

#include "form.h"
#include "m_config.h"
#include "txt_joyaxis.h"
#include "txt_joybinput.h"
#include "txt_keyinput.h"
#include "txt_mouseinput.h"

namespace
{

// The button's part; freed with the window.
struct restore_t
{
    txt_window_t *window;
    txt_button_t *button;
    // Addresses of further variables to restore, for settings that the window's widgets do not
    // reveal by themselves.
    std::vector<const void *> more_variables;
};

using variables_t = std::vector<const void *>;

// The program variables the widget, and every widget inside it, edits.
void CollectVariables(const txt_widget_t *widget, variables_t *variables)
{
    // The widget's class pointer tells its real type, which makes the casts below valid.
    // Containers are followed to their contents; a kind not listed, such as a label, adds nothing.
    // A new kind of editing widget needs a branch here, or its setting is silently left out of the
    // restore.
    const txt_widget_class_t *kind = widget->widget_class;

    if (kind == &txt_table_class)
    {
        const auto *table = reinterpret_cast<const txt_table_t *>(widget);
        for (int i = 0; i < table->num_widgets; ++i)
        {
            const txt_widget_t *cell = table->widgets[i];
            // The overflow markers stand for cells covered by a neighbour and are not contents of
            // their own.
            if (cell != nullptr && cell != &txt_table_overflow_right &&
                cell != &txt_table_overflow_down)
            {
                CollectVariables(cell, variables);
            }
        }
    }
    else if (kind == &txt_conditional_class)
    {
        CollectVariables(reinterpret_cast<const txt_conditional_t *>(widget)->child, variables);
    }
    else if (kind == &txt_scrollpane_class)
    {
        CollectVariables(reinterpret_cast<const txt_scrollpane_t *>(widget)->child, variables);
    }
    else if (kind == &txt_fileselect_class)
    {
        CollectVariables(&reinterpret_cast<const txt_fileselect_t *>(widget)->inputbox->widget,
                         variables);
    }
    else if (kind == &txt_checkbox_class)
    {
        variables->push_back(reinterpret_cast<const txt_checkbox_t *>(widget)->variable);
    }
    else if (kind == &txt_radiobutton_class)
    {
        variables->push_back(reinterpret_cast<const txt_radiobutton_t *>(widget)->variable);
    }
    else if (kind == &txt_spincontrol_class)
    {
        variables->push_back(reinterpret_cast<const txt_spincontrol_t *>(widget)->value);
    }
    else if (kind == &txt_dropdown_list_class)
    {
        variables->push_back(reinterpret_cast<const txt_dropdown_list_t *>(widget)->variable);
    }
    else if (kind == &txt_inputbox_class || kind == &txt_int_inputbox_class)
    {
        variables->push_back(reinterpret_cast<const txt_inputbox_t *>(widget)->value);
    }
    else if (kind == &txt_key_input_class)
    {
        variables->push_back(reinterpret_cast<const txt_key_input_t *>(widget)->variable);
    }
    else if (kind == &txt_mouse_input_class)
    {
        variables->push_back(reinterpret_cast<const txt_mouse_input_t *>(widget)->variable);
    }
    else if (kind == &txt_joystick_input_class)
    {
        variables->push_back(reinterpret_cast<const txt_joystick_input_t *>(widget)->variable);
    }
    else if (kind == &txt_joystick_axis_class)
    {
        const auto *axis = reinterpret_cast<const txt_joystick_axis_t *>(widget);
        // This widget edits two settings, so both addresses are needed.
        variables->push_back(axis->axis);
        variables->push_back(axis->invert);
    }
}

// Picks the location member that belongs to the type and drops the type, so that Restore can
// compare plain addresses.
const void *Location(const default_t &variable)
{
    switch (variable.type)
    {
    case DEFAULT_STRING:
        return variable.location.s;
    case DEFAULT_FLOAT:
        return variable.location.f;
    default:
        return variable.location.i;
    }
}

void Restore(const restore_t &restore)
{
    // A copy, since the widgets' variables are appended and a second restore has to start from the
    // original list.
    variables_t variables = restore.more_variables;

    CollectVariables(&restore.window->table.widget, &variables);
    for (bool extra : {false, true})
    {
        for (default_t &variable : M_Variables(extra))
        {
            // The bound test comes first, so the location of an unbound variable is not looked at.
            if (variable.bound &&
                std::ranges::find(variables, Location(variable)) != variables.end())
            {
                M_ResetVariable(&variable);
            }
        }
    }
    // Comes after the last reset, so that callbacks see the restored values.
    TXT_EmitSignal(restore.button, "changed");
}

// One answer of the question: what to restore, or null for "No".
struct answer_t
{
    txt_window_t *question;
    const restore_t *restore;
};

// Serves both buttons of the question. Closing the window frees the answers through FreeAnswers,
// so it has to be the last step.
void Answer(void *, void *uncast_answer)
{
    const auto *answer = static_cast<const answer_t *>(uncast_answer);

    if (answer->restore != nullptr)
    {
        Restore(*answer->restore);
    }
    TXT_CloseWindow(answer->question);
}

void FreeAnswers(void *, void *answers)
{
    delete[] static_cast<answer_t *>(answers);
}

void AskToRestore(void *, void *uncast_restore)
{
    // Both answers share one allocation, made before the question because its callbacks need their
    // addresses; the window pointer is filled in afterwards. FreeAnswers gets the start of the
    // array, as delete[] requires.
    auto *answers = new answer_t[2]{{nullptr, static_cast<const restore_t *>(uncast_restore)},
                                    {nullptr, nullptr}};
    txt_window_t *question =
        OpenYesNoQuestion("Restore the defaults of\nthe settings in this window?", 30, Answer,
                          &answers[0], Answer, &answers[1]);

    answers[0].question = answers[1].question = question;
    TXT_SignalConnect(question, "closed", FreeAnswers, answers);
}

void FreeRestore(void *, void *restore)
{
    delete static_cast<restore_t *>(restore);
}

} // namespace

txt_button_t *AddRestoreDefaults(txt_window_t *window,
                                 const std::vector<const void *> &more_variables)
{
    // Created before the button, whose callback receives it, so the button's own field is set on
    // the next line.
    auto *restore = new restore_t{window, nullptr, more_variables};

    restore->button = TXT_NewButton2("Restore defaults", AskToRestore, restore);
    // a row of its own below the form, whatever its columns
    TXT_AddWidgets(window, &txt_table_eol, TXT_NewStrut(0, 1), &txt_table_eol, restore->button,
                   &txt_table_eol, nullptr);
    TXT_SetWidgetAlign(restore->button, TXT_HORIZ_CENTER);
    TXT_SignalConnect(window, "closed", FreeRestore, restore);
    return restore->button;
}
