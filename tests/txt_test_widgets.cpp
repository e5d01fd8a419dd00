#include "txt_test_widgets.h"

#include <algorithm>

#include "txt_gui.h"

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
    probe->widget.w = probe->width;
    probe->widget.h = probe->height;
}

void ProbeDrawer(void *probe)
{
    TXT_SetWidgetBG(probe);
    TXT_DrawPaddedString(AsProbe(probe)->name, static_cast<int>(AsProbe(probe)->widget.w));
}

int ProbeKeyPress(void *uncast_probe, int key)
{
    probe_t *probe = AsProbe(uncast_probe);
    Record(probe, "key " + std::to_string(key));
    return std::count(probe->keys, probe->keys + probe->num_keys, key) != 0;
}

void ProbeDestructor(void *probe)
{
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
        probe->keys[probe->num_keys++] = key;
    }
    probe->width = width;
    probe->height = height;
    return probe;
}

} // namespace

const txt_widget_class_t probe_class = {
    ProbeSelectable, ProbeSizeCalc,   ProbeDrawer, ProbeKeyPress,
    ProbeDestructor, ProbeMousePress, nullptr,     ProbeFocused,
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

} // namespace txt_test
