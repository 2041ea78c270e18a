// Restaurant objects from presets: their cells, their places, the object
// manager's filing and lookups, and the sparkle of new things.
#include "tests/game/world/ObjectTestSupport.h"

#include "engine/scene/ModifierFrame.h"
#include "game/service/Counter.h"
#include "game/service/Decoration.h"
#include "game/script/ScriptManager.h"
#include "game/world/B2ObjectDesc.h"
#include "tests/game/world/QueueTestSupport.h"

#include <cmath>

namespace {

using namespace ObjectTesting;

// The tests share one route: WritePreset puts a file into the presets folder, Element makes the
// layout entry that names it and gives its cell, and Create or LoadPresets builds the object under
// objectLayer and files it with g_ObjectManager.
class ObjectManagerTest : public ObjectFixture { };

TEST_F(ObjectManagerTest, APresetCounterMarksItsCellsAndStandsOnItsCell)
{
    // Offsets count from the object's own cell, and a coordinate left out is 0. Cells in
    // usenodevec3 become worker cells, those in usenodevec2 blocked ones. At (3, 4) the worker
    // offset (0, 1) gives (3, 5).
    WritePreset("counter.xml", "Counter",
        "image=\"COUNTER\" objectid=\"COUNTER\" anchor_bot_y=\"8\">"
        "<Vector id=\"usenodevec3\"><Cell relgridx=\"0\" relgridy=\"1\"/></Vector>"
        "<Vector id=\"usenodevec2\"><Cell relgridx=\"-1\"/><Cell relgridx=\"1\"/><Cell relgridx=\"-9\"/>"
        "<Cell relgridx=\"2147483647\"/><Cell relgridy=\"2147483647\"/></Vector>");
    B2Object* object = Create(Element("counter.xml", { { "gridx", "3" }, { "gridy", "4" } }));
    ASSERT_NE(object, nullptr) << m_Log;
    auto* counter = dynamic_cast<Counter*>(object);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(g_ObjectManager->GetCounter(), counter);
    EXPECT_EQ(object->GetParent(), objectLayer.Get());
    EXPECT_FALSE(object->IsAcceptingTasks());

    GridNode* below = g_Grid->GetNode(3, 5);
    EXPECT_EQ(object->GetOccupiedCells(GRIDNODE_WORKER), std::vector<GridNode*> { below });
    EXPECT_EQ(below->GetGridNodeType(), GRIDNODE_WORKER);
    EXPECT_EQ(object->GetWorkNode(), below);
    // The counter's worker cell also becomes the grid's counter node, so the two have to agree.
    EXPECT_EQ(g_Grid->GetCounterNode(), below);
    // The cell left of the grid's edge is skipped, as are those offset past
    // any grid (without overflowing the sum).
    EXPECT_EQ(object->GetOccupiedCells(GRIDNODE_BLOCKED),
        (std::vector<GridNode*> { g_Grid->GetNode(2, 4), g_Grid->GetNode(4, 4) }));
    EXPECT_TRUE(g_Grid->GetNode(2, 4)->IsBlocked());
    EXPECT_EQ(object->GetEntertainNode(), nullptr);

    // The picture's bottom stands 8 pixels below the anchor, on its cell.
    EXPECT_FLOAT_EQ(object->GetX(), 16.0f * 3 + 390.0f / 2);
    // That is 64 + 40 - 8 = 96, the 8 coming from anchor_bot_y in the preset.
    EXPECT_FLOAT_EQ(object->GetY(), 16.0f * 4 + 40.0f - 8.0f);

    // The cells are free again once the object lets go of them.
    std::vector<GridNode*> path;
    // The search is run only to leave a distance on the worker cell. Without it the checks after
    // the clearing would pass even if ClearOccupiedCells left search marks behind.
    g_Grid->FindPath(g_Grid->GetNode(3, 8), below, path);
    ASSERT_LT(below->GetDistance(), kUnreachedDistance);
    object->ClearOccupiedCells();
    // Clearing must undo the cell type and the search marks alike, for worker and blocked cells.
    for (GridNode* cell : { below, g_Grid->GetNode(2, 4), g_Grid->GetNode(4, 4) }) {
        EXPECT_EQ(cell->GetGridNodeType(), GRIDNODE_DEFAULT);
        EXPECT_EQ(cell->GetDistance(), kUnreachedDistance);
        EXPECT_EQ(cell->GetParentIndex(), -1);
    }
    EXPECT_EQ(object->GetWorkNode(), nullptr);
    EXPECT_TRUE(object->GetBaseName().empty());
}

TEST_F(ObjectManagerTest, GridElementsStandOnTheCentreOfTheirCellRaisedByItsHeight)
{
    // This object never gets a parent, so the smart pointer is its only owner here.
    Qor2::SmartPtr<B2Object> object(new B2Object());
    // Without a cell there is nowhere to move to, and the object must stay where it is.
    object->MoveToNode();
    EXPECT_FLOAT_EQ(object->GetX(), 0.0f);
    object->SetPosition(g_Grid->GetNode(3, 4));
    // Cells are 16 pixels wide and high, so the centre of (3, 4) is 48 + 8 = 56 across and 64 + 8
    // = 72 down.
    EXPECT_FLOAT_EQ(object->GetX(), 56.0f);
    EXPECT_FLOAT_EQ(object->GetY(), 72.0f);
    g_Grid->GetNode(3, 4)->SetGridZ(1);
    object->MoveToNode();
    // One step of height lifts the object by 12 pixels, 72 - 12 = 60. MoveToNode is called again
    // to take up the cell's new height.
    EXPECT_FLOAT_EQ(object->GetY(), 60.0f);

    auto element = Element("none.xml", { { "gridx", "60" }, { "gridy", "4" } });
    // Column 60 lies off the grid. The object then has no cell at all and does not keep (3, 4)
    // from before.
    object->ReadGridProperties(*element);
    EXPECT_EQ(object->GetGridNode(), nullptr);
}

TEST_F(ObjectManagerTest, NestedPresetsHangUnderTheirObjectFromItsAnchor)
{
    WritePreset("plant.xml", "Decoration", "image=\"DECO\">");
    WritePreset("flower.xml", "Decoration", "image=\"PLAIN\">");
    auto plantElement = Element("plant.xml", { { "gridx", "10" }, { "gridy", "10" } });
    // The nested preset is listed in the layout entry, not in the plant's preset file, so another
    // entry could use the same plant without a flower.
    plantElement->AddVector("presets")->Add(Element("flower.xml", { { "x", "0" }, { "y", "-20" } }));
    g_ObjectManager->LoadPresets(*Layout({ plantElement }), objectLayer.Get(), nullptr);

    B2Object* plant = g_ObjectManager->GetObject("DECO");
    B2Object* flower = g_ObjectManager->GetObject("PLAIN");
    ASSERT_NE(plant, nullptr);
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->GetParent(), plant);
    // The entry's x and y count from the parent's anchor, so the anchor is taken off them: 0 and
    // -20 here. Its fraction is cut off first, so an anchor of 19.5 would count as 19.
    EXPECT_FLOAT_EQ(flower->GetX(), -std::trunc(plant->GetAnchorX()));
    EXPECT_FLOAT_EQ(flower->GetY(), -20.0f - std::trunc(plant->GetAnchorY()));
    // Sorted by y: the flower stands higher up.
    ASSERT_EQ(g_ObjectManager->GetObjects().size(), 2u);
    EXPECT_EQ(g_ObjectManager->GetObjects()[0].Get(), flower);
}

TEST_F(ObjectManagerTest, LookupsByIdOrPictureNameAndNeverByAnEmptyName)
{
    // Without an objectid the picture name is the only key this object can be found by.
    WritePreset("plain.xml", "Decoration", "image=\"PLAIN\">");
    WritePreset("deco.xml", "Decoration", "image=\"DECO\" objectid=\"TALL_DECO\">");
    Create(Element("plain.xml", { { "gridx", "1" }, { "gridy", "1" } }));
    B2Object* deco = Create(Element("deco.xml", { { "gridx", "2" }, { "gridy", "1" } }));
    EXPECT_EQ(g_ObjectManager->GetObject(""), nullptr);
    EXPECT_EQ(g_ObjectManager->GetObject("TALL_DECO"), deco);
    // An objectid does not replace the picture name: the same object answers to both.
    EXPECT_EQ(g_ObjectManager->GetObject("DECO"), deco);
    EXPECT_NE(g_ObjectManager->GetObject("PLAIN"), nullptr);
    EXPECT_EQ(g_ObjectManager->GetObject("NOTHING"), nullptr);
}

// The factory's objects take no work of the scheduler; an object the day's
// script builds in "createObject" keeps taking its own.
TEST_F(ObjectManagerTest, OnlyTheFactorysObjectsStopTakingTasks)
{
    // createObject returns nothing for any id but SHELF, which leaves those objects to the
    // factory. The Lua class has to call B2Object.__init itself, or the C++ part of the object
    // would not be constructed.
    TestSupport::WriteTextFile(m_Folder + "/objects.lua",
        "class 'Shelf' (B2Object)\n"
        "function Shelf:__init() B2Object.__init(self) end\n"
        "function createObject(desc) if desc:getObjectId() == 'SHELF' then return Shelf() end end\n");
    // The script must have run before the first Create, as its createObject function is asked
    // while an object is being built.
    ScriptManager::SetInstance(new ScriptManager());
    g_ScriptManager->RunScriptFile("objects.lua");
    WritePreset("shelf.xml", "Decoration", "image=\"PLAIN\" objectid=\"SHELF\">");
    WritePreset("plain.xml", "Decoration", "image=\"PLAIN\">");
    B2Object* scripted = Create(Element("shelf.xml", { { "gridx", "1" }, { "gridy", "1" } }));
    B2Object* built = Create(Element("plain.xml", { { "gridx", "2" }, { "gridy", "1" } }));
    ASSERT_NE(scripted, nullptr) << m_Log;
    ASSERT_NE(built, nullptr);
    // The preset names the Decoration kind, yet the object is none: the script's answer goes
    // before the factory's.
    EXPECT_EQ(dynamic_cast<Decoration*>(scripted), nullptr) << "the script's own object";
    EXPECT_TRUE(scripted->IsAcceptingTasks());
    EXPECT_FALSE(built->IsAcceptingTasks());
}

TEST_F(ObjectManagerTest, ASecondCounterTakesThePlaceOfTheFirst)
{
    WritePreset("counter.xml", "Counter", "image=\"COUNTER\">");
    // The first counter is held so that its address cannot be given to the second, which would
    // make the last comparison meaningless.
    Qor2::SmartPtr<B2Object> first(Create(Element("counter.xml", { { "gridx", "5" }, { "gridy", "5" } })));
    B2Object* second = Create(Element("counter.xml", { { "gridx", "5" }, { "gridy", "9" } }));
    EXPECT_EQ(g_ObjectManager->GetCounter(), second);
    EXPECT_NE(first.Get(), second);
}

TEST_F(ObjectManagerTest, RefusesPresetFilesOutsideThePresetsAndReportsBrokenOnes)
{
    WritePreset("nobody.xml", "Nothing", "image=\"DECO\">");
    TestSupport::WriteTextFile(m_Folder + "/presets/empty.xml", "<root/>");
    // The text breaks off inside an attribute, so the file exists but cannot be parsed.
    TestSupport::WriteTextFile(m_Folder + "/presets/cut.xml", "<root><Decoration id=\"b2object\" ima");
    // The first three are turned down by their names alone; the other three get as far as the file
    // and fail there. All six must give a null object.
    for (const char* file :
        { "../resources.xml", "/etc/passwd", "sub/../../x.xml", "empty.xml", "missing.xml", "cut.xml" })
        EXPECT_EQ(Create(Element(file, { { "gridx", "1" }, { "gridy", "1" } })), nullptr) << file;
    EXPECT_TRUE(LogContains("refused the preset file name \"../resources.xml\"")) << m_Log;
    EXPECT_TRUE(LogContains("refused the preset file name \"/etc/passwd\""));
    EXPECT_TRUE(LogContains("refused the preset file name \"sub/../../x.xml\""));
    EXPECT_TRUE(LogContains("presets/empty.xml has no \"b2object\" node"));
    EXPECT_TRUE(LogContains("presets/missing.xml is missing")) << m_Log;
    EXPECT_TRUE(LogContains("presets/cut.xml cannot be read")) << m_Log;
    // A missing file is reported once, as missing, and not a second time for lacking its node.
    EXPECT_FALSE(LogContains("missing.xml has no")) << m_Log;
    // Two dots inside a name are ordinary characters; the names refused above have them as a whole
    // path part or start at the root.
    EXPECT_EQ(PresetFilePath("a..b.xml"), "presets/a..b.xml");
    EXPECT_TRUE(g_ObjectManager->GetObjects().empty());
}

TEST_F(ObjectManagerTest, AnObjectWithoutPictureNameKeepsAnEmptyNameAndSaysSo)
{
    // The body only closes the tag, so the preset has no attributes. A missing picture name is
    // logged but does not stop the object from being made.
    WritePreset("blank.xml", "Decoration", ">");
    B2Object* object = Create(Element("blank.xml", { { "gridx", "1" }, { "gridy", "1" } }));
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetBaseName().empty());
    EXPECT_TRUE(LogContains("without \"image\"")) << m_Log;
}

TEST_F(ObjectManagerTest, TheObjectDescriptionsGiveAFrameAnimation)
{
    WritePreset("anim.xml", "Decoration", "image=\"ANIM\" objectid=\"SPINNER\">");
    auto descriptions = boost::make_shared<Qor2::PropertyNode>("object_descriptions", "Node");
    // The descriptions are looked up by the objectid, so the node's name must equal the preset's
    // SPINNER.
    const auto spinner = descriptions->AddNode("SPINNER", "Node");
    spinner->AddValue(new Qor2::PropertyValue("frame_time", "70", true));
    spinner->AddValue(new Qor2::PropertyValue("frame_switch", "true", true));
    // Stored before the object is made, since the animation is already there when Create returns.
    application->GetBasicProperties()->Store(descriptions);
    B2Object* object = Create(Element("anim.xml", { { "gridx", "1" }, { "gridy", "1" } }));
    ASSERT_NE(object, nullptr);
    ASSERT_FALSE(object->GetModifiers().empty());
    auto* frames = dynamic_cast<Qor2::ModifierFrame*>(object->GetModifiers().back().Get());
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->GetFrameTime(), 70);
    // The frame_switch value turns up as ping-pong, so the frames run forwards and then back.
    EXPECT_TRUE(frames->IsPingPong());
}

// Whether a decoration stands, is listed, sparkles as new and is then
// revealed, by its kind and the state of the upgrade that lists it.
struct DecorationCase {
    const char* name;
    bool unlockable;
    int upgrade; // 0: not bought, 1: bought and new, 2: bought and seen
    // Placed means standing in the layer and blocking its cell; a decoration that is not placed
    // must leave neither trace.
    bool placed;
    // Filed means listed in GetDecorations, which takes bought ones only. A plain decoration that
    // was not bought is therefore placed but not filed.
    bool filed;
    bool sparkles;
};

class DecorationFilingTest : public ObjectFixture, public ::testing::WithParamInterface<DecorationCase> { };

TEST_P(DecorationFilingTest, PlacesFilesAndSparklesByTheUpgrade)
{
    const DecorationCase& c = GetParam();
    // A row with upgrade 0 buys nothing. The purchase comes before NewDay, so the new day begins
    // with it.
    if (c.upgrade > 0)
        Buy(0, c.upgrade == 2);
    NewDay();
    WritePreset("unlock.xml", "Decoration",
        "image=\"DECO_UNLOCK\"><Vector id=\"usenodevec2\"><Cell relgridx=\"0\" relgridy=\"0\"/></Vector>");
    g_ObjectManager->LoadPresets(
        *Layout({ Element(
            "unlock.xml", { { "gridx", "7" }, { "gridy", "7" }, { "unlockable", c.unlockable ? "true" : "false" } }) }),
        objectLayer.Get(), nullptr);

    B2Object* object = g_ObjectManager->GetObject("DECO_UNLOCK");
    EXPECT_EQ(object != nullptr, c.placed);
    EXPECT_EQ(objectLayer->GetFirstChild() != nullptr, c.placed);
    // A rejected decoration leaves its cells as they were.
    EXPECT_EQ(g_Grid->GetNode(7, 7)->IsBlocked(), c.placed);
    EXPECT_EQ(g_ObjectManager->GetDecorations().size(), c.filed ? 1u : 0u);
    EXPECT_EQ(g_ObjectManager->GetBlingSprites().size(), c.sparkles ? 1u : 0u);
    EXPECT_EQ(g_ObjectManager->IsBlingSoundPending(), c.sparkles);
    // Whatever was new is revealed now.
    EXPECT_EQ(g_UpgradeManager->HasUpgrade("DECO_UNLOCK"), c.upgrade ? UPGRADE_BOUGHT : UPGRADE_NOT_BOUGHT);
}

// These are all six pairs of kind and upgrade state. The kind matters only while nothing is
// bought: from then on plain and unlockable rows expect the same.
INSTANTIATE_TEST_SUITE_P(Cases, DecorationFilingTest,
    ::testing::Values(DecorationCase { "PlainNotBought", false, 0, true, false, false },
        DecorationCase { "UnlockableNotBought", true, 0, false, false, false },
        DecorationCase { "PlainNew", false, 1, true, true, true },
        DecorationCase { "UnlockableNew", true, 1, true, true, true },
        DecorationCase { "PlainBought", false, 2, true, true, false },
        DecorationCase { "UnlockableBought", true, 2, true, true, false }),
    [](const ::testing::TestParamInfo<DecorationCase>& info) { return std::string(info.param.name); });

TEST_F(ObjectManagerTest, ABoughtDecorationSparklesWhilePlayingOnItsFirstDayOnly)
{
    // A short 100 ms lets a few updates run through the whole sparkle.
    SetConstant("OBJECTS_NEW_BLING_DURATION", "Integer", "100");
    Buy(0, false);
    WritePreset("unlock.xml", "Decoration", "image=\"DECO_UNLOCK\">");
    const auto layout
        = Layout({ Element("unlock.xml", { { "gridx", "7" }, { "gridy", "7" }, { "unlockable", "true" } }) });
    NewDay();
    g_ObjectManager->LoadPresets(*layout, objectLayer.Get(), nullptr);
    ASSERT_EQ(g_ObjectManager->GetBlingSprites().size(), 1u);

    // Nothing runs before play starts.
    g_ObjectManager->Update(40);
    // The 40 ms given before play starts are not counted, and the sound waits too.
    EXPECT_EQ(g_ObjectManager->GetBlingDuration(), 100);
    EXPECT_TRUE(g_ObjectManager->IsBlingSoundPending());
    scene->SetPlaying(true);
    g_ObjectManager->Update(40);
    EXPECT_FALSE(g_ObjectManager->IsBlingSoundPending());
    // The first update in play starts the sound and counts itself off: 100 - 40 = 60. The update
    // during the cut-scene then leaves the 60 as it is.
    EXPECT_EQ(g_ObjectManager->GetBlingDuration(), 60);
    scene->SetPlayingMovie(true);
    g_ObjectManager->Update(40);
    EXPECT_EQ(g_ObjectManager->GetBlingDuration(), 60);
    scene->SetPlayingMovie(false);
    // The last 60 ms bring the duration to 0, which removes the sprites.
    g_ObjectManager->Update(60);
    EXPECT_TRUE(g_ObjectManager->GetBlingSprites().empty());

    // The same layout is loaded again. The first day has already turned the upgrade from new to
    // bought, so the decoration stands but no longer sparkles.
    NewDay();
    g_ObjectManager->LoadPresets(*layout, objectLayer.Get(), nullptr);
    EXPECT_NE(g_ObjectManager->GetObject("DECO_UNLOCK"), nullptr);
    EXPECT_TRUE(g_ObjectManager->GetBlingSprites().empty());
}

TEST_F(ObjectManagerTest, CounterBagsSpreadOverTheCounterLessAMarginAtEachEnd)
{
    WritePreset("counter.xml", "Counter", "image=\"COUNTER\">");
    auto* counter = dynamic_cast<Counter*>(Create(Element("counter.xml", { { "gridx", "20" }, { "gridy", "9" } })));
    ASSERT_NE(counter, nullptr);
    ASSERT_FLOAT_EQ(counter->GetWidth(), 390.0f);
    const auto bagXs = [&] {
        std::vector<float> xs;
        for (Qor2::GameNode* bag = counter->GetBagNode()->GetFirstChild(); bag; bag = bag->GetNextSibling())
            xs.push_back(bag->GetX());
        return xs;
    };
    QueueManager::SetInstance(new QueueManager());
    // Four queues of one cell each; the number of queues sets how the bags are spread.
    g_QueueManager->ReadLayout(*QueueTesting::QueueLayout({ { { 1, 1 } }, { { 2, 1 } }, { { 3, 1 } }, { { 4, 1 } } }));
    for (int32_t queue = 0; queue < 4; ++queue)
        counter->PlaceBag(queue);
    // The counter is 390 wide and keeps 45 free at each end, which leaves 300 from -150 to 150.
    // Four bags have three gaps, so each is 100.
    EXPECT_EQ(bagXs(), (std::vector<float> { -150.0f, -50.0f, 50.0f, 150.0f }));
    EXPECT_FLOAT_EQ(counter->GetBagNode()->GetFirstChild()->GetY(), -67.0f);
    auto* bag = dynamic_cast<Qor2::Sprite*>(counter->GetBagNode()->GetFirstChild());
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->GetResourceImage());

    // The bag does not vanish at once: it gets its sparkles as children and fades under the
    // counter, so the pointer taken before is still used below.
    counter->RemoveBags();
    int32_t sparkles = 0;
    for (Qor2::GameNode* child = bag->GetFirstChild(); child; child = child->GetNextSibling())
        ++sparkles;
    EXPECT_EQ(sparkles, 20);
    // Sixty frames of 16 ms are 960 ms, by which time the bag must have faded out completely.
    for (int32_t frame = 0; frame < 60; ++frame)
        Qor2::TaskTickUpdate::UpdateTree(counter, 16);
    EXPECT_FLOAT_EQ(bag->GetAlpha(), 0.0f);

    Qor2::SmartPtr<Counter> single(new Counter(nullptr));
    // This counter has no preset and so no picture; it borrows one to have the 390 pixels of width
    // the spread is worked out from.
    single->SetResourceImage(counter->GetResourceImage());
    // A fresh queue manager keeps the four earlier queues out of the count.
    QueueManager::SetInstance(new QueueManager());
    // One queue of two cells still counts as one queue. With a single bag there is no gap to
    // divide by, and it stands at the left margin, 45 - 195 = -150.
    g_QueueManager->ReadLayout(*QueueTesting::QueueLayout({ { { 1, 1 }, { 2, 1 } } }));
    single->PlaceBag(0);
    EXPECT_FLOAT_EQ(single->GetBagNode()->GetFirstChild()->GetX(), 45.0f - 390.0f / 2);

    GetCurrentPlayer()->SetCurrentRestaurantIndex(4);
    Qor2::SmartPtr<Counter> fourth(new Counter(nullptr));
    // The height of the bags depends on the current restaurant: -52 with index 4, against -67 for
    // the first counter.
    EXPECT_FLOAT_EQ(fourth->GetBagY(), -52.0f);
}

} // namespace
