#pragma once
#include "tests/game/service/CustomerTestSupport.h"

#include "engine/scene/TaskTickUpdate.h"
#include "game/service/Customer.h"
#include "game/service/Table.h"
#include "game/service/ObjectManager.h"

#include <functional>
#include <string>

namespace EntertainmentTesting {

// A running career day with an entry at (0, 10), an exit at (49, 10), the
// entertainer's home at (5, 5), a table for two at (20, 20) whose
// entertainer plays from (23, 23), and the constants of the entertainer,
// the jukebox and the mouse. Persons step a cell in 50 ms (customers in
// 100 ms).
class EntertainmentFixture : public CustomerTesting::CustomerFixture {
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        AddConstants(R"(<Integer id="PEOPLE_DEFAULT_WALK_SPEED" value="50"/>)"
                     R"(<Integer id="GROUP_WALKING_DELAY_PER_CUSTOMER_FACTOR" value="2"/>)"
                     R"(<Integer id="ENTERTAINER_ENTERTAIN_TIME" value="1000"/>)"
                     R"(<Integer id="JUKEBOX_PLAY_TIME" value="3000"/>)"
                     R"(<Float id="JUKEBOX_NOTES_START_Y_OFFSET" value="-120"/>)"
                     R"(<Float id="JUKEBOX_NOTES_LIFT_UP_DISTANCE" value="30"/>)"
                     R"(<Integer id="JUKEBOX_AMOUNT_OF_NOTES_PLAYED" value="4"/>)"
                     R"(<Integer id="JUKEBOX_AMOUNT_OF_DIFFERENT_NOTES" value="3"/>)"
                     R"(<Integer id="JUKEBOX_BLINK_AMOUNT" value="2"/>)"
                     R"(<Integer id="JUKEBOX_BLINK_TIME" value="100"/>)"
                     R"(<Integer id="JUKEBOX_DOWN_TIME" value="5000"/>)");
        TestSupport::WriteTextFile(folder + "/presets/table2.xml",
            R"(<root><Table2 id="b2object" image="TABLE2"><Vector id="chairs">)"
            R"(<Chair id="LEFT" chairx="-24" chairy="0"/><Chair id="RIGHT" chairx="24" chairy="0"/>)"
            R"(</Vector><Vector id="usenodevec7"><Cell relgridx="3" relgridy="3"/></Vector></Table2></root>)");
    }

    // The day, playing, with the presets of the layout elements (XML text).
    Level* StartEntertainmentDay(const std::string& presets = "", const std::string& dayElements = "")
    {
        Qor2::PropertyStore layout;
        EXPECT_TRUE(layout.ParseText(R"(<root><Level id="day_0"><Vector id="grid">)"
                                     R"(<Cell gridx="0" gridy="10" gridnodetype="10"/>)"
                                     R"(<Cell gridx="49" gridy="10" gridnodetype="11"/>)"
                                     R"(<Cell gridx="5" gridy="5" gridnodetype="8"/>)"
                                     R"(</Vector><Vector id="presets">)"
                                     R"(<Preset filename="table2.xml" gridx="20" gridy="20"/>)"
            + presets + R"(</Vector></Level></root>)"));
        GetCurrentPlayer()->m_MetaDifficulty = 1;
        Level* level = day.MakeLevel(layout.GetPropertyNode("day_0"));
        NewUpgradeManager();
        ReadDescriptions(*level, dayElements, PlainRestaurant());
        scene->SetPlaying(true);
        level->SetDayStarted();
        return level;
    }

    static Table* TheTable() { return g_ObjectManager->GetTables().front().Get(); }

    // A group of students walks to the table and sits down.
    CustomerGroup* SeatGroup(int32_t members)
    {
        CustomerGroup* group = Group("STUDENT", SPAWN_PLACE_TABLE, members, 0);
        EXPECT_TRUE(group->WalkToTable(false));
        RunUntil([group] { return group->GetState() == GROUP_STATE_THINKING_AT_TABLE; }, 20000);
        return group;
    }

    // Frames of 16 ms of the whole level.
    void Run(int32_t ms)
    {
        for (int32_t left = ms; left > 0; left -= 16)
            Qor2::TaskTickUpdate::UpdateTree(scene->GetLevel(), std::min(left, 16));
    }

    // Frames until the condition holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int32_t limitMs)
    {
        for (int32_t spent = 0; spent < limitMs; spent += 16) {
            if (done())
                return true;
            Qor2::TaskTickUpdate::UpdateTree(scene->GetLevel(), 16);
        }
        return done();
    }

    // A click that lands on the sprite's highlight: the sprite's click, then
    // the level's own step.
    static void ClickOn(B2Sprite& sprite)
    {
        sprite.HighlightClicked();
        ClickNowhere();
    }

    // A click on nothing: only the level's own step.
    static void ClickNowhere() { GetRunningLevel()->OnClick(-100.0f, -100.0f); }
};

} // namespace EntertainmentTesting
