#ifndef TEXTSCREEN_H
#define TEXTSCREEN_H

// The whole toolkit for applications: screen and input, drawing, widgets,
// tables, windows and the desktop with its main loop.

#include "txt_main.h"
#include "txt_screen.h"

#include "txt_button.h"
#include "txt_checkbox.h"
#include "txt_conditional.h"
#include "txt_desktop.h"
#include "txt_dropdown.h"
#include "txt_fileselect.h"
#include "txt_gui.h"
#include "txt_inputbox.h"
#include "txt_io.h"
#include "txt_label.h"
#include "txt_radiobutton.h"
#include "txt_redraw.h"
#include "txt_scrollpane.h"
#include "txt_separator.h"
#include "txt_spinctrl.h"
#include "txt_strut.h"
#include "txt_table.h"
#include "txt_utf8.h"
#include "txt_widget.h"
#include "txt_window.h"
#include "txt_window_action.h"
#include "txt_window_stack.h"

#endif
