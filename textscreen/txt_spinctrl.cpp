#include "txt_spinctrl.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "txt_gui.h"
#include "txt_io.h"
#include "txt_main.h"
#include "txt_utf8.h"

namespace
{

constexpr size_t kBufferLen = 25;
constexpr double kLn10 = 2.302585092994046;
// code page 437 arrows, each with the space on its inner side
constexpr const char *kLeftArrow = "\x1b ";
constexpr const char *kRightArrow = " \x1a";
// the arrow and its space at either end
constexpr int kArrowColumns = 2;

txt_spincontrol_t *AsSpinControl(void *spincontrol)
{
    return static_cast<txt_spincontrol_t *>(spincontrol);
}

bool IsFloat(const txt_spincontrol_t *spincontrol)
{
    return spincontrol->type == TXT_SPINCONTROL_FLOAT;
}

// The variable, by the kind the control was made for.
int &IntValue(txt_spincontrol_t *spincontrol)
{
    return *reinterpret_cast<int *>(spincontrol->value);
}

float &FloatValue(txt_spincontrol_t *spincontrol)
{
    return *reinterpret_cast<float *>(spincontrol->value);
}

// Decimals shown for a step: 1 for 0.1.
int Precision(float step)
{
    return static_cast<int>(std::ceil(-std::log(static_cast<double>(step)) / kLn10));
}

void FormatValue(txt_spincontrol_t *spincontrol)
{
    if (!IsFloat(spincontrol))
    {
        M_snprintf(spincontrol->buffer, spincontrol->buffer_len, "%i", IntValue(spincontrol));
        return;
    }
    const int precision = Precision(spincontrol->step.f);
    char format[16] = "%.1f";
    if (precision > 0)
    {
        M_snprintf(format, sizeof(format), "%%.%if", precision);
    }
    M_snprintf(spincontrol->buffer, spincontrol->buffer_len, format,
               static_cast<double>(FloatValue(spincontrol)));
}

txt_spincontrol_t *TXT_BaseSpinControl(txt_spincontrol_type_t type, void *value)
{
    txt_spincontrol_t *spincontrol = TXT_AllocWidget<txt_spincontrol_t>();

    TXT_InitWidget(spincontrol, &txt_spincontrol_class);
    spincontrol->type = type;
    spincontrol->value = static_cast<txt_spincontrol_value_t *>(value);
    spincontrol->buffer_len = kBufferLen;
    spincontrol->buffer = TXT_NewTextBuffer(kBufferLen);
    spincontrol->editing = 0;
    return spincontrol;
}

} // namespace

txt_spincontrol_t *TXT_NewSpinControl(int *value, int min, int max)
{
    txt_spincontrol_t *spincontrol = TXT_BaseSpinControl(TXT_SPINCONTROL_INT, value);

    spincontrol->min.i = min;
    spincontrol->max.i = max;
    spincontrol->step.i = 1;
    // shown from the start, so that a focus change before the first drawing
    // stores the value and not an empty text
    FormatValue(spincontrol);
    return spincontrol;
}

txt_spincontrol_t *TXT_NewFloatSpinControl(float *value, float min, float max)
{
    txt_spincontrol_t *spincontrol = TXT_BaseSpinControl(TXT_SPINCONTROL_FLOAT, value);

    spincontrol->min.f = min;
    spincontrol->max.f = max;
    spincontrol->step.f = 0.1f;
    FormatValue(spincontrol);
    return spincontrol;
}

namespace
{

int IntWidth(int v)
{
    char buf[16];
    return M_snprintf(buf, sizeof(buf), "%i", v);
}

int FloatWidth(float v, int precision)
{
    // truncated toward zero, within the range of int
    const double whole =
        std::clamp(std::trunc(static_cast<double>(v)), double{INT_MIN}, double{INT_MAX});
    return IntWidth(static_cast<int>(whole)) + (precision != 0 ? precision + 1 : 0);
}

// Columns of the wider of the two limits.
int FieldWidth(const txt_spincontrol_t *spincontrol)
{
    if (!IsFloat(spincontrol))
    {
        return std::max(IntWidth(spincontrol->min.i), IntWidth(spincontrol->max.i));
    }
    const int precision = Precision(spincontrol->step.f);
    return std::max(FloatWidth(spincontrol->min.f, precision),
                    FloatWidth(spincontrol->max.f, precision));
}

// v brought within the limits: above the maximum wins over below the minimum.
template <typename T> T Limited(T v, T min, T max)
{
    return v > max ? max : v < min ? min : v;
}

// Stores v within the limits, worked out wide, so that neither a step nor a
// typed number can overflow.
void SetIntValue(txt_spincontrol_t *spincontrol, long long v)
{
    IntValue(spincontrol) =
        static_cast<int>(Limited<long long>(v, spincontrol->min.i, spincontrol->max.i));
}

void SetFloatValue(txt_spincontrol_t *spincontrol, double v)
{
    FloatValue(spincontrol) =
        static_cast<float>(Limited<double>(v, spincontrol->min.f, spincontrol->max.f));
}

void Step(txt_spincontrol_t *spincontrol, int direction)
{
    if (IsFloat(spincontrol))
    {
        SetFloatValue(spincontrol, FloatValue(spincontrol) + direction * spincontrol->step.f);
    }
    else
    {
        SetIntValue(spincontrol, static_cast<long long>(IntValue(spincontrol)) +
                                     direction * spincontrol->step.i);
    }
}

void Commit(txt_spincontrol_t *spincontrol)
{
    if (IsFloat(spincontrol))
    {
        SetFloatValue(spincontrol, strtod(spincontrol->buffer, nullptr));
    }
    else
    {
        SetIntValue(spincontrol, TXT_StringToInt(spincontrol->buffer));
    }
    spincontrol->editing = 0;
}

void AppendDigit(txt_spincontrol_t *spincontrol, int key)
{
    const size_t len = strlen(spincontrol->buffer);

    if (static_cast<int>(TXT_UTF8_Strlen(spincontrol->buffer)) < FieldWidth(spincontrol) &&
        len < spincontrol->buffer_len - 2)
    {
        spincontrol->buffer[len] = static_cast<char>(key);
        spincontrol->buffer[len + 1] = '\0';
    }
}

void TXT_SpinControlSizeCalc(void *uncast_spincontrol)
{
    txt_spincontrol_t *spincontrol = AsSpinControl(uncast_spincontrol);

    spincontrol->widget.w = static_cast<unsigned int>(FieldWidth(spincontrol)) + 5;
    spincontrol->widget.h = 1;
}

void DrawArrow(const char *arrow)
{
    TXT_FGColor(TXT_COLOR_BRIGHT_CYAN);
    TXT_DrawCodePageString(arrow);
}

// The arrows on the window's background, the number right-aligned between
// them on the widget's.
void TXT_SpinControlDrawer(void *uncast_spincontrol)
{
    txt_spincontrol_t *spincontrol = AsSpinControl(uncast_spincontrol);
    const int field = static_cast<int>(spincontrol->widget.w) - 2 * kArrowColumns;
    txt_saved_colors_t colors;

    TXT_SaveColors(&colors);
    DrawArrow(kLeftArrow);
    TXT_RestoreColors(&colors);
    if (spincontrol->widget.focused && spincontrol->editing)
    {
        TXT_BGColor(TXT_COLOR_BLACK, 0);
    }
    else
    {
        TXT_SetWidgetBG(spincontrol);
    }
    if (!spincontrol->editing)
    {
        FormatValue(spincontrol);
    }
    TXT_DrawPaddedString("", field - static_cast<int>(TXT_UTF8_Strlen(spincontrol->buffer)));
    TXT_DrawString(spincontrol->buffer);
    TXT_RestoreColors(&colors);
    DrawArrow(kRightArrow);
}

// Digits, "-" and "." are used whether they fit or not; other keys go on to
// the window, whose moving of the selection stores the edit.
int EditorKeyPress(txt_spincontrol_t *spincontrol, int key)
{
    switch (key)
    {
    case KEY_ENTER:
        Commit(spincontrol);
        return 1;
    case KEY_ESCAPE:
        spincontrol->editing = 0;
        return 1;
    case KEY_BACKSPACE:
    {
        const size_t len = strlen(spincontrol->buffer);
        if (len > 0)
        {
            spincontrol->buffer[len - 1] = '\0';
        }
        return 1;
    }
    default:
        if (key == '-' || key == '.' || (key >= '0' && key <= '9'))
        {
            AppendDigit(spincontrol, key);
            return 1;
        }
        return 0;
    }
}

int TXT_SpinControlKeyPress(void *uncast_spincontrol, int key)
{
    txt_spincontrol_t *spincontrol = AsSpinControl(uncast_spincontrol);

    if (spincontrol->editing)
    {
        return EditorKeyPress(spincontrol, key);
    }
    switch (key)
    {
    case KEY_ENTER:
        // the number is typed anew
        spincontrol->editing = 1;
        spincontrol->buffer[0] = '\0';
        return 1;
    case KEY_LEFTARROW:
        Step(spincontrol, -1);
        return 1;
    case KEY_RIGHTARROW:
        Step(spincontrol, 1);
        return 1;
    default:
        return 0;
    }
}

// Any button, the wheel too, on either arrow steps; on the number nothing.
void TXT_SpinControlMousePress(void *uncast_spincontrol, int x, int, int)
{
    txt_spincontrol_t *spincontrol = AsSpinControl(uncast_spincontrol);
    const int column = x - spincontrol->widget.x;

    if (column < kArrowColumns)
    {
        TXT_SpinControlKeyPress(spincontrol, KEY_LEFTARROW);
    }
    else if (column >= static_cast<int>(spincontrol->widget.w) - kArrowColumns)
    {
        TXT_SpinControlKeyPress(spincontrol, KEY_RIGHTARROW);
    }
}

// Outside the editor the buffer holds the number last shown, so this stores
// it again: an int unchanged, a float rounded to the decimals shown.
void TXT_SpinControlFocused(void *spincontrol, int)
{
    Commit(AsSpinControl(spincontrol));
}

void TXT_SpinControlDestructor(void *spincontrol)
{
    free(AsSpinControl(spincontrol)->buffer);
}

} // namespace

const txt_widget_class_t txt_spincontrol_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_SpinControlSizeCalc,
    .drawer = TXT_SpinControlDrawer,
    .key_press = TXT_SpinControlKeyPress,
    .destructor = TXT_SpinControlDestructor,
    .mouse_press = TXT_SpinControlMousePress,
    .focus_change = TXT_SpinControlFocused,
};
