/*
 * Drives a ServerList through made-up answers on a headless text screen and checks which rows its
 * table shows, in what order, and what stays selected. The fixture builds a window, a three-column
 * table and the list on top of it. Tests feed the list through Answer and read the result back
 * from the table's widgets through Rows, so they compare what is displayed rather than the list's
 * own records. Widget positions and screen text are read after TXT_DrawDesktop, which lays the
 * widgets out.
 */
#include "server_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "textscreen.h"
#include "txt_test_harness.h"

namespace
{

// A list in a window of the headless screen.
class ServerListTest : public txt_test::DesktopTest
{
  protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        window_ = TXT_NewWindow("List");
        table_ = TXT_NewTable(3);
        TXT_AddWidget(window_, table_);
        list_ = std::make_unique<ServerList>(table_, nullptr, nullptr);
    }

    // Feeds one reply in as if it had come from the address. The defaults give a server that is
    // not busy: 1 of 4 players, state 0. Passing 4 players makes it full, state 1 makes it
    // running. The returned entry is kept by the tests across later answers.
    ServerEntry *Answer(const std::string &address, unsigned int ping, int players = 1,
                        int state = 0)
    {
        net_querydata_t data = {};
        data.version = "v";
        data.description = "Game";
        data.num_players = players;
        data.max_players = 4;
        data.server_state = state;
        return list_->AddAnswer(address, &data, ping);
    }

    // The addresses of the rows, top to bottom.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < table_->num_widgets; ++i)
        {
            txt_widget_t *cell = table_->widgets[i];
            // A row has further cells beside its button, and a cell may be null, so cells are told
            // apart by their class. The cast relies on the widget being the button's first member.
            if (cell != nullptr && cell->widget_class == &txt_button_class)
            {
                rows.push_back(reinterpret_cast<txt_button_t *>(cell)->label);
            }
        }
        return rows;
    }

    txt_window_t *window_;
    txt_table_t *table_;
    std::unique_ptr<ServerList> list_;
};

TEST_F(ServerListTest, RowsResortAsAnswersArriveAndTheSelectionStays)
{
    list_->SetOrder(SERVER_ORDER_PING);
    ServerEntry *a = Answer("10.0.0.1", 100);
    Answer("10.0.0.2", 50);
    // Selected while a is the second of two rows. The next answer, ping 10, sorts above it and
    // pushes it to the third; the one with 200 lands below.
    TXT_SelectWidget(table_, a->button);
    Answer("10.0.0.3", 10);
    Answer("10.0.0.4", 200);

    EXPECT_EQ(Rows(), (std::vector<std::string>{"10.0.0.3", "10.0.0.2", "10.0.0.1", "10.0.0.4"}));
    EXPECT_EQ(list_->Selected(), a);
    TXT_DrawDesktop();
    EXPECT_EQ(txt_test::Row(a->button->widget.y).find("10.0.0.1") != std::string::npos, true);
}

TEST_F(ServerListTest, HiddenRowsComeBackInTheirPlace)
{
    Answer("10.0.0.1", 10);
    Answer("10.0.0.2", 10, 4);    // full
    Answer("10.0.0.3", 10, 1, 1); // running
    Answer("10.0.0.4", 10);
    list_->SetHideBusy(true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10.0.0.1", "10.0.0.4"}));
    EXPECT_EQ(list_->hidden(), 2);
    // one that arrives meanwhile is hidden too
    Answer("10.0.0.5", 10, 4);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10.0.0.1", "10.0.0.4"}));
    list_->SetHideBusy(false);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4",
                                                "10.0.0.5"}));
}

TEST_F(ServerListTest, TheEmptyMessageStaysBelowTheFavourites)
{
    ServerEntry *favourite = list_->AddFavourite("10.0.0.9");
    list_->GiveUp(favourite);
    list_->SetEmptyMessage(true);
    TXT_DrawDesktop();
    const std::string dump = txt_test::ScreenDump();
    EXPECT_LT(dump.find("10.0.0.9"), dump.find("No compatible servers found."));
    EXPECT_NE(dump.find("no answer"), std::string::npos);
    // a favourite that never answered leaves when it is no longer one
    list_->SetFavourite(favourite, false);
    EXPECT_EQ(Rows(), std::vector<std::string>{});
}

// New servers, answers again with other pings, favourites made and unmade,
// a favourite giving up, in each order: every row is where a full re-sort
// puts it, and the selected server stays selected and is laid out in its
// row.
TEST_F(ServerListTest, AChangedServerMovesToTheRowAFullResortGivesIt)
{
    for (const server_order_t order :
         {SERVER_ORDER_ARRIVAL, SERVER_ORDER_PING, SERVER_ORDER_PLAYERS, SERVER_ORDER_NAME})
    {
        SCOPED_TRACE(ServerOrderName(order));
        list_->Clear();
        list_->SetOrder(order);
        std::vector<ServerEntry *> entries;
        for (int i = 0; i < 24; ++i)
        {
            // 37 and 50 share no factor, so the 24 pings all differ: 0, 37, 24, 11 and so on. The
            // player counts repeat from 0 to 4, which gives the sort ties.
            entries.push_back(Answer("10.0.0." + std::to_string(i), (i * 37) % 50, i % 5));
        }
        ServerEntry *favourite = list_->AddFavourite("10.0.1.1");
        TXT_SelectWidget(table_, entries[7]->button);

        for (int step = 0; step < 60; ++step)
        {
            // Steps of 7 through 24 entries reach them all. Entry 7, the selected one, is answered
            // again at steps 1 and 49 and has its favourite flag flipped at step 25, so the
            // selection is tested on a row that itself moves.
            ServerEntry *entry = entries[(step * 7) % entries.size()];
            if (step % 5 == 0)
            {
                list_->SetFavourite(entry, !entry->favourite);
            }
            else if (step == 31)
            {
                // 31 % 5 is 1, so neither of the branches that go by the remainder claims this
                // step.
                list_->GiveUp(favourite);
            }
            else if (step % 5 == 3)
            {
                Answer("10.0.2." + std::to_string(step), (step * 29) % 70, step % 3);
            }
            else
            {
                Answer(entry->address, (step * 53) % 70, step % 4);
            }
            // Taken before Relist, so it holds the order the single change left; the full re-sort
            // must then change nothing.
            const std::vector<std::string> rows = Rows();
            ASSERT_EQ(list_->Selected(), entries[7]) << "step " << step;
            list_->Relist();
            ASSERT_EQ(Rows(), rows) << "step " << step;
        }
        TXT_DrawDesktop();
        const std::vector<std::string> rows = Rows();
        const auto row = std::find(rows.begin(), rows.end(), entries[7]->address) - rows.begin();
        // Rows are one line high and start at the table's top, so the distance in lines is the
        // row's index.
        EXPECT_EQ(entries[7]->button->widget.y - table_->widget.y, row);
    }
}

} // namespace
