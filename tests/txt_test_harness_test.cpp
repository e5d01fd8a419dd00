/*
 * Tests the harness itself, since other screen tests rest on its answers. The first tests put
 * known bytes into the screen buffer and make golden comparisons fail on purpose. The rest build
 * one window with buttons, labels, nested tables, conditionals and a scroll pane, then check which
 * widget a caption leads to, where the focus lands and what Enter does.
 */
#include "txt_test_harness.h"

#include <cstdio>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "textscreen.h"
#include "txt_sdl.h"

namespace
{

using namespace txt_test;

TEST_F(ScreenTest, DumpsCellsAsUTF8WithAttributes)
{
    unsigned char *screen = TXT_GetScreenData();
    const unsigned char cells[] = {'A', 0x1e, 0x82, 0x70, 0xc4, 0x9f, 0x00, 0x00};
    // Character and attribute alternate, so these eight bytes fill the four cells from (3, 2) on.
    // The last is character 0, which has to come out as a space.
    std::copy(std::begin(cells), std::end(cells), screen + 2 * (80 * 2 + 3));

    EXPECT_EQ(ScreenDump(Area{3, 2, 4, 1}), "Aé─ \n");
    EXPECT_EQ(ScreenDump(Area{3, 2, 4, 2}, true), "Aé─ \n    \n--\n1E 70 9F 00\n00 00 00 00\n");
    // Each of the 25 rows is 80 characters and a newline. The two letters outside ASCII add 1 and
    // 2 bytes, which makes 2028.
    EXPECT_EQ(ScreenDump().size(), 25u * 81u + 1u + 2u); // é and ─ take 2 and 3 bytes
}

TEST_F(ScreenTest, GoldenMismatchFailsAndSavesTheScreen)
{
    // never rewrite goldens from here, even when the run updates them
    ScopedEnv no_update("PELMY_UPDATE_GOLDEN", nullptr);
    EXPECT_NONFATAL_FAILURE(txt_test::ExpectGolden("x\n", "no-such-golden"), "no golden screen");

    // Borrows the golden of another test, which must exist, or the failure would be the one for a
    // missing file. The image is named after the golden, not after the running test.
    const std::string name = "ScreenTest.FramesWithTitleBarsAndShadows";
    EXPECT_NONFATAL_FAILURE(txt_test::ExpectGolden("not this screen\n", name),
                            "the screen is saved as " + name + ".bmp");
    SDL_Surface *image = SDL_LoadBMP((name + ".bmp").c_str());
    ASSERT_NE(image, nullptr) << SDL_GetError();
    // 80 columns of 8 pixels and 25 rows of 16, the cell size of the normal font.
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 400);
    SDL_FreeSurface(image);
    remove((name + ".bmp").c_str());
}

// A window with captions at every depth the search has to reach.
class CaptionTest : public DesktopTest
{
  protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        window_ = TXT_NewWindow("Captions");
        alpha_ = TXT_NewButton2("Alpha", CountPress, &presses_);
        volume_ = TXT_NewIntInputBox(&volume_value_, 3);
        nested_ = TXT_NewCheckBox("Nested", &flag_);
        yes_ = TXT_NewButton2("  Yes  ", CountPress, &presses_);
        shown_ = TXT_NewButton("Shown");
        txt_table_t *list = TXT_NewTable(1);
        for (int i = 0; i < 10; ++i)
        {
            items_[i] = TXT_NewButton(("Item " + std::to_string(i)).c_str());
            TXT_AddWidget(list, items_[i]);
        }
        txt_table_t *form = TXT_NewTable(2);
        // The form has two columns: "Volume" stands before a box that can take the focus, "Note"
        // before another label, which cannot. The null ends the argument list.
        TXT_AddWidgets(form, TXT_NewLabel("Volume"), volume_, TXT_NewLabel("Note"),
                       TXT_NewLabel("not selectable"), nullptr);

        // With mode_ at 0 the first conditional hides its button and the second shows it. The pane
        // is 3 rows high for ten items, so the last ones start out of view.
        TXT_AddWidgets(window_, alpha_, form, TXT_NewHorizBox(TXT_NewLabel("x"), nested_, nullptr),
                       yes_, TXT_NewConditional(&mode_, 1, TXT_NewButton("Hidden")),
                       TXT_NewConditional(&mode_, 0, shown_), TXT_NewScrollPane(0, 3, list),
                       nullptr);
        TXT_DrawDesktop();
    }

    // Alpha and Yes count into the same variable, so the total does not tell which one was
    // pressed.
    static void CountPress(void *, void *count) { ++*static_cast<int *>(count); }

    txt_window_t *window_ = nullptr;
    txt_button_t *alpha_ = nullptr, *yes_ = nullptr, *shown_ = nullptr;
    txt_button_t *items_[10] = {};
    txt_inputbox_t *volume_ = nullptr;
    txt_checkbox_t *nested_ = nullptr;
    // The widgets are given pointers to these, so they are members of the fixture and outlive the
    // window, which TearDown closes.
    int presses_ = 0, volume_value_ = 5, flag_ = 0, mode_ = 0;
};

TEST_F(CaptionTest, SelectsTheWidgetACaptionNamesAtAnyDepth)
{
    const struct
    {
        const char *caption;
        const txt_widget_t *widget;
    } cases[] = {
        {"Alpha", &alpha_->widget},
        // the widget after a label, in a table of its own
        {"Volume", &volume_->widget},
        {"Nested", &nested_->widget},
        // spaces around the texts do not count
        {"Yes", &yes_->widget},
        {" Alpha ", &alpha_->widget},
        {"Shown", &shown_->widget},
        {"Item 9", &items_[9]->widget},
        {"Item 0", &items_[0]->widget},
    };
    for (const auto &c : cases)
    {
        EXPECT_TRUE(SelectCaption(c.caption)) << c.caption;
        // the focus is on it, and on nothing else
        for (const auto &other : cases)
        {
            // Compares widgets, not captions, because Alpha is listed twice and both entries must
            // then show the focus.
            EXPECT_EQ(other.widget->focused, other.widget == c.widget)
                << c.caption << " / " << other.caption;
        }
    }
    // the tables on the way point at it
    ASSERT_TRUE(SelectCaption("Nested"));
    EXPECT_EQ(TXT_GetSelectedWidget(window_), &nested_->widget);
}

TEST_F(CaptionTest, AScrollPaneScrollsToTheSelection)
{
    // Makes sure the item starts out of view; otherwise finding it later would prove no scrolling.
    ASSERT_EQ(ScreenDump().find("Item 9"), std::string::npos);
    ASSERT_TRUE(SelectCaption("Item 9"));
    TXT_DrawDesktop();
    EXPECT_NE(ScreenDump().find("Item 9"), std::string::npos);
    // With only 3 rows showing, reaching the last item must push the first one out.
    EXPECT_EQ(ScreenDump().find("Item 0"), std::string::npos);
}

TEST_F(CaptionTest, WhatIsNotThereOrCannotBeSelectedIsNotFound)
{
    // a hidden conditional, a label before a label, part of a caption
    for (const char *caption : {"Hidden", "Note", "Alph", "Missing", ""})
    {
        EXPECT_FALSE(SelectCaption(caption)) << caption;
        EXPECT_FALSE(ActivateCaption(caption)) << caption;
    }
    // A caption that is not found must not send Enter either, so no button may have counted a
    // press.
    EXPECT_EQ(presses_, 0);
}

TEST_F(CaptionTest, ActivatePressesEnterOnTheWidget)
{
    // The button's label has spaces around it, so this also goes through the trimming.
    ASSERT_TRUE(ActivateCaption("Yes"));
    EXPECT_EQ(presses_, 1);
    ASSERT_TRUE(ActivateCaption("Nested"));
    EXPECT_EQ(flag_, 1);
}

TEST_F(CaptionTest, OnlyTheActiveWindowIsSearched)
{
    // The new window becomes the active one and has no such button, although Alpha is still open
    // beneath it.
    TXT_NewWindow("Above");
    EXPECT_FALSE(SelectCaption("Alpha"));
}

} // namespace
