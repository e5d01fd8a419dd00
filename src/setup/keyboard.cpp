#include "keyboard.h"

#include <span>
#include <vector>

#include "binding_note.h"
#include "control_rows.h"
#include "form.h"
#include "m_config.h"
#include "m_controls.h"
#include "m_misc.h"
#include "restore_defaults.h"
#include "textscreen.h"
#include "txt_keyinput.h"

int vanilla_keyboard_mapping;

void BindKeyboardVariables(void)
{
    M_BindIntVariable("vanilla_keyboard_mapping", &vanilla_keyboard_mapping, 1);
}

namespace
{

// The keyboard window's state, freed when it closes.
struct keyboard_window_t
{
    int always_run; // shown for joybspeed, which holds it
};

// Takes the key just bound away from the other controls of its group.
void KeySetCallback(void *, void *uncast_variable)
{
    const int *variable = static_cast<int *>(uncast_variable);
    char key[20];

    TXT_GetKeyDescription(*variable, key, sizeof(key));
    TakeFromOthers(variable, 0, key);
}

void AddKeyControl(txt_table_t *table, const control_t &control)
{
    txt_key_input_t *key_input = TXT_NewKeyInput(control.variable);

    AddFormRow(table, WindowCaption(control).c_str(), &key_input->widget);
    TXT_SignalConnect(key_input, "set", KeySetCallback, control.variable);
}

void AddSectionLabel(txt_table_t *table, const char *title, bool add_space)
{
    char buf[64];

    if (add_space)
    {
        AddFormSpan(table, &TXT_NewStrut(0, 1)->widget);
    }
    M_snprintf(buf, sizeof(buf), " - %s - ", title);
    AddFormSpan(table, &TXT_NewLabel(buf)->widget);
}

// A section of a list window: its heading and the part of the table of
// controls it shows. A section set apart by an empty row sets the next one
// apart too.
struct key_section_t
{
    const char *title;
    control_place_t place;
    bool spaced;
};

constexpr key_section_t extra_sections[] = {
    {"View", PLACE_VIEW, false},          {"Movement", PLACE_ALT_MOVEMENT, false},
    {"Flying", PLACE_FLYING, true},       {"Inventory", PLACE_INVENTORY, true},
    {"Artifacts", PLACE_ARTIFACTS, true}, {"Weapons", PLACE_WEAPONS, false},
};

constexpr key_section_t other_sections[] = {
    {"Menu navigation", PLACE_MENU_NAV, false},
    {"Shortcut keys", PLACE_SHORTCUTS, true},
    {"Map", PLACE_MAP, true},
    {"Multiplayer", PLACE_CHAT, true},
};

// A window of one scroll pane 13 rows high around a table of labels and
// keys, with the sections that have controls in the game.
void OpenKeyListWindow(const char *title, int label_width, std::span<const key_section_t> sections)
{
    txt_window_t *window = TXT_NewWindow(title);
    txt_table_t *table = TXT_NewTable(2);
    bool after_space = false;
    bool first = true;

    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-keyboard"));
    TXT_SetColumnWidths(table, label_width, 9);
    TXT_AddWidget(window, TXT_NewScrollPane(0, 13, table));
    AddBindingNote(window);
    AddRestoreDefaults(window);
    for (const key_section_t &section : sections)
    {
        const std::vector<const control_t *> shown = ShownControls(section.place);
        if (shown.empty())
        {
            continue;
        }
        AddSectionLabel(table, section.title, !first && (section.spaced || after_space));
        for (const control_t *control : shown)
        {
            AddKeyControl(table, *control);
        }
        after_space = section.spaced;
        first = false;
    }
}

void ConfigExtraKeys(void *, void *)
{
    OpenKeyListWindow("Extra keyboard controls", 21, extra_sections);
}

void OtherKeysDialog(void *, void *)
{
    OpenKeyListWindow("Other keys", 25, other_sections);
}

void UpdateJoybSpeed(void *, void *uncast_state)
{
    // a gamepad speed button there was is replaced too: "Always run" off
    // means the default button
    joybspeed = static_cast<keyboard_window_t *>(uncast_state)->always_run ? 29 : 2;
}

void ShowAlwaysRun(void *, void *uncast_state)
{
    static_cast<keyboard_window_t *>(uncast_state)->always_run = joybspeed >= 20;
}

void FreeWindowState(void *, void *state)
{
    delete static_cast<keyboard_window_t *>(state);
}

// The controls of the part two by two on a row, with a gap between them;
// one left over has a row of its own.
void AddKeyPairs(txt_table_t *table, control_place_t place)
{
    const std::vector<const control_t *> shown = ShownControls(place);

    for (size_t i = 0; i < shown.size(); ++i)
    {
        AddKeyControl(table, *shown[i]);
        if (i % 2 == 0 && i + 1 < shown.size())
        {
            TXT_AddWidget(table, &txt_table_empty);
        }
    }
}

} // namespace

void ConfigKeyboard(void *, void *)
{
    txt_window_t *window = TXT_NewWindow("Keyboard configuration");
    txt_table_t *table = &window->table;
    auto *state = new keyboard_window_t{joybspeed >= 20};

    TXT_SignalConnect(window, "closed", FreeWindowState, state);
    TXT_SetWindowHelpURL(window, TXT_HELP_URL("setup-keyboard"));
    TXT_SetTableColumns(window, 5);
    TXT_SetColumnWidths(window, 15, 8, 2, 15, 8);

    AddFormSection(table, "Movement");
    AddKeyPairs(table, PLACE_MOVEMENT);
    AddFormSection(table, "Action");
    AddKeyPairs(table, PLACE_ACTION);

    TXT_AddWidgets(window, TXT_NewButton2("More controls...", ConfigExtraKeys, nullptr),
                   &txt_table_overflow_right, &txt_table_empty,
                   TXT_NewButton2("Other keys...", OtherKeysDialog, nullptr),
                   &txt_table_overflow_right, nullptr);

    AddFormSection(table, "Misc.");
    txt_checkbox_t *always_run = TXT_NewCheckBox("Always run", &state->always_run);
    TXT_SignalConnect(always_run, "changed", UpdateJoybSpeed, state);
    AddFormSpan(table, &always_run->widget);
    AddFormSpan(
        table,
        &TXT_NewInvertedCheckBox("Use native keyboard mapping", &vanilla_keyboard_mapping)->widget);
    AddBindingNote(window);
    // "Always run" stands for the gamepad's speed button
    TXT_SignalConnect(AddRestoreDefaults(window, {&joybspeed}), "changed", ShowAlwaysRun, state);

    AddTestAction(window);
}
