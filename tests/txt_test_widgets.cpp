/*
 * Supplies the probe widget's operations and the helpers that drive it. The library reaches the
 * operations through probe_class with an untyped pointer; they cast it back to probe_t and answer
 * from its fields, raise a counter or append a line to its log, so probes sharing a log show the
 * order of events between them. NewProbe and NewFixedProbe both build through MakeProbe and differ
 * in the selectable flag.
 */
#include "txt_test_widgets.h"

#include <algorithm>

#include "txt_desktop.h"
#include "txt_gui.h"
#include "txt_test_harness.h"
#include "txt_utf8.h"

namespace txt_test
{

namespace
{

probe_t *AsProbe(void *probe)
{
    return static_cast<probe_t *>(probe);
}

void Record(void *probe, const std::string &what)
{
    AsProbe(probe)->log->push_back(std::string(AsProbe(probe)->name) + " " + what);
}

int ProbeSelectable(void *probe)
{
    return AsProbe(probe)->selectable;
}

void ProbeSizeCalc(void *uncast_probe)
{
    probe_t *probe = AsProbe(uncast_probe);
    ++probe->measured;
    probe->widget.w = probe->width;
    probe->widget.h = probe->height;
}

void ProbeDrawer(void *probe)
{
    ++AsProbe(probe)->drawn;
    TXT_SetWidgetBG(probe);
    // The name is padded to the widget's current width, not the one asked for, so a stretched
    // probe shows its full extent.
    TXT_DrawPaddedString(AsProbe(probe)->name, static_cast<int>(AsProbe(probe)->widget.w));
}

int ProbeKeyPress(void *uncast_probe, int key)
{
    probe_t *probe = AsProbe(uncast_probe);
    Record(probe, "key " + std::to_string(key));
    // Only the first num_keys entries hold keys. The result is 1 for a key the probe uses, else 0,
    // which lets the key travel on.
    return std::count(probe->keys, probe->keys + probe->num_keys, key) != 0;
}

void ProbeDestructor(void *probe)
{
    // The signal goes out before the line is logged, so a callback writing to the same log comes
    // before "destroyed".
    TXT_EmitSignal(probe, "destroying");
    Record(probe, "destroyed");
}

void ProbeMousePress(void *probe, int, int, int b)
{
    Record(probe, "mouse " + std::to_string(b));
}

void ProbeFocused(void *probe, int focused)
{
    Record(probe, "focus " + std::to_string(focused));
}

probe_t *MakeProbe(const char *name, Log *log, int selectable, std::initializer_list<int> keys,
                   unsigned int width, unsigned int height)
{
    probe_t *probe = TXT_AllocWidget<probe_t>();
    TXT_InitWidget(probe, &probe_class);
    probe->name = name;
    probe->log = log;
    probe->selectable = selectable;
    for (int key : keys)
    {
        // At most eight keys fit. The count is not set here first, so starting from 0 relies on
        // zeroed memory from the allocation.
        probe->keys[probe->num_keys++] = key;
    }
    probe->width = width;
    probe->height = height;
    return probe;
}

} // namespace

const txt_widget_class_t probe_class = {
    .selectable = ProbeSelectable,
    .size_calc = ProbeSizeCalc,
    .drawer = ProbeDrawer,
    .key_press = ProbeKeyPress,
    .destructor = ProbeDestructor,
    .mouse_press = ProbeMousePress,
    .focus_change = ProbeFocused,
};

probe_t *NewProbe(const char *name, Log *log, std::initializer_list<int> keys, unsigned int width,
                  unsigned int height)
{
    return MakeProbe(name, log, 1, keys, width, height);
}

probe_t *NewFixedProbe(const char *name, Log *log, unsigned int width, unsigned int height)
{
    return MakeProbe(name, log, 0, {}, width, height);
}

void LogCallback(void *, void *user_data)
{
    const auto *entry = static_cast<LogEntry *>(user_data);
    entry->log->push_back(entry->text);
}

txt_window_t *OpenWindowWith(std::initializer_list<void *> widgets, int x, int y)
{
    txt_window_t *window = TXT_NewWindow(nullptr);

    for (txt_horiz_align_t position : {TXT_HORIZ_LEFT, TXT_HORIZ_CENTER, TXT_HORIZ_RIGHT})
    {
        TXT_SetWindowAction(window, position, nullptr);
    }
    TXT_SetWindowPosition(window, TXT_HORIZ_LEFT, TXT_VERT_TOP, x, y);
    for (void *widget : widgets)
    {
        TXT_AddWidget(window, widget);
    }
    TXT_DrawDesktop();
    return window;
}

void TypeText(const char *utf8)
{
    for (const char *p = utf8; *p != '\0';)
    {
        const char *start = p;
        // a byte that starts no character goes on its own
        if (TXT_DecodeUTF8(&p) == 0)
        {
            ++p;
        }
        // The bytes from start to p make one event: "a\xc3\xa9" queues "a", then the two bytes of
        // the second character together.
        PushText(std::string(start, p).c_str());
    }
    DispatchAll();
}

} // namespace txt_test
