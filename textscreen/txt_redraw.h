#ifndef TXT_REDRAW_H
#define TXT_REDRAW_H

// Whether the desktop must be drawn again. Widgets, tables and windows mark
// it as they change (TXT_WidgetChanged does), the window stack as windows
// come and go; the main loop draws at its next pass that finds it marked.

// Something on the screen changed: the main loop draws the desktop at its
// next pass.
void TXT_MarkDesktopChanged(void);

// True when something changed since the desktop was last drawn (also before
// the first drawing).
bool TXT_DesktopChanged(void);

// The desktop has just been drawn: what it shows is up to date.
void TXT_DesktopDrawn(void);

#endif
