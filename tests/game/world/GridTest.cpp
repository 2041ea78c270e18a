// The walk grid: cells, the layout's special cells and the path search.
#include "game/world/Grid.h"
#include "tests/game/world/GridReferenceSearch.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/RefCount.h"
#include "platform/Log.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using Cell = GridReference::Cell;
using Cells = std::vector<Cell>;

Cells ToCells(const std::vector<GridNode*>& path)
{
    Cells cells;
    for (const GridNode* node : path)
        cells.emplace_back(node->GetGridX(), node->GetGridY());
    return cells;
}

struct PathCase {
    const char* name;
    Cell from;
    Cell to;
    std::vector<std::pair<Cell, GridNodeType>> cells;
    Cells path; // empty: no path
    int32_t cost;
};

class GridPathTest : public ::testing::TestWithParam<PathCase> { };

TEST_P(GridPathTest, FindsTheWaveSearchsRoute)
{
    const PathCase& c = GetParam();
    Qor2::SmartPtr<Grid> grid(new Grid());
    for (const auto& [cell, type] : c.cells)
        grid->GetNode(cell.first, cell.second)->SetGridNodeType(type);
    GridNode* from = grid->GetNode(c.from.first, c.from.second);
    GridNode* to = grid->GetNode(c.to.first, c.to.second);

    std::vector<GridNode*> path;
    GridNode* first = grid->FindPath(from, to, path);

    EXPECT_EQ(ToCells(path), c.path);
    if (c.path.empty()) {
        EXPECT_EQ(first, nullptr);
        EXPECT_FALSE(grid->ExistsPath(from, to));
        return;
    }
    EXPECT_EQ(first, path.back());
    EXPECT_EQ(to->GetDistance(), c.cost);
    EXPECT_TRUE(grid->ExistsPath(from, to));
}

const Cells kStraightDown { { 5, 9 }, { 5, 8 }, { 5, 7 }, { 5, 6 } };

INSTANTIATE_TEST_SUITE_P(Cases, GridPathTest,
    ::testing::Values(
        // Entered moving down: going on down costs one a step.
        PathCase { "StraightDown", { 5, 5 }, { 5, 9 }, {}, kStraightDown, 4 },
        // The first step turns, so it costs two.
        PathCase {
            "StraightRowWithTheFirstTurn", { 5, 5 }, { 9, 5 }, {}, { { 9, 5 }, { 8, 5 }, { 7, 5 }, { 6, 5 } }, 5 },
        PathCase { "NeighbourHoldsTheTargetAlone", { 5, 5 }, { 6, 5 }, {}, { { 6, 5 } }, 2 },
        // Up-then-right and right-then-up both cost 4: up is looked at first.
        PathCase { "EqualCostTieTakesTheFirstReached", { 5, 5 }, { 6, 4 }, {}, { { 6, 4 }, { 5, 4 } }, 4 },
        // Fewer turns win over the same number of steps.
        PathCase { "FewestTurns", { 0, 0 }, { 2, 2 }, {}, { { 2, 2 }, { 1, 2 }, { 0, 2 }, { 0, 1 } }, 5 },
        // Both detours cost 9; right is looked at before left.
        PathCase { "InactiveCellForcesADetour", { 5, 5 }, { 5, 9 }, { { { 5, 7 }, GRIDNODE_INACTIVE } },
            { { 5, 9 }, { 6, 9 }, { 6, 8 }, { 6, 7 }, { 6, 6 }, { 5, 6 } }, 9 },
        PathCase { "BlockedTargetIsReached", { 5, 5 }, { 5, 9 }, { { { 5, 9 }, GRIDNODE_BLOCKED } }, kStraightDown, 4 },
        PathCase { "EnclosedTargetHasNoPath", { 5, 5 }, { 5, 9 },
            { { { 5, 8 }, GRIDNODE_BLOCKED }, { { 4, 9 }, GRIDNODE_INACTIVE }, { { 6, 9 }, GRIDNODE_BLOCKED },
                { { 5, 10 }, GRIDNODE_BLOCKED } },
            {}, 0 },
        PathCase { "FromIsToHasNoPath", { 5, 5 }, { 5, 5 }, {}, {}, 0 },
        // Every other kind is walkable, stairs included.
        PathCase { "OtherKindsAreWalkable", { 5, 5 }, { 5, 9 },
            { { { 5, 6 }, GRIDNODE_STAIRS }, { { 5, 7 }, GRIDNODE_QUEUE }, { { 5, 8 }, GRIDNODE_WORKER } },
            kStraightDown, 4 },
        // A walk may begin on a closed cell.
        PathCase { "StartOnAClosedCell", { 5, 5 }, { 5, 9 }, { { { 5, 5 }, GRIDNODE_BLOCKED } }, kStraightDown, 4 }),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// No wrap-around: from column 49 the way to column 0 runs along the row.
TEST(GridPathEdgeTest, TheRowEndLeadsNowhereButAlongTheGrid)
{
    Qor2::SmartPtr<Grid> grid(new Grid());
    std::vector<GridNode*> path;
    ASSERT_NE(grid->FindPath(grid->GetNode(49, 0), grid->GetNode(0, 1), path), nullptr);
    // Along row 1 back to column 0: 50 steps and one turn after the first step down.
    EXPECT_EQ(grid->GetNode(0, 1)->GetDistance(), 51);
    EXPECT_EQ(path.size(), 50u);
}

TEST(GridPathTest, MissingPathsLeaveThePathUntouched)
{
    Qor2::SmartPtr<Grid> grid(new Grid());
    GridNode* node = grid->GetNode(3, 3);
    std::vector<GridNode*> path { node };
    EXPECT_EQ(grid->FindPath(node, node, path), nullptr);
    EXPECT_EQ(grid->FindPath(nullptr, node, path), nullptr);
    EXPECT_EQ(grid->FindPath(node, nullptr, path), nullptr);
    EXPECT_EQ(path, std::vector<GridNode*> { node });

    // Nor does the last search's state stay readable.
    std::vector<GridNode*> walk;
    ASSERT_NE(grid->FindPath(grid->GetNode(0, 0), node, walk), nullptr);
    ASSERT_LT(node->GetDistance(), kUnreachedDistance);
    EXPECT_EQ(grid->FindPath(node, node, walk), nullptr);
    EXPECT_EQ(node->GetDistance(), kUnreachedDistance);
    EXPECT_EQ(node->GetParentIndex(), -1);
}

TEST(GridPathTest, HeightCostsNothing)
{
    Qor2::SmartPtr<Grid> grid(new Grid());
    for (int32_t y = 6; y <= 8; ++y) {
        grid->GetNode(5, y)->SetGridNodeType(GRIDNODE_STAIRS);
        grid->GetNode(5, y)->SetGridZ(y - 5);
    }
    std::vector<GridNode*> path;
    grid->FindPath(grid->GetNode(5, 5), grid->GetNode(5, 9), path);
    EXPECT_EQ(ToCells(path), kStraightDown);
    EXPECT_EQ(grid->GetNode(5, 9)->GetDistance(), 4);
}

TEST(GridPathTest, TheStartCountsAsEnteredFromTheCellAbove)
{
    Qor2::SmartPtr<Grid> grid(new Grid());
    std::vector<GridNode*> path;
    grid->FindPath(grid->GetNode(7, 0), grid->GetNode(7, 3), path);
    EXPECT_EQ(grid->GetNode(7, 0)->GetDistance(), 0);
    // Above row 0 lies outside the grid; the index says so.
    EXPECT_EQ(grid->GetNode(7, 0)->GetParentIndex(), 7 - kGridColumns);
    EXPECT_EQ(grid->GetNode(7, 3)->GetParentIndex(), 2 * kGridColumns + 7);
}

// A short walk ends the search after a few waves: cells much further from
// the start than the target, in any direction, are never reached.
TEST(GridPathTest, TheSearchEndsOnceNoLaterWaveCanImproveTheTarget)
{
    Qor2::SmartPtr<Grid> grid(new Grid());
    std::vector<GridNode*> path;
    ASSERT_NE(grid->FindPath(grid->GetNode(5, 5), grid->GetNode(5, 9), path), nullptr);
    EXPECT_EQ(grid->GetNode(5, 9)->GetDistance(), 4);
    for (const Cell& far : { Cell { 49, 34 }, Cell { 5, 20 }, Cell { 20, 5 } })
        EXPECT_EQ(grid->GetNode(far.first, far.second)->GetDistance(), kUnreachedDistance)
            << far.first << ", " << far.second;
}

// Random rooms against the plain search: the same routes, the same costs,
// for every kind of obstacle mix; the search state of one search never
// leaks into the next.
TEST(GridPathTest, AgreesWithThePlainSearchOnRandomRooms)
{
    std::mt19937 random(1234);
    Qor2::SmartPtr<Grid> grid(new Grid());
    for (int32_t room = 0; room < 40; ++room) {
        const int32_t density = room % 4 * 12;
        std::array<bool, GridReference::kCells> closed {};
        grid->Reset();
        for (int32_t index = 0; index < GridReference::kCells; ++index) {
            closed[index] = static_cast<int32_t>(random() % 100) < density;
            if (closed[index])
                grid->GetNode(index % kGridColumns, index / kGridColumns)
                    ->SetGridNodeType(random() % 2 ? GRIDNODE_BLOCKED : GRIDNODE_INACTIVE);
        }
        for (int32_t query = 0; query < 25; ++query) {
            const Cell from(random() % kGridColumns, random() % kGridRows);
            const Cell to(random() % kGridColumns, random() % kGridRows);
            const GridReference::Result expected = GridReference::FindPath(closed, from, to);
            std::vector<GridNode*> path;
            GridNode* first
                = grid->FindPath(grid->GetNode(from.first, from.second), grid->GetNode(to.first, to.second), path);
            ASSERT_EQ(ToCells(path), expected.path) << "room " << room << " query " << query;
            EXPECT_EQ(first, path.empty() ? nullptr : path.back());
            if (first) {
                EXPECT_EQ(grid->GetNode(to.first, to.second)->GetDistance(), expected.targetDistance);
            }
        }
    }
}

// Each search reads what earlier ones left as unreached without clearing
// it, until the searches have used up the state's generations and it is set
// back, walls kept: routes, costs and unreached cells stay right across that.
TEST(GridPathTest, RoutesStayRightOnceTheSearchGenerationsAreUsedUp)
{
    Qor2::SmartPtr<Grid> grid(new Grid());
    std::array<bool, GridReference::kCells> closed {};
    for (int32_t row = 0; row < 30; ++row) {
        closed[row * kGridColumns + 10] = true;
        grid->GetNode(10, row)->SetGridNodeType(GRIDNODE_BLOCKED);
    }
    const Cell from(5, 5);
    const Cell to(15, 5);
    const GridReference::Result expected = GridReference::FindPath(closed, from, to);
    std::vector<GridNode*> path;
    // More short searches than a word has generations.
    for (int32_t search = 0; search <= 1 << 17; ++search) {
        path.clear();
        grid->FindPath(grid->GetNode(5, 5), grid->GetNode(5 + search % 2, 6), path);
        ASSERT_EQ(path.back(), grid->GetNode(5, 6)) << "search " << search;
        if (search % (1 << 15) != 0)
            continue;
        path.clear();
        grid->FindPath(grid->GetNode(from.first, from.second), grid->GetNode(to.first, to.second), path);
        ASSERT_EQ(ToCells(path), expected.path) << "search " << search;
        EXPECT_EQ(grid->GetNode(to.first, to.second)->GetDistance(), expected.targetDistance);
        // A cell on that route, never reached by the next short search.
        ASSERT_LT(grid->GetNode(15, 20)->GetDistance(), kUnreachedDistance);
        grid->FindPath(grid->GetNode(5, 5), grid->GetNode(5, 6), path);
        EXPECT_EQ(grid->GetNode(15, 20)->GetDistance(), kUnreachedDistance);
    }
}

// The search that sets the state back counts its waves from the start
// again, as the grid's very first search did: what that search marked on
// cells no search has reached since must not keep them out of the waves.
TEST(GridPathTest, TheSearchThatSetsTheStateBackFindsTheFirstSearchsRoute)
{
    const std::array<bool, GridReference::kCells> closed {};
    const Cell from(5, 5);
    const Cell to(15, 9);
    const GridReference::Result expected = GridReference::FindPath(closed, from, to);
    // Around as many searches as a word has generations, so that for one
    // of these counts the last search is the one that sets the state back.
    for (int32_t between = (1 << 17) - 6; between < 1 << 17; ++between) {
        Qor2::SmartPtr<Grid> grid(new Grid());
        std::vector<GridNode*> path;
        grid->FindPath(grid->GetNode(from.first, from.second), grid->GetNode(to.first, to.second), path);
        ASSERT_EQ(ToCells(path), expected.path);
        // Short searches in the far corner, which never come near that route.
        for (int32_t search = 0; search < between; ++search)
            grid->FindPath(grid->GetNode(48, 33), grid->GetNode(48, 34), path);
        path.clear();
        grid->FindPath(grid->GetNode(from.first, from.second), grid->GetNode(to.first, to.second), path);
        ASSERT_EQ(ToCells(path), expected.path) << between << " searches between";
    }
}

TEST(GridTest, LooksUpCellsByPlaceAndByScreenPoint)
{
    Qor2::SmartPtr<Grid> grid(new Grid());
    EXPECT_EQ(grid->GetNode(50, 0), nullptr);
    EXPECT_EQ(grid->GetNode(0, 35), nullptr);
    EXPECT_EQ(grid->GetNode(-1, 0), nullptr);
    ASSERT_NE(grid->GetNode(49, 34), nullptr);
    EXPECT_EQ(grid->GetNode(49, 34)->GetIndex(), kGridCellCount - 1);

    const struct {
        float x, y;
        Cell cell;
    } points[] { { -10.0f, 5.0f, { 0, 0 } }, { 799.9f, 559.9f, { 49, 34 } }, { 16.0f, 31.9f, { 1, 1 } } };
    for (const auto& point : points) {
        GridNode* node = grid->GetNodeAt(point.x, point.y);
        ASSERT_NE(node, nullptr) << point.x << ", " << point.y;
        EXPECT_EQ(Cell(node->GetGridX(), node->GetGridY()), point.cell);
    }
    EXPECT_EQ(grid->GetNodeAt(800.0f, 5.0f), nullptr);
    EXPECT_EQ(grid->GetNodeAt(-16.0f, 5.0f), nullptr);
}

TEST(GridTest, CellsKnowTheirScreenPlaces)
{
    Qor2::SmartPtr<Grid> grid(new Grid());
    GridNode* node = grid->GetNode(3, 4);
    node->SetGridZ(1);
    EXPECT_FLOAT_EQ(node->GetScreenStartX(), 48.0f);
    EXPECT_FLOAT_EQ(node->GetScreenStartY(), 64.0f);
    EXPECT_FLOAT_EQ(node->GetScreenStartYZ(), 52.0f);
    EXPECT_FLOAT_EQ(node->GetScreenCenterX(), 56.0f);
    EXPECT_FLOAT_EQ(node->GetScreenCenterY(), 72.0f);
    EXPECT_FLOAT_EQ(node->GetScreenCenterYZ(), 60.0f);
}

class GridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_PreviousSink = Qor2::Platform::SetLogSink([this](const std::string& text) { log += text; });
    }
    void TearDown() override { Qor2::Platform::SetLogSink(m_PreviousSink); }

    void AddCell(int32_t x, int32_t y, GridNodeType type, int32_t z = -1)
    {
        if (!m_Cells)
            m_Cells = m_Layout->AddVector("grid");
        auto element = m_Cells->AddNode("", "Node");
        element->AddValue(new Qor2::PropertyValue("gridx", x));
        element->AddValue(new Qor2::PropertyValue("gridy", y));
        element->AddValue(new Qor2::PropertyValue("gridnodetype", static_cast<int32_t>(type)));
        if (z >= 0)
            element->AddValue(new Qor2::PropertyValue("gridz", z));
    }

    static Cells Places(const std::vector<GridNode*>& nodes) { return ToCells(nodes); }

    boost::shared_ptr<Qor2::PropertyNode> m_Layout = boost::make_shared<Qor2::PropertyNode>("day_0", "Level");
    boost::shared_ptr<Qor2::PropertyVector> m_Cells;
    Qor2::SmartPtr<Grid> grid { new Grid() };
    std::string log;

private:
    Qor2::Platform::LogSink m_PreviousSink;
};

TEST_F(GridLayoutTest, FilesSpecialCellsInLayoutOrder)
{
    AddCell(0, 10, GRIDNODE_EXIT);
    AddCell(1, 10, GRIDNODE_ENTRYANDEXIT);
    AddCell(2, 10, GRIDNODE_ENTRY);
    AddCell(3, 10, GRIDNODE_CLEANER);
    AddCell(4, 10, GRIDNODE_ENTERTAINHOME);
    AddCell(5, 10, GRIDNODE_STAIRS, 2);
    AddCell(6, 10, GRIDNODE_BLOCKED);
    AddCell(3, 10, GRIDNODE_CLEANER);
    grid->Reset();
    grid->ReadLayout(*m_Layout);

    EXPECT_EQ(Places(grid->GetEntryNodes()), (Cells { { 1, 10 }, { 2, 10 } }));
    EXPECT_EQ(Places(grid->GetExitNodes()), (Cells { { 0, 10 }, { 1, 10 } }));
    // A cell listed twice is held twice.
    EXPECT_EQ(Places(grid->GetCleanerNodes()), (Cells { { 3, 10 }, { 3, 10 } }));
    EXPECT_EQ(Places(grid->GetEntertainerHomeNodes()), (Cells { { 4, 10 } }));
    GridNode* both = grid->GetNode(1, 10);
    EXPECT_TRUE(grid->IsEntryOrExitNode(both));
    EXPECT_TRUE(grid->IsExitNode(both));
    EXPECT_TRUE(grid->IsEntryOrExitNode(grid->GetNode(2, 10)));
    EXPECT_FALSE(grid->IsExitNode(grid->GetNode(2, 10)));
    EXPECT_FALSE(grid->IsEntryOrExitNode(grid->GetNode(3, 10)));
    EXPECT_EQ(grid->GetNode(5, 10)->GetGridZ(), 2);
    EXPECT_TRUE(grid->GetNode(5, 10)->IsStairs());
    EXPECT_TRUE(grid->GetNode(6, 10)->IsBlocked());
    EXPECT_EQ(grid->GetEntertainerNode(), grid->GetNode(4, 10));

    grid->Reset();
    EXPECT_TRUE(grid->GetEntryNodes().empty());
    EXPECT_EQ(grid->GetNode(5, 10)->GetGridZ(), 0);
    EXPECT_EQ(grid->GetNode(6, 10)->GetGridNodeType(), GRIDNODE_DEFAULT);
    // The reset cell is walkable again.
    std::vector<GridNode*> path;
    grid->FindPath(grid->GetNode(6, 9), grid->GetNode(6, 11), path);
    EXPECT_EQ(path.size(), 2u);
}

TEST_F(GridLayoutTest, SkipsCellsOutsideTheGridAndAnswersNullForEmptyLists)
{
    AddCell(60, 3, GRIDNODE_ENTRY);
    AddCell(2, -1, GRIDNODE_EXIT);
    grid->ReadLayout(*m_Layout);
    EXPECT_NE(log.find("(60, 3) lies outside the grid"), std::string::npos) << log;
    EXPECT_NE(log.find("(2, -1) lies outside the grid"), std::string::npos) << log;
    EXPECT_EQ(grid->GetEntryNode(), nullptr);
    EXPECT_EQ(grid->GetExitNode(), nullptr);
    EXPECT_EQ(grid->GetCleanerNode(), nullptr);
    EXPECT_EQ(grid->GetEntertainerNode(), nullptr);
}

} // namespace
