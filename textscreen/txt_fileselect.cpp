#include "txt_fileselect.h"

#include <algorithm>

#include "txt_gui.h"
#include "txt_io.h"

const char *const TXT_DIRECTORY[] = {"__directory__", nullptr};

namespace
{

// Characters a path may have, whatever the selector's width.
constexpr int kMaxPathLength = 1024;
// code page 437: the triple bar, and the space after it
constexpr const char *kMarker = "\xf0 ";
constexpr int kMarkerColumns = 2;

txt_fileselect_t *AsFileSelect(void *fileselect)
{
    return static_cast<txt_fileselect_t *>(fileselect);
}

void InputBoxChanged(void *, void *fileselect)
{
    TXT_EmitSignal(fileselect, "changed");
}

} // namespace

txt_fileselect_t *TXT_NewFileSelector(char **variable, int size, const char *prompt,
                                      const char *const *extensions)
{
    txt_fileselect_t *fileselect = TXT_AllocWidget<txt_fileselect_t>();

    TXT_InitWidget(fileselect, &txt_fileselect_class);
    fileselect->inputbox = TXT_NewInputBox(variable, kMaxPathLength);
    fileselect->inputbox->widget.parent = &fileselect->widget;
    fileselect->size = size;
    fileselect->prompt = prompt;
    fileselect->extensions = extensions;
    TXT_SignalConnect(fileselect->inputbox, "changed", InputBoxChanged, fileselect);
    return fileselect;
}

int TXT_CanSelectFiles(void)
{
    return 0;
}

char *TXT_SelectFile(const char *, const char *const *)
{
    return nullptr;
}

namespace
{

void TXT_FileSelectSizeCalc(void *uncast_fileselect)
{
    txt_fileselect_t *fileselect = AsFileSelect(uncast_fileselect);

    TXT_CalcWidgetSize(fileselect->inputbox);
    fileselect->widget.w = static_cast<unsigned int>(std::max(fileselect->size, 0));
    fileselect->widget.h = fileselect->inputbox->widget.h;
}

// The box is drawn in the selector's cell behind the marker, whatever its
// own width. A selector narrower than the marker shows what fits.
void TXT_FileSelectDrawer(void *uncast_fileselect)
{
    txt_fileselect_t *fileselect = AsFileSelect(uncast_fileselect);
    txt_widget_t *box = &fileselect->inputbox->widget;
    const int x = fileselect->widget.x, y = fileselect->widget.y;
    const int w = static_cast<int>(fileselect->widget.w);

    box->x = x + kMarkerColumns;
    box->y = y;
    box->w = static_cast<unsigned int>(std::max(w - kMarkerColumns, 0));
    box->h = fileselect->widget.h;
    TXT_PushClipArea(x, x + w, y, y + static_cast<int>(fileselect->widget.h));
    TXT_DrawCodePageString(kMarker);
    TXT_DrawWidget(box);
    TXT_PopClipArea();
}

// With no native dialog every key and press goes to the box: Enter or a
// left click starts editing the path.
int TXT_FileSelectKeyPress(void *fileselect, int key)
{
    return TXT_WidgetKeyPress(AsFileSelect(fileselect)->inputbox, key);
}

void TXT_FileSelectMousePress(void *fileselect, int x, int y, int b)
{
    TXT_WidgetMousePress(AsFileSelect(fileselect)->inputbox, x, y, b);
}

void TXT_FileSelectFocused(void *fileselect, int focused)
{
    TXT_SetWidgetFocus(AsFileSelect(fileselect)->inputbox, focused);
}

// The path stays in the variable.
void TXT_FileSelectDestructor(void *fileselect)
{
    TXT_DestroyWidget(AsFileSelect(fileselect)->inputbox);
}

} // namespace

const txt_widget_class_t txt_fileselect_class = {
    .selectable = TXT_AlwaysSelectable,
    .size_calc = TXT_FileSelectSizeCalc,
    .drawer = TXT_FileSelectDrawer,
    .key_press = TXT_FileSelectKeyPress,
    .destructor = TXT_FileSelectDestructor,
    .mouse_press = TXT_FileSelectMousePress,
    .focus_change = TXT_FileSelectFocused,
};
