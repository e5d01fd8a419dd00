#include "txt_redraw.h"

namespace
{

// Nothing is drawn until something changes; the first pass draws.
bool desktop_changed = true;

} // namespace

void TXT_MarkDesktopChanged(void)
{
    desktop_changed = true;
}

bool TXT_DesktopChanged(void)
{
    return desktop_changed;
}

void TXT_DesktopDrawn(void)
{
    desktop_changed = false;
}
