// Tables from their presets: chairs, plates, seating and standing up, the
// plate states, the rug, and the object manager's choice of a table.
#include "tests/game/world/ObjectTestSupport.h"

#include "game/service/B2Person.h"
#include "game/service/Table.h"
#include "game/world/B2TaskManager.h"
#include "tests/support/RowNames.h"

#include <string>

namespace {

using namespace ObjectTesting;

// The two chairs mirror each other about the table's middle, at x -24 and 24 with the same y of 8,
// so that expected values for the two sides differ by sign alone.
const char* const kTwoChairs = "<Vector id=\"chairs\">"
                               "<Chair id=\"LEFT\" chairx=\"-24\" chairy=\"8\"/>"
                               "<Chair id=\"RIGHT\" chairx=\"24\" chairy=\"8\"/>"
                               "</Vector>";

class TableTest : public ObjectFixture {
protected:
    // The base fixture is set up first, then the constants that the expected numbers rest on: a
    // plate lies 10 pixels across and -4 down from its chair. They have to be in place before a
    // table is made. A new task manager for each test keeps queued tasks of one test out of the
    // next.
    void SetUp() override
    {
        ObjectFixture::SetUp();
        SetConstant("TABLE_PLATE_OFFSET_X", "Integer", "10");
        SetConstant("TABLE_PLATE_OFFSET_Y", "Integer", "-4");
        SetConstant("ORDER_FADE_TIME", "Integer", "100");
        B2TaskManager::SetInstance(new B2TaskManager());
    }

    // A table of the class at the cell, from a preset holding the keys.
    Table* MakeTable(const std::string& file, const std::string& keys, const std::string& chairs = kTwoChairs,
        const std::string& type = "Table2", int32_t gridx = 10, int32_t gridy = 10)
    {
        // The keys land inside the start tag and the ">" closes it, so keys must be attribute text
        // and chairs must be child elements. An empty chairs string gives a table without chairs.
        WritePreset(file, type, "image=\"TABLE\" " + keys + ">" + chairs);
        B2Object* object
            = Create(Element(file, { { "gridx", std::to_string(gridx) }, { "gridy", std::to_string(gridy) } }));
        // Null comes back both when nothing was created and when the object is of another class,
        // so the tests assert on the result and print the log.
        return dynamic_cast<Table*>(object);
    }

    // The seat offsets 5 and 10 differ, so a mix-up of x and y would show. The smart pointer keeps
    // the person alive after the table has let go of it.
    static Qor2::SmartPtr<B2Person> Person()
    {
        Qor2::SmartPtr<B2Person> person(new B2Person("PERSON"));
        person->SetButtX(5.0f);
        person->SetButtY(10.0f);
        return person;
    }
};

TEST_F(TableTest, ALeftChairMirrorsPlateSeatAndWalkCellOfAnyOtherName)
{
    // The preset's own offset of 2 is added to the constant 10, which makes 12 pixels between
    // chair and plate.
    Table* table = MakeTable("table2.xml", "special_plate_offset_x=\"2\"");
    ASSERT_NE(table, nullptr) << m_Log;
    EXPECT_EQ(table->GetType(), "Table2");
    ASSERT_EQ(table->GetNumChairs(), 2);
    EXPECT_EQ(g_ObjectManager->GetMaxTableSize(), 2);
    EXPECT_EQ(table->GetBlingSprite(), table->GetTableTop());

    // The plate lies toward the table: (10 + 2) from the chair, the same way up.
    EXPECT_FLOAT_EQ(table->GetPlate(0)->GetX(), -24.0f + 12.0f);
    // On the right-hand chair the offset is subtracted: 24 - 12 = 12, against -24 + 12 = -12 on
    // the left. The y offset is not mirrored and gives 8 - 4 = 4 here.
    EXPECT_FLOAT_EQ(table->GetPlate(1)->GetX(), 24.0f - 12.0f);
    EXPECT_FLOAT_EQ(table->GetPlate(1)->GetY(), 8.0f - 4.0f);
    EXPECT_FALSE(table->GetPlate(0)->IsVisible());
    EXPECT_EQ(table->GetPlate(0)->GetParent(), table->GetTableTop());

    // The table stands on its cell: x 160 + 32, y 160 + 32 - 16; a chair's
    // cell is 16 pixels beside it on its own side and 32 above.
    EXPECT_EQ(table->GetChairNode(0), g_Grid->GetNodeAt(192.0f - 24.0f - 16.0f, 176.0f + 8.0f - 32.0f));
    // The sum is x 232, y 152. With cells of 16 pixels that is column 14, row 9, while the left
    // chair's point, 152 and 152, lies in column 9, row 9.
    EXPECT_EQ(table->GetChairNode(1), g_Grid->GetNodeAt(192.0f + 24.0f + 16.0f, 176.0f + 8.0f - 32.0f));
    EXPECT_EQ(table->GetFirstChairNode(), table->GetChairNode(0));

    const Qor2::SmartPtr<B2Person> left = Person();
    const Qor2::SmartPtr<B2Person> right = Person();
    // Chair 1 is taken before chair 0 on purpose: the sibling order checked further down must then
    // come from the chairs and not from the order of the calls.
    table->SitDown(right.Get(), 1);
    table->SitDown(left.Get(), 0);
    // The seat offset is mirrored like the plate: -24 + 5 = -19 on the left, 24 - 5 = 19 on the
    // right. The y offset is subtracted on either side, 8 - 10 = -2.
    EXPECT_FLOAT_EQ(left->GetX(), -24.0f + 5.0f);
    EXPECT_FLOAT_EQ(right->GetX(), 24.0f - 5.0f);
    EXPECT_FLOAT_EQ(left->GetY(), 8.0f - 10.0f);
    EXPECT_EQ(left->GetDirection(), DIRECTION_RIGHT);
    EXPECT_EQ(right->GetDirection(), DIRECTION_LEFT);
    EXPECT_EQ(left->GetGridNode(), table->GetChairNode(0));
    // The link runs both ways: the person knows its table and chair index, and the table knows its
    // occupant. Sitting down and standing up must change both ends together.
    EXPECT_EQ(left->GetTable(), table);
    EXPECT_EQ(right->GetChairIndex(), 1);
    EXPECT_FALSE(left->IsShadow());
    // The higher chair is drawn on top, whatever the order they sat down in.
    EXPECT_EQ(table->GetPersonsNode()->GetFirstChild(), left.Get());
    EXPECT_EQ(left->GetNextSibling(), right.Get());
    // Legs hang over the chair, mirrored on the right-hand chair.
    const auto* legs = dynamic_cast<Qor2::Sprite*>(table->GetChair(1)->GetFirstChild());
    ASSERT_NE(legs, nullptr);
    EXPECT_TRUE((legs->GetFlipFlags() & Qor2::FLIP_HORIZONTAL) != 0);
    EXPECT_NE(table->GetChair(0)->GetFirstChild(), nullptr);

    // Standing up takes back what sitting down set: the table link, the direction, the hidden
    // shadow and the legs hung on the chair. The other chair must keep its occupant.
    table->StandUp(left.Get());
    EXPECT_EQ(left->GetTable(), nullptr);
    EXPECT_EQ(left->GetDirection(), DIRECTION_NONE);
    EXPECT_TRUE(left->IsShadow());
    EXPECT_EQ(table->GetOccupant(0), nullptr);
    EXPECT_EQ(table->GetChair(0)->GetFirstChild(), nullptr);
    EXPECT_EQ(table->GetOccupant(1), right.Get());
}

TEST_F(TableTest, PlatesShowOnlyOnOccupiedChairsAndKeepTheirStateOnceTheGroupStoodUp)
{
    Table* table = MakeTable("table2.xml", "");
    ASSERT_NE(table, nullptr) << m_Log;
    const Qor2::SmartPtr<B2Person> person = Person();
    // Chair 1 alone is taken, so plate 0 shows what happens to a plate without a guest.
    table->SitDown(person.Get(), 1);

    table->SetPlateState(TABLE_PLATES_FULL);
    EXPECT_FALSE(table->GetPlate(0)->IsVisible());
    EXPECT_TRUE(table->GetPlate(1)->IsVisible());
    // Frame 0 of the plate stands for a full one and frame 1 for an empty one. The sign is hidden
    // through its alpha, not through its visible flag.
    EXPECT_EQ(table->GetPlate(1)->GetCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(table->GetEmptyPlatesSign()->GetAlpha(), 0.0f);

    table->SetPlateState(TABLE_PLATES_EMPTY);
    EXPECT_TRUE(table->HasEmptyPlates());
    EXPECT_EQ(table->GetPlate(1)->GetCurrentFrame(), 1);
    EXPECT_FLOAT_EQ(table->GetEmptyPlatesSign()->GetAlpha(), 1.0f);

    // While the sign fades the plate is already back on frame 0. No time passes in this test, so
    // the fade is seen by the modifier on the sign and not by its alpha.
    table->SetPlateState(TABLE_PLATES_SIGN_FADING);
    EXPECT_EQ(table->GetPlate(1)->GetCurrentFrame(), 0);
    EXPECT_FALSE(table->GetEmptyPlatesSign()->GetModifiers().empty()) << "the sign fades out";

    // After the group has gone, the sign shows but the plates stay as they were.
    table->StandAllUp();
    // The same state set the plate to frame 1 while the person sat there. With the chair free the
    // plate is passed over and stays on frame 0, but the sign goes back to full alpha in spite of
    // the fade begun before.
    table->SetPlateState(TABLE_PLATES_EMPTY);
    EXPECT_FLOAT_EQ(table->GetEmptyPlatesSign()->GetAlpha(), 1.0f);
    EXPECT_TRUE(table->GetPlate(1)->IsVisible());
    EXPECT_EQ(table->GetPlate(1)->GetCurrentFrame(), 0);

    // Clearing the state hides plates on free chairs as well, unlike the states above, so no plate
    // is left lying after the group has gone.
    table->SetPlateState(TABLE_PLATES_NONE);
    EXPECT_FALSE(table->GetPlate(1)->IsVisible());
}

TEST_F(TableTest, ChairsBeyondSixteenAndMissingPlacesAreLoggedAndBadIndicesDoNothing)
{
    // The first chair has no chairy, and the loop adds 16 more, which makes 17: one beyond the
    // limit.
    std::string chairs = "<Vector id=\"chairs\"><Chair id=\"NOPLACE\" chairx=\"4\"/>";
    for (int i = 1; i < 17; ++i)
        chairs += "<Chair id=\"C" + std::to_string(i) + "\" chairx=\"0\" chairy=\"0\"/>";
    chairs += "</Vector>";
    Table* table = MakeTable("crowded.xml", "", chairs);
    ASSERT_NE(table, nullptr) << m_Log;
    EXPECT_EQ(table->GetNumChairs(), Table::kMaxChairs);
    EXPECT_TRUE(LogContains("at most 16 chairs"));
    EXPECT_TRUE(LogContains("\"chairy\""));
    // A missing coordinate is logged and read as 0. The chair itself is kept, so the indices of
    // the chairs after it do not shift.
    EXPECT_FLOAT_EQ(table->GetChair(0)->GetY(), 0.0f);

    const Qor2::SmartPtr<B2Person> person = Person();
    // The valid indices run from 0 to 15, so -1 and 16 are the nearest ones outside on either
    // side.
    for (int32_t chair : { -1, 16 }) {
        table->SitDown(person.Get(), chair);
        table->UpdateLegs(person.Get(), chair);
        EXPECT_EQ(table->GetChairNode(chair), nullptr);
    }
    EXPECT_EQ(person->GetTable(), nullptr);
    // Nobody sits here: standing up changes nothing.
    table->StandUp(person.Get());
    EXPECT_EQ(person->GetDirection(), DIRECTION_NONE);
}

TEST_F(TableTest, SittingDownIsQueuedOnlyAtATableWithChairs)
{
    // The bare table stands on a cell of its own, 20, 20, away from the default 10, 10 of the
    // second one.
    Table* bare = MakeTable("bare.xml", "", "", "Table1", 20, 20);
    Table* table = MakeTable("table2.xml", "");
    ASSERT_NE(bare, nullptr) << m_Log;
    ASSERT_NE(table, nullptr) << m_Log;
    EXPECT_EQ(bare->GetNumChairs(), 0);
    const Qor2::SmartPtr<B2Person> person = Person();
    // Neither call may leave a task behind: the first table has no chair at all, and on the second
    // one index 2 is just past the chairs 0 and 1.
    person->QSit(bare);
    person->QSitAt(table, 2);
    EXPECT_FALSE(person->HasTasksToDo());
    person->QSit(table);
    EXPECT_TRUE(person->HasTasksToDo());
}

TEST_F(TableTest, AQueuedStandFreesTheChairAndIsCancelledForAStandingPerson)
{
    Table* table = MakeTable("table2.xml", "");
    ASSERT_NE(table, nullptr) << m_Log;
    const Qor2::SmartPtr<B2Person> person = Person();
    table->SitDown(person.Get(), 1);
    ASSERT_TRUE(person->IsSitting());
    // Both stands are queued while the person still sits, so whether the second is needed can be
    // told only when its turn comes. By then the first has freed the chair, and the second is
    // cancelled instead of blocking the queue.
    person->QStand();
    person->QStand();
    for (int32_t frame = 0; frame < 3; ++frame)
        person->RunTaskQueue(16);
    EXPECT_FALSE(person->IsSitting());
    EXPECT_EQ(table->GetOccupant(1), nullptr);
    EXPECT_FALSE(person->HasTasksToDo()) << "the second stand found it standing";
    EXPECT_TRUE(person->IsIdle());
}

// One preset and what it should give. The two results are kept apart since they can differ: hasRug
// is the table's own answer, laid tells whether a node was really put on the rug layer.
struct RugCase {
    const char* name;
    const char* keys;
    const char* chairs;
    bool hasRug;
    bool laid;
};

class TableRug : public TableTest, public ::testing::WithParamInterface<RugCase> { };

TEST_P(TableRug, LiesUnderTablesOfTwoChairsOrMoreUnlessSwitchedOff)
{
    const RugCase& row = GetParam();
    // The table is loaded through LoadPresets and not through MakeTable, because that call takes
    // the node under which rugs are laid.
    WritePreset("t.xml", "Table2", std::string("image=\"TABLE\" ") + row.keys + ">" + row.chairs);
    Qor2::SmartPtr<Qor2::GameNode> rugs(new Qor2::GameNode());
    g_ObjectManager->LoadPresets(
        *Layout({ Element("t.xml", { { "gridx", "10" }, { "gridy", "10" } }) }), objectLayer.Get(), rugs.Get());
    ASSERT_EQ(g_ObjectManager->GetTables().size(), 1u) << m_Log;
    EXPECT_EQ(g_ObjectManager->GetTable(0)->HasRug(), row.hasRug);
    EXPECT_EQ(rugs->GetFirstChild() != nullptr, row.laid);
}

// A rug is the default, and it is switched off by the text "false" or by an empty text; "no"
// counts as any other text and leaves it on. With one chair HasRug still answers true although
// nothing is laid.
INSTANTIATE_TEST_SUITE_P(Table, TableRug,
    ::testing::Values(RugCase { "KeyAbsent", "", kTwoChairs, true, true },
        RugCase { "AnyOtherText", "has_rug=\"no\"", kTwoChairs, true, true },
        RugCase { "EmptyText", "has_rug=\"\"", kTwoChairs, false, false },
        RugCase { "False", "has_rug=\"false\"", kTwoChairs, false, false },
        RugCase { "OneChair", "", "<Vector id=\"chairs\"><Chair id=\"LEFT\" chairx=\"0\" chairy=\"0\"/></Vector>", true,
            false }),
    TestSupport::RowsNamedBy(&RugCase::name));

TEST_F(TableTest, AFreeTableIsTheFirstKindAnyTablePasses)
{
    // With no tables the search and the random choice give null, so callers have to check the
    // result.
    EXPECT_EQ(g_ObjectManager->FindFreeTable(2, false), nullptr);
    EXPECT_EQ(g_ObjectManager->GetRandomTable(), nullptr);

    Table* two = MakeTable("two.xml", "");
    ASSERT_NE(two, nullptr) << m_Log;
    // Empty plates make a free table unclean: it is refused when a clean one is demanded and found
    // when it is not.
    two->SetPlateState(TABLE_PLATES_EMPTY);
    EXPECT_EQ(g_ObjectManager->FindFreeTable(2, true), nullptr);
    EXPECT_EQ(g_ObjectManager->FindFreeTable(2, false), two);

    const std::string four
        = "<Vector id=\"chairs\">"
          "<Chair id=\"LEFT\" chairx=\"-24\" chairy=\"0\"/><Chair id=\"RIGHT\" chairx=\"24\" chairy=\"0\"/>"
          "<Chair id=\"LEFT2\" chairx=\"-24\" chairy=\"8\"/><Chair id=\"RIGHT2\" chairx=\"24\" chairy=\"8\"/>"
          "</Vector>";
    Table* big = MakeTable("four.xml", "", four, "Table4", 20, 20);
    ASSERT_NE(big, nullptr) << m_Log;
    // The clean table wins even where empty plates are allowed and the smaller table would be big
    // enough for two.
    for (bool cleanOnly : { true, false })
        EXPECT_EQ(g_ObjectManager->FindFreeTable(2, cleanOnly), big);

    // Taken tables: a free one with empty plates, then any big enough, then any.
    big->SetReserved(true);
    EXPECT_EQ(g_ObjectManager->FindFreeTable(2, false), two);
    two->SetReserved(true);
    // Both tables are taken now. For a group of three the choice falls on the one with enough
    // chairs.
    EXPECT_EQ(g_ObjectManager->FindFreeTable(3, false), big);
    // A demand for a clean table does not fall back on taken ones, so this gives null where the
    // call above found a table.
    EXPECT_EQ(g_ObjectManager->FindFreeTable(3, true), nullptr);
    // No table has five chairs, yet one is returned. A result other than null therefore proves
    // neither that the table is free nor that it is big enough.
    EXPECT_NE(g_ObjectManager->FindFreeTable(5, false), nullptr);
    EXPECT_EQ(g_ObjectManager->GetTable(2), nullptr);
    EXPECT_EQ(g_ObjectManager->GetTable(-1), nullptr);
    // The two tables hold the indices 0 and 1, and the sum is right whichever of them comes first.
    EXPECT_EQ(big->GetIndex() + two->GetIndex(), 1);
}

} // namespace
