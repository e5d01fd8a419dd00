#include "control_rows.h"

#include <algorithm>
#include <cstring>

#include "binding_note.h"
#include "mode.h"

namespace
{

// The first row of the variable (second names come later); null for a
// variable the table does not have.
const control_t *ControlOf(const int *variable)
{
    auto control = std::ranges::find(controls_table, variable, &control_t::variable);
    return control != controls_table.end() ? &*control : nullptr;
}

// The caption standing alone, as the binding note names it: a caption that
// starts with "- " continues the caption of the row above it in its part.
std::string NoteCaption(const control_t &control)
{
    if (strncmp(control.caption, "- ", 2) != 0)
    {
        return control.caption;
    }
    for (const control_t *above = &control; above != controls_table.data(); --above)
    {
        if (above[-1].place == control.place && strncmp(above[-1].caption, "- ", 2) != 0)
        {
            return std::string(above[-1].caption) + " " + (control.caption + 2);
        }
    }
    return control.caption + 2;
}

} // namespace

std::vector<const control_t *> ShownControls(control_place_t place)
{
    const int game = 1 << GetMissionConfig()->mission;
    std::vector<const control_t *> shown;

    for (const control_t &control : controls_table)
    {
        if (control.place == place && (control.shown_in & game) != 0)
        {
            shown.push_back(&control);
        }
    }
    std::ranges::stable_sort(shown, {}, &control_t::slot);
    return shown;
}

std::string WindowCaption(const control_t &control)
{
    // the engine adds jumping and looking to the game
    const bool marked = control.engine_added && GetMissionConfig()->engine_controls;
    return std::string(control.caption) + (marked ? " [*]" : "");
}

void TakeFromOthers(const int *variable, int none, const char *input)
{
    const control_t *bound = ControlOf(variable);

    if (bound == nullptr || bound->group == CONFLICT_NONE)
    {
        return;
    }
    for (const control_t &other : controls_table)
    {
        if (other.group == bound->group && other.variable != variable &&
            *other.variable == *variable)
        {
            NoteBindingTaken(input, NoteCaption(other).c_str());
            *other.variable = none;
        }
    }
}
