/*
 * Draws one line about the server selected in a list: its game and version. The widget keeps a
 * pointer to the list and asks it for the selection at each draw, so nothing has to tell it when
 * the selection moves.
 */
#include "txt_serverinfo.h"

#include "net_querytext.h"

namespace
{

txt_server_info_t *AsServerInfo(void *info)
{
    return static_cast<txt_server_info_t *>(info);
}

} // namespace

txt_server_info_t *TXT_NewServerInfo(const ServerList *list)
{
    txt_server_info_t *info = TXT_AllocWidget<txt_server_info_t>();

    TXT_InitWidget(info, &txt_server_info_class);
    info->list = list;
    return info;
}

std::string TXT_ServerInfoText(const ServerEntry &entry)
{
    return std::string("Game: ") + GameDescription(entry.data.gamemode, entry.data.gamemission) +
           ", version " + NET_PrintableText(entry.version.c_str());
}

namespace
{

void TXT_ServerInfoSizeCalc(void *info)
{
    // as wide as the window makes it
    AsServerInfo(info)->widget.w = 0;
    AsServerInfo(info)->widget.h = 1;
}

void TXT_ServerInfoDrawer(void *uncast_info)
{
    txt_server_info_t *info = AsServerInfo(uncast_info);
    // Null when nothing is selected. An entry that has not answered is treated the same way, so
    // its game and version are not shown before a reply has filled them in.
    const ServerEntry *entry = info->list->Selected();
    const std::string text =
        entry != nullptr && entry->answered ? TXT_ServerInfoText(*entry) : std::string();

    TXT_SetWidgetBG(info);
    // Padded to the full width, so a shorter or empty text also wipes what the previous selection
    // left on the line.
    TXT_DrawPaddedString(text.c_str(), static_cast<int>(info->widget.w));
}

int TXT_ServerInfoKeyPress(void *, int)
{
    return 0;
}

// The record owns nothing.
void TXT_ServerInfoDestructor(void *) {}

} // namespace

const txt_widget_class_t txt_server_info_class = {
    .selectable = TXT_NeverSelectable,
    .size_calc = TXT_ServerInfoSizeCalc,
    .drawer = TXT_ServerInfoDrawer,
    .key_press = TXT_ServerInfoKeyPress,
    .destructor = TXT_ServerInfoDestructor,
};
