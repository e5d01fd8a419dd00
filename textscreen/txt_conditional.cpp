/*
 * Wraps one child widget and forwards size, layout, drawing, input and focus calls to it while a
 * watched int equals a given value. The callbacks reach the toolkit through the class table at the
 * end, and each tests the variable itself instead of trusting the stored flag. That flag serves
 * only the change check, which walks a list that creation adds to and destruction removes from.
 */
#include "txt_conditional.h"

#include <vector>

#include "txt_strut.h"

namespace
{

// Every conditional alive, for TXT_CheckConditionals.
std::vector<txt_conditional_t *> all_conditionals;

txt_conditional_t *AsConditional(void *conditional)
{
    return static_cast<txt_conditional_t *>(conditional);
}

// Dereferences var on each call, so the watched int must outlive the conditional.
bool ConditionTrue(const txt_conditional_t *conditional)
{
    return *conditional->var == conditional->expected_value;
}

} // namespace

txt_conditional_t *TXT_NewConditional(int *var, int expected_value, void *child)
{
    txt_conditional_t *conditional = TXT_AllocWidget<txt_conditional_t>();

    TXT_InitWidget(conditional, &txt_conditional_class);
    conditional->var = var;
    conditional->expected_value = expected_value;
    conditional->child = static_cast<txt_widget_t *>(child);
    conditional->child->parent = &conditional->widget;
    // Starts from the present answer, so the first check reports only a change made after
    // creation.
    conditional->shown = ConditionTrue(conditional);
    all_conditionals.push_back(conditional);
    return conditional;
}

void TXT_CheckConditionals(void)
{
    for (txt_conditional_t *conditional : all_conditionals)
    {
        const bool shown = ConditionTrue(conditional);
        // Compares answers, not values: with expected_value 1, going from 0 to 1 marks the widget
        // once, while going from 2 to 3 marks nothing.
        if (shown != conditional->shown)
        {
            conditional->shown = shown;
            TXT_WidgetChanged(conditional);
        }
    }
}

txt_widget_t *TXT_If(int conditional, void *child)
{
    if (conditional)
    {
        return static_cast<txt_widget_t *>(child);
    }
    // The child is gone after this, so a caller must keep no pointer to it when the condition is
    // zero.
    TXT_DestroyWidget(child);
    return &TXT_NewStrut(0, 0)->widget;
}

namespace
{

int TXT_CondSelectable(void *conditional)
{
    return ConditionTrue(AsConditional(conditional)) &&
           TXT_SelectableWidget(AsConditional(conditional)->child);
}

void TXT_CondSizeCalc(void *uncast_conditional)
{
    txt_conditional_t *conditional = AsConditional(uncast_conditional);

    if (!ConditionTrue(conditional))
    {
        conditional->widget.w = conditional->widget.h = 0;
        return;
    }
    // The child's size must be worked out first, as the wrapper copies it.
    TXT_CalcWidgetSize(conditional->child);
    conditional->widget.w = conditional->child->w;
    conditional->widget.h = conditional->child->h;
}

// The child takes the conditional's cell, as it would without the wrapper.
void TXT_CondLayout(void *uncast_conditional)
{
    txt_conditional_t *conditional = AsConditional(uncast_conditional);
    txt_widget_t *child = conditional->child;

    if (ConditionTrue(conditional))
    {
        child->x = conditional->widget.x;
        child->y = conditional->widget.y;
        child->w = conditional->widget.w;
        child->h = conditional->widget.h;
        TXT_LayoutWidget(child);
    }
}

void TXT_CondDrawer(void *conditional)
{
    if (ConditionTrue(AsConditional(conditional)))
    {
        TXT_DrawWidget(AsConditional(conditional)->child);
    }
}

int TXT_CondKeyPress(void *conditional, int key)
{
    // A hidden child never sees the key, and the result is 0, as for a key it did not use.
    return ConditionTrue(AsConditional(conditional)) &&
           TXT_WidgetKeyPress(AsConditional(conditional)->child, key);
}

void TXT_CondMousePress(void *conditional, int x, int y, int b)
{
    if (ConditionTrue(AsConditional(conditional)))
    {
        TXT_WidgetMousePress(AsConditional(conditional)->child, x, y, b);
    }
}

void TXT_CondFocused(void *conditional, int focused)
{
    if (ConditionTrue(AsConditional(conditional)))
    {
        TXT_SetWidgetFocus(AsConditional(conditional)->child, focused);
    }
}

void TXT_CondDestructor(void *conditional)
{
    // Leaves the list first, so that no later check reads a destroyed conditional.
    std::erase(all_conditionals, AsConditional(conditional));
    TXT_DestroyWidget(AsConditional(conditional)->child);
}

} // namespace

const txt_widget_class_t txt_conditional_class = {
    .selectable = TXT_CondSelectable,
    .size_calc = TXT_CondSizeCalc,
    .drawer = TXT_CondDrawer,
    .key_press = TXT_CondKeyPress,
    .destructor = TXT_CondDestructor,
    .mouse_press = TXT_CondMousePress,
    .layout = TXT_CondLayout,
    .focus_change = TXT_CondFocused,
};
