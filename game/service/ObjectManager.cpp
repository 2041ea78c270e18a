/*
 * Builds the day's restaurant objects from presets, keeps them in lists by kind and answers
 * lookups over those lists. Each preset takes one path: construct, mark its grid cells, file by
 * kind, attach, read properties, place, store, then do the same for the presets nested in it.
 * Upgrade states read on the way decide what is rejected or counts as new, so they are marked seen
 * only after the whole layout is built. New things collect in a sparkle list during loading, and
 * Update works it off once the scene plays.
 */
#include "game/service/ObjectManager.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "game/shell/DayInPlay.h"
#include "game/service/Appliance.h"
#include "game/service/Chocolates.h"
#include "game/service/Counter.h"
#include "game/service/Decoration.h"
#include "game/service/Jukebox.h"
#include "game/service/Register.h"
#include "game/service/Table.h"
#include "game/service/Telephone.h"
#include "game/service/Product.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DSound.h"
#include "game/shell/FactoryObjects.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/InGameEffects.h"
#include "game/world/B2Object.h"
#include "game/world/B2ObjectDesc.h"
#include "game/world/Grid.h"
#include "game/world/Level.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kBlingIntervalMs = 20;
constexpr int32_t kDefaultAnchorBotY = 16;

// Without an upgrade manager everything counts as not bought, so unlockable decorations are
// rejected and nothing is new.
UpgradeState UpgradeOf(const std::string& item)
{
    return g_UpgradeManager ? g_UpgradeManager->HasUpgrade(item) : UPGRADE_NOT_BOUGHT;
}

// Null when the object has no id or the constants or their section are missing; the caller then
// skips the global properties.
boost::shared_ptr<Qor2::PropertyNode> DescriptionOf(const B2Object& object)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    if (object.GetObjectIdName().empty() || !constants)
        return nullptr;
    const boost::shared_ptr<Qor2::PropertyNode> descriptions = constants->GetNode("object_descriptions");
    return descriptions ? descriptions->GetPropertyNode(object.GetObjectIdName()) : nullptr;
}

} // namespace

// Read once here and only counted down afterwards, so the sparkle has one allowance of time for
// the whole day.
ObjectManager::ObjectManager()
    : m_BlingDuration(GetConstantInteger("OBJECTS_NEW_BLING_DURATION"))
{
}

ObjectManager::~ObjectManager() = default;

void ObjectManager::LoadPresets(const Qor2::PropertyNode& layout, Qor2::GameNode* objectLayer, Qor2::GameNode* rugLayer)
{
    if (const boost::shared_ptr<Qor2::PropertyVector> presets = layout.GetPropertyVector("presets")) {
        for (int32_t i = 0; i < presets->GetCount(); ++i) {
            if (const boost::shared_ptr<Qor2::PropertyNode> element = presets->GetItemNode(i))
                CreatePresetObject(*element, objectLayer);
        }
    }
    // Rugs come after all presets because LayRugs walks m_Objects, which is complete only now.
    LayRugs(rugLayer);
    if (g_UpgradeManager) {
        // Marking waits for the end so that two objects with the same base name both find their
        // upgrade new while they are built.
        for (const Qor2::SmartPtr<B2Object>& object : m_NewObjects)
            g_UpgradeManager->MarkUpgradeSeen(object->GetBaseName());
    }
    m_NewObjects.clear();
    // A stable sort keeps objects of equal y in the order they were built. The order matters to
    // GetObject, which returns the first match.
    std::stable_sort(m_Objects.begin(), m_Objects.end(),
        [](const Qor2::SmartPtr<B2Object>& a, const Qor2::SmartPtr<B2Object>& b) { return a->GetY() < b->GetY(); });
}

B2Object* ObjectManager::CreatePresetObject(const Qor2::PropertyNode& element, Qor2::GameNode* parent)
{
    const B2ObjectDesc description(element);
    if (!description.GetNode())
        return nullptr;
    B2Object* scripted = g_ScriptHost ? g_ScriptHost->CreateObject(description) : nullptr;
    // A script's object is built bare: it takes the preset's look and id as
    // the game's own objects take them when built.
    if (scripted)
        scripted->ReadLayout(*description.GetNode());
    // The counted pointer holds the object through all the steps below, and an early return simply
    // lets it go.
    const Qor2::SmartPtr<B2Object> object(scripted
            ? scripted
            : CreateObjectOf<B2Object>(description.GetNode(), "The preset " + description.GetFilename()));
    if (!object)
        return nullptr;
    // The factory's objects take no tasks of the scheduler; a script's
    // object runs its own queue.
    if (!scripted)
        object->SetAcceptingTasks(false);
    // The grid properties come from the layout's element, while the occupied cells come from the
    // preset's own description.
    object->ReadGridProperties(element);
    object->ReadOccupiedCells(*description.GetNode(), g_Grid.Get(), true);
    object->OnCreate();
    const boost::shared_ptr<Qor2::PropertyNode> properties = DescriptionOf(*object);

    bool rejected = false;
    // Filing comes before attaching and placing, so a rejected object leaves without ever having
    // been in the scene tree.
    File(object.Get(), rejected);
    if (rejected) {
        // No trace: the cells it marked are free again.
        object->ClearOccupiedCells();
        return nullptr;
    }
    if (parent)
        Qor2::GameNode::SetParent(object.Get(), parent);
    // A table's shape (its chairs) is part of its preset.
    if (dynamic_cast<Table*>(object.Get()))
        object->ReadProperties(*description.GetNode());
    // The global per-id properties are read after the table's own preset, on top of what it set.
    if (properties)
        object->ReadProperties(*properties);
    // Its products exist once its properties are read.
    if (const auto* appliance = dynamic_cast<const Appliance*>(object.Get()))
        AddNewProducts(*appliance);
    // Placing uses the object's size and anchor setting, so it follows the property reading.
    Place(object.Get(), parent);
    object->OnPlace();
    m_Objects.push_back(object);

    // Nested presets hang under this object, which is already stored and so comes before them
    // until the sort. A rejected parent has returned earlier and its nested presets are never
    // built; a rejected child is merely skipped.
    if (const boost::shared_ptr<Qor2::PropertyVector> nested = element.GetPropertyVector("presets")) {
        for (int32_t i = 0; i < nested->GetCount(); ++i) {
            if (const boost::shared_ptr<Qor2::PropertyNode> child = nested->GetItemNode(i))
                CreatePresetObject(*child, object.Get());
        }
    }
    if (object->IsNewObject())
        AddBling(object->GetBlingSprite());
    return object.Get();
}

// The first matching kind wins, and an object of none of these kinds is kept in m_Objects alone.
// Only a decoration can set the rejected flag.
void ObjectManager::File(B2Object* object, bool& rejected)
{
    if (auto* appliance = dynamic_cast<Appliance*>(object)) {
        m_Appliances.emplace_back(appliance);
        // The pole is filed even when not bought, so lookups still find it; it is just hidden.
        if (appliance->GetType() == "HammerPole")
            appliance->SetVisible(UpgradeOf("DECO_HAMMER_POLE") != UPGRADE_NOT_BOUGHT);
    } else if (auto* decoration = dynamic_cast<Decoration*>(object)) {
        rejected = !AddDecoration(decoration);
    } else if (auto* table = dynamic_cast<Table*>(object)) {
        // A table that is not bought is still filed; the upgrade state only decides whether it
        // counts as new.
        if (UpgradeOf(table->GetBaseName()) == UPGRADE_NEW) {
            table->SetNewObject(true);
            m_NewObjects.emplace_back(table);
        }
        m_Tables.emplace_back(table);
    } else if (auto* counter = dynamic_cast<Counter*>(object)) {
        // A second counter, register, telephone or plate takes the place of the first.
        m_Counter = counter;
    } else if (auto* cashRegister = dynamic_cast<::Register*>(object)) {
        m_Register = cashRegister;
    } else if (auto* telephone = dynamic_cast<Telephone*>(object)) {
        m_Telephone = telephone;
    } else if (auto* chocolates = dynamic_cast<Chocolates*>(object)) {
        m_Chocolates = chocolates;
    } else if (auto* jukebox = dynamic_cast<Jukebox*>(object)) {
        m_Jukebox = jukebox;
        if (UpgradeOf(Jukebox::kUpgrade) != UPGRADE_NOT_BOUGHT)
            jukebox->SetUpgraded();
    }
}

void ObjectManager::Place(B2Object* object, Qor2::GameNode* parent)
{
    if (const GridNode* node = object->GetGridNode()) {
        // A setting of -1 stands for the default anchor of 16.
        const int32_t setting = object->GetAnchorBotYSetting();
        const float anchor = static_cast<float>(setting == -1 ? kDefaultAnchorBotY : setting);
        object->SetAnchorBotY(anchor);
        // The object is centred on the node's start in x, and its height less the anchor is added
        // in y. A node at (100, 200) puts an object 40 wide and 60 high, with anchor 16, at (120,
        // 244).
        object->Reposition(node->GetScreenStartX() + object->GetWidth() / 2.0f,
            node->GetScreenStartYZ() + object->GetHeight() - anchor);
        return;
    }
    // Under a parent object the position counts from the parent's anchor; a
    // layer has none, and the position stays as read.
    if (const auto* holder = dynamic_cast<const Qor2::Sprite*>(parent)) {
        // The parent's anchor is cut to whole units first: x 30 under an anchor of 12.5 becomes
        // 18.
        object->SetPosition(
            object->GetX() - std::trunc(holder->GetAnchorX()), object->GetY() - std::trunc(holder->GetAnchorY()));
    }
}

B2Object* ObjectManager::CreateObject(const B2ObjectDesc& description, Qor2::GameNode* parent)
{
    // The description is turned back into a layout element, so objects created during play pass
    // the same steps and can be rejected in the same way.
    return CreatePresetObject(*description.MakeElement(), parent);
}

B2Object* ObjectManager::AddObject(const B2ObjectDesc& description)
{
    Level* level = GetRunningLevel();
    // Without a running level the object is still built and stored, but hangs under no parent. It
    // is appended after the sort by y, so it stands last whatever its y.
    return CreateObject(description, level ? level->GetLayer(GAMELAYER_WORLD) : nullptr);
}

bool ObjectManager::AddDecoration(Decoration* decoration)
{
    switch (UpgradeOf(decoration->GetBaseName())) {
    case UPGRADE_NOT_BOUGHT:
        // A plain decoration with no bought upgrade stands in the day but is left out of
        // m_Decorations and gets no OnAdded call.
        return !decoration->IsUnlockable();
    case UPGRADE_NEW:
        decoration->SetNewObject(true);
        m_NewObjects.emplace_back(decoration);
        [[fallthrough]];
    case UPGRADE_BOUGHT:
    default:
        m_Decorations.emplace_back(decoration);
        decoration->OnAdded();
        return true;
    }
}

B2Object* ObjectManager::GetObject(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (const Qor2::SmartPtr<B2Object>& object : m_Objects) {
        // Id and base name are tested together for each object, so an earlier object's base name
        // wins over a later object's id.
        if (object->GetObjectIdName() == name || object->GetBaseName() == name)
            return object.Get();
    }
    return nullptr;
}

int32_t ObjectManager::GetMaxTableSize() const
{
    int32_t most = 0;
    for (const Qor2::SmartPtr<B2Object>& object : m_Objects)
        most = std::max(most, object->GetNumChairs());
    return most;
}

void ObjectManager::LayRugs(Qor2::GameNode* rugLayer)
{
    // The state is read once before the loop and marked seen after it, so every rug laid here is
    // treated alike.
    const UpgradeState rugUpgrade = UpgradeOf("TABLE_RUG");
    for (const Qor2::SmartPtr<B2Object>& object : m_Objects) {
        auto* table = dynamic_cast<Table*>(object.Get());
        // A single-chair table gets no rug, even if it has one set.
        if (!table || table->GetNumChairs() < 2 || !table->HasRug())
            continue;
        B2Sprite* rug = table->CreateRug(rugLayer);
        if (rug && rugUpgrade == UPGRADE_NEW)
            AddBling(rug);
    }
    if (rugUpgrade == UPGRADE_NEW && g_UpgradeManager)
        g_UpgradeManager->MarkUpgradeSeen("TABLE_RUG");
}

void ObjectManager::ShuffleTables()
{
    // Each step swaps the last open slot with a random one up to and including itself: with three
    // tables, slot 2 swaps with one of 0 to 2, then slot 1 with 0 or 1. The list itself is
    // reordered, so an index given to GetTable may mean another table afterwards.
    for (size_t i = m_Tables.size(); i > 1; --i)
        std::swap(m_Tables[i - 1], m_Tables[static_cast<size_t>(GameRandom::Below(static_cast<int>(i)))]);
}

Table* ObjectManager::FindFreeTable(int32_t n, bool cleanOnly)
{
    if (m_Tables.empty())
        return nullptr;
    ShuffleTables();
    // Each pass returns the first match in the shuffled order, which is what makes the choice
    // random within a kind.
    const auto first = [this](auto&& test) -> Table* {
        for (const Qor2::SmartPtr<Table>& table : m_Tables) {
            if (test(*table))
                return table.Get();
        }
        return nullptr;
    };
    const auto isFree = [](const Table& table) { return !table.IsReserved() && !table.GetCustomerGroup(); };
    if (Table* table = first([&](const Table& t) { return t.GetNumChairs() == n && isFree(t) && !t.HasEmptyPlates(); }))
        return table;
    // A clean larger table is preferred to an exact one with empty plates: for a group of two, a
    // clean table for four beats an uncleared table for two.
    if (Table* table = first([&](const Table& t) { return t.GetNumChairs() > n && isFree(t) && !t.HasEmptyPlates(); }))
        return table;
    if (cleanOnly)
        return nullptr;
    if (Table* table = first([&](const Table& t) { return t.GetNumChairs() == n && isFree(t); }))
        return table;
    if (Table* table = first([&](const Table& t) { return t.GetNumChairs() > n && isFree(t); }))
        return table;
    // From here on the table may be reserved or taken, so without cleanOnly a result does not
    // promise a free table.
    if (Table* table = first([&](const Table& t) { return t.GetNumChairs() >= n; }))
        return table;
    return m_Tables.front().Get();
}

Table* ObjectManager::GetRandomTable()
{
    if (m_Tables.empty())
        return nullptr;
    ShuffleTables();
    return m_Tables.front().Get();
}

Table* ObjectManager::GetTable(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Tables.size())
        return nullptr;
    return m_Tables[static_cast<size_t>(index)].Get();
}

Appliance* ObjectManager::GetAppliance(const std::string& id) const
{
    if (id.empty())
        return nullptr;
    for (const Qor2::SmartPtr<Appliance>& appliance : m_Appliances) {
        if (appliance->GetObjectIdName() == id)
            return appliance.Get();
    }
    return nullptr;
}

Appliance* ObjectManager::FindApplianceWithProduct(const std::string& name) const
{
    for (const Qor2::SmartPtr<Appliance>& appliance : m_Appliances) {
        if (appliance->GetProduct(name))
            return appliance.Get();
    }
    return nullptr;
}

Product* ObjectManager::FindProduct(const std::string& name) const
{
    const Appliance* appliance = FindApplianceWithProduct(name);
    return appliance ? appliance->GetProduct(name) : nullptr;
}

void ObjectManager::AddNewProducts(const Appliance& appliance)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const int32_t day = player ? player->GetCurrentDayIndex() : 0;
    if (day <= 0 || !g_UpgradeManager)
        return;
    for (const Qor2::SmartPtr<Product>& product : appliance.GetProducts()) {
        // A product that was still locked the day before is new today: on day 3 the question is
        // asked for day 2. Day 0 has no day before it, hence the check above.
        if (g_UpgradeManager->IsProductLocked(day - 1, product->GetName()))
            AddBling(product.Get());
    }
}

void ObjectManager::AddBling(B2Sprite* sprite)
{
    if (!sprite)
        return;
    // However many sprites are added before play starts, the pending flag leads to one sound for
    // them all.
    m_BlingSprites.emplace_back(sprite);
    m_BlingSoundPending = true;
}

void ObjectManager::Update(int32_t elapsedMs)
{
    Qor2::GameNode::Update(elapsedMs);
    const DayInPlay* scene = GetDayInPlay();
    // Returning here leaves the duration uncounted, so a movie at the start of the day does not
    // use up the sparkle.
    if (!scene || !scene->IsPlaying() || scene->IsPlayingMovie() || scene->IsStartingMovie())
        return;
    if (m_BlingDuration <= 0 || m_BlingSprites.empty())
        return;
    Sparkle(elapsedMs);
}

void ObjectManager::Sparkle(int32_t elapsedMs)
{
    if (m_BlingSoundPending) {
        PlayGameSound("SOUND_NEW_APPLIANCE_BLING_BLING", "sound");
        m_BlingSoundPending = false;
    }
    m_BlingTick -= elapsedMs;
    // The tick starts at 0, so the first call sparkles at once. A long frame catches up: 50 ms
    // takes the tick to -50, and clouds at -50, -30 and -10 leave it at 10.
    while (m_BlingTick <= 0) {
        for (const Qor2::SmartPtr<B2Sprite>& sprite : m_BlingSprites) {
            // A sprite taken out of the day during its sparkle has no place to sparkle.
            if (sprite->GetParent())
                CreateSparkleCloud(sprite.Get());
        }
        m_BlingTick += kBlingIntervalMs;
    }
    m_BlingDuration -= elapsedMs;
    // Clearing the list gives up its references, and the empty list then stops Update from coming
    // here.
    if (m_BlingDuration <= 0)
        m_BlingSprites.clear();
}
