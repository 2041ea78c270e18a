#pragma once
#include "tests/game/world/WorldTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/RefCount.h"
#include "game/service/B2Person.h"
#include "game/service/PeopleManager.h"
#include "game/service/Table.h"
#include "game/world/Grid.h"

#include <boost/make_shared.hpp>

namespace PeopleTesting {

// A day's grid with an entry at (0, 10), an exit at (49, 10), a cleaner
// post at (5, 5) and stairs at (21, 10); a people manager over a layer node;
// "onLockToNode" records "lock x,y".
class PeopleFixture : public WorldTesting::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        LoadScript(R"(
            function onLockToNode(person, node, none)
                record('lock ' .. node:getGridX() .. ',' .. node:getGridY() .. (none == nil and '' or ' and more'))
            end)");
        auto layout = boost::make_shared<Qor2::PropertyNode>("day_0", "Level");
        auto cells = layout->AddVector("grid");
        const auto addCell = [&cells](int32_t x, int32_t y, GridNodeType type) {
            auto element = cells->AddNode("", "Node");
            element->AddValue(new Qor2::PropertyValue("gridx", x));
            element->AddValue(new Qor2::PropertyValue("gridy", y));
            element->AddValue(new Qor2::PropertyValue("gridnodetype", static_cast<int32_t>(type)));
        };
        addCell(0, 10, GRIDNODE_ENTRY);
        addCell(49, 10, GRIDNODE_EXIT);
        addCell(5, 5, GRIDNODE_CLEANER);
        addCell(21, 10, GRIDNODE_STAIRS);
        Grid::SetInstance(new Grid());
        g_Grid->Reset();
        g_Grid->ReadLayout(*layout);
        PeopleManager::SetInstance(new PeopleManager());
        g_PeopleManager->Setup(layer.Get());
    }

    void TearDown() override
    {
        // The people leave their layer before the day's singletons go, as
        // they leave a level's.
        layer->RemoveAllChildren();
        WorldFixture::TearDown();
    }

    static GridNode* Node(int32_t x, int32_t y) { return g_Grid->GetNode(x, y); }

    // A person of the manager standing on (x, y) with the step time.
    B2Person* PersonAt(int32_t x, int32_t y, int32_t stepMs = 100)
    {
        B2Person* person = g_PeopleManager->CreatePerson("B");
        person->SetPosition(Node(x, y));
        person->SetWalkTimePerNode(stepMs);
        return person;
    }

    // A table of two chairs, left and right, standing on (x, y).
    Qor2::SmartPtr<Table> TableAt(int32_t x, int32_t y)
    {
        auto node = boost::make_shared<Qor2::PropertyNode>("b2object", "Table2");
        const auto chairs = node->AddVector("chairs");
        for (const char* side : { "LEFT", "RIGHT" }) {
            const auto chair = chairs->AddNode(side, "Chair");
            chair->AddValue(new Qor2::PropertyValue("chairx", side[0] == 'L' ? -24 : 24));
            chair->AddValue(new Qor2::PropertyValue("chairy", 0));
        }
        Qor2::SmartPtr<Table> table(dynamic_cast<Table*>(app->GetObjectFactory()->Create(node)));
        table->ReadProperties(*node);
        table->SetPosition(Node(x, y));
        return table;
    }

    // One frame of the person (animation, tasks, modifiers), then the scheduler.
    static void Tick(B2Person* person, int32_t ms)
    {
        person->Tick(ms);
        g_TaskManager->Update(ms);
    }

    static std::pair<int32_t, int32_t> Cell(const B2Person* person)
    {
        const GridNode* node = person->GetGridNode();
        return node ? std::make_pair(node->GetGridX(), node->GetGridY()) : std::make_pair(-1, -1);
    }

    Qor2::SmartPtr<Qor2::GameNode> layer { new Qor2::GameNode() };
};

} // namespace PeopleTesting
