#include "window_test_support.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "m_config.h"
#include "mode.h"
#include "textscreen.h"

namespace window_test
{

namespace
{

void NoConfiguration(void) {}

std::string LabelText(const txt_label_t *label)
{
    // the lines are stored with terminators in place of the line feeds
    std::string text;
    for (unsigned int i = 0; i < label->h; ++i)
    {
        text += (i > 0 ? "\n" : "") + std::string(label->lines[i]);
    }
    return text;
}

// The widget of the caption inside the table (and the tables in it).
txt_widget_t *FindCaption(txt_table_t *table, const std::string &caption)
{
    const int cells = table->num_widgets;
    for (int i = 0; i < cells; ++i)
    {
        txt_widget_t *widget = table->widgets[i];
        if (widget == nullptr)
        {
            continue;
        }
        const txt_widget_class_t *kind = widget->widget_class;
        if (kind == &txt_button_class && caption == reinterpret_cast<txt_button_t *>(widget)->label)
        {
            return widget;
        }
        if (kind == &txt_label_class &&
            LabelText(reinterpret_cast<txt_label_t *>(widget)) == caption)
        {
            for (int j = i + 1; j < cells; ++j)
            {
                txt_widget_t *next = table->widgets[j];
                if (next != nullptr && next != &txt_table_overflow_right &&
                    next != &txt_table_overflow_down && TXT_SelectableWidget(next))
                {
                    return next;
                }
            }
        }
        if (kind == &txt_table_class)
        {
            if (txt_widget_t *found = FindCaption(reinterpret_cast<txt_table_t *>(widget), caption))
            {
                return found;
            }
        }
        if (kind == &txt_scrollpane_class)
        {
            txt_widget_t *child = reinterpret_cast<txt_scrollpane_t *>(widget)->child;
            if (child != nullptr && child->widget_class == &txt_table_class)
            {
                if (txt_widget_t *found =
                        FindCaption(reinterpret_cast<txt_table_t *>(child), caption))
                {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

} // namespace

bool SelectCaption(const std::string &caption)
{
    txt_window_t *window = TXT_GetActiveWindow();
    txt_widget_t *widget = window != nullptr ? FindCaption(&window->table, caption) : nullptr;

    EXPECT_NE(widget, nullptr) << "no widget for \"" << caption << "\"";
    if (widget == nullptr)
    {
        return false;
    }
    // each table on the way selects the cell that leads there, also inside
    // a scroll pane
    for (txt_widget_t *w = widget; w->parent != nullptr; w = w->parent)
    {
        if (w->parent->widget_class == &txt_table_class)
        {
            TXT_SelectWidget(w->parent, w);
        }
    }
    return true;
}

bool ActivateCaption(const std::string &caption)
{
    if (!SelectCaption(caption))
    {
        return false;
    }
    txt_test::PressKey(SDL_SCANCODE_RETURN);
    return true;
}

void Type(const std::string &utf8)
{
    for (size_t at = 0; at < utf8.size();)
    {
        size_t n = 1;
        while (at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xc0) == 0x80)
        {
            ++n;
        }
        txt_test::PushText(utf8.substr(at, n).c_str());
        txt_test::DispatchAll();
        at += n;
    }
}

void EnterText(const std::string &utf8)
{
    txt_test::PressKey(SDL_SCANCODE_RETURN);
    Type(utf8);
    txt_test::PressKey(SDL_SCANCODE_RETURN);
}

bool ScreenShows(const std::string &text)
{
    TXT_DrawDesktop();
    const std::string dump = txt_test::ScreenDump();
    for (size_t at = 0; at <= text.size();)
    {
        size_t end = std::min(text.find('\n', at), text.size());
        if (dump.find(text.substr(at, end - at)) == std::string::npos)
        {
            return false;
        }
        at = end + 1;
    }
    return true;
}

void LaunchTest::TearDown()
{
    SetExecutable("pelmy-gorv");
    DesktopTest::TearDown();
}

void LaunchTest::Install(const std::vector<std::string> &names) const
{
    for (const std::string &name : names)
    {
        wads_.WriteFile(name, "IWAD");
    }
}

void LaunchTest::SelectGame(const char *game)
{
    ScopedArgs args({"pelmy-setup", "-game", game});
    SetupMission(NoConfiguration);
    // setup's own files (the favourite servers) go there too
    M_SetConfigDir((config_.path() + "/").c_str());
    SetExecutable("pelmy-fake-game");
}

std::string LaunchTest::Launch(const std::vector<std::string> &args)
{
    std::vector<std::string> argv = {"pelmy-setup"};
    argv.insert(argv.end(), args.begin(), args.end());
    EXPECT_EXIT(
        {
            ScopedArgs scoped(argv);
            txt_test::PressKey(SDL_SCANCODE_F10);
        },
        testing::ExitedWithCode(0), "");
    return ReadFileContents(record_.Path("record/response"));
}

bool LaunchTest::Launched() const
{
    return std::filesystem::exists(record_.Path("record"));
}

} // namespace window_test
