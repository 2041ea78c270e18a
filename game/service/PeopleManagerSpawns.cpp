// The day's spawn schedule: reading it, and releasing its groups on time.
#include "engine/core/GameText.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/RefCount.h"
#include "game/shell/DayInPlay.h"
#include "game/scriptkit/ScriptHooks.h"
#include "game/scriptkit/ScriptHost.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/Order.h"
#include "game/service/PeopleManager.h"
#include "game/service/Table.h"
#include "game/service/WeightedChoice.h"
#include "game/shell/GameRandom.h"
#include "game/shell/InGameEffects.h"
#include "game/world/Grid.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"
#include "game/world/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

namespace {

constexpr const char* kAboutToEnter = "CustomerGroupAboutToEnter";
constexpr const char* kBonusCustomerType = "WINTER_REGULAR";
constexpr const char* kBonusCustomerText = "TEXT_BONUS_CUSTOMER";
constexpr float kBonusTextY = 200.0f;
constexpr float kHeartY = -100.0f;

// The shortest time between two groups and the factor on the schedule's
// times, from the running day; none and 1.0 outside a day.
int32_t MinCustomerInterval()
{
    // This interval serves twice: as the least gap between two records when the schedule is read,
    // and as the lead time of the announcement in ReleaseDueSpawns.
    const Level* level = GetRunningLevel();
    return level ? level->GetDaySettings().spawnMinCustomerInterval : 0;
}

float SpawnTimeMultiplier()
{
    const Level* level = GetRunningLevel();
    return level ? level->GetSpawnTimeMultiplier() : 1.0f;
}

// Turns a time on the unscaled schedule into one on the day clock. With a multiplier of 1.5 a
// record at 20000 is due at 30000. The product is formed as a double and saturated, so a late
// record cannot wrap round to a negative time.
int32_t ScaledTime(int32_t time)
{
    return Qor2::ToIntSaturated(static_cast<double>(SpawnTimeMultiplier()) * time);
}

// The place word as a place kind; -1 for a telephone or an unknown word.
int32_t PlaceOf(const Qor2::PropertyNode& entry)
{
    const std::string place = entry.GetPropertyString("place");
    if (place == "counter")
        return SPAWN_PLACE_COUNTER;
    if (place == "table")
        return SPAWN_PLACE_TABLE;
    if (place == "notification")
        return SPAWN_PLACE_NOTIFICATION;
    // An entry without a place is settled here, while the schedule is read, so the record keeps
    // the drawn place until its release.
    if (place.empty())
        return GameRandom::Below(2) == 0 ? SPAWN_PLACE_TABLE : SPAWN_PLACE_COUNTER;
    // A telephone entry is turned away silently; other unknown words are logged first.
    if (place != "telephone")
        Qor2::DebugPrintf("A spawn entry's place \"%s\" is none of counter, table, notification, telephone; the entry "
                          "is skipped\n",
            place.c_str());
    return -1;
}

// Keeps the list's order and its duplicates, so a product named twice is in the result twice. A
// missing list gives an empty result.
std::vector<std::string> ProductTypes(const Qor2::PropertyNode& entry, const char* key)
{
    std::vector<std::string> types;
    if (const boost::shared_ptr<Qor2::PropertyVector> list = entry.GetPropertyVector(key)) {
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            if (const boost::shared_ptr<Qor2::PropertyNode> product = list->GetItemNode(i))
                types.push_back(product->GetPropertyString("type"));
        }
    }
    return types;
}

// The fallback stands in for a missing key; a key that is present is parsed whatever its text.
int32_t IntegerOr(const Qor2::PropertyNode& entry, const char* key, int32_t fallback)
{
    return entry.HasProperty(key) ? Qor2::StringToInt(entry.GetPropertyString(key)) : fallback;
}

// An odd size gives the extra place to the women: 3 becomes one man and two women, 1 becomes a
// single woman.
void SplitSize(int32_t size, SpawnDescription& record)
{
    record.male = size / 2;
    record.female = size - size / 2;
}

} // namespace

void PeopleManager::ReadRandomCustomerTypes(const Qor2::PropertyVector& types)
{
    for (int32_t i = 0; i < types.GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> node = types.GetItemNode(i);
        if (!node)
            continue;
        RandomCustomerType type;
        type.type = node->GetPropertyString("type");
        type.chance = Qor2::StringToInt(node->GetPropertyString("chance"));
        type.color = IntegerOr(*node, "color", 0);
        // Types are appended and the sum carries on from its old value, so a second call adds to
        // the first.
        m_RandomChanceSum = Qor2::AddSaturated(m_RandomChanceSum, type.chance);
        m_RandomCustomerTypes.push_back(std::move(type));
    }
}

std::string PeopleManager::PickRandomCustomerType() const
{
    std::vector<float> chances;
    for (const RandomCustomerType& type : m_RandomCustomerTypes)
        chances.push_back(static_cast<float>(type.chance));
    // The chances are in the order of m_RandomCustomerTypes, so the picked index fits that list
    // directly; a negative index means nothing could be drawn.
    const int32_t index = WeightedChoice::Pick(chances);
    return index < 0 ? std::string() : m_RandomCustomerTypes[static_cast<size_t>(index)].type;
}

void PeopleManager::ReadSpawnDescriptions(int32_t reorderDefault, const Qor2::PropertyVector& entries)
{
    // The minimum interval is in day-clock time but the records hold unscaled time, so it is
    // divided by the multiplier that ScaledTime applies later. A minimum of 6000 with a multiplier
    // of 1.5 gives a floor of 4000, which scales back to 6000 on release.
    const int32_t floor = Qor2::ToIntSaturated(MinCustomerInterval() / static_cast<double>(SpawnTimeMultiplier()));
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
        if (const boost::shared_ptr<Qor2::PropertyNode> entry = entries.GetItemNode(i))
            ReadSpawnEntry(*entry, reorderDefault, floor);
    }
    LoadCustomerPictures();
    // The groups released from this schedule are numbered from 0.
    m_GroupCounter = 0;
}

// Builds one record and stores it at the end of the schedule. The rejections return before
// m_TotalSpawnTime is written, which is what keeps a skipped entry from moving the later ones.
bool PeopleManager::ReadSpawnEntry(const Qor2::PropertyNode& entry, int32_t reorderDefault, int32_t floor)
{
    SpawnDescription record;
    record.place = PlaceOf(entry);
    if (record.place < 0)
        return false;
    // The interval counts from the last accepted record. After a total of 10000, an interval of
    // 2000 with a floor of 4000 puts this record at 14000.
    const int32_t interval = std::max(IntegerOr(entry, "interval", 0), floor);
    record.time = Qor2::AddSaturated(m_TotalSpawnTime, interval);
    // Once the total has reached INT32_MAX it stays there, so the second test limits the message
    // to the entry that crosses the limit.
    if (record.time == INT32_MAX && m_TotalSpawnTime != INT32_MAX)
        Qor2::DebugPrintf("A spawn entry's interval %d takes the schedule past the longest day; the entries from "
                          "here on come at its end\n",
            interval);
    // The draw replaces a missing type, not an empty one: a "type" that is present but empty stays
    // empty and meets the check below.
    record.type = entry.HasProperty("type") ? entry.GetPropertyString("type") : PickRandomCustomerType();
    // A notification brings nobody, so it needs no type.
    if (record.type.empty() && record.place != SPAWN_PLACE_NOTIFICATION) {
        Qor2::DebugPrintf("A spawn entry names no customer type and the day has no random types with a chance; the "
                          "entry is skipped\n");
        return false;
    }
    record.reorder = IntegerOr(entry, "reorder", reorderDefault);
    record.group = IntegerOr(entry, "group", 0);
    record.notification = entry.GetPropertyString("notification");
    ReadGroupSize(entry, record);
    record.order = ProductTypes(entry, "order");
    record.noOrder = ProductTypes(entry, "no_order");
    m_TotalSpawnTime = record.time;
    m_SpawnDescriptions.push_back(std::move(record));
    return true;
}

void PeopleManager::ReadGroupSize(const Qor2::PropertyNode& entry, SpawnDescription& record) const
{
    // A day without tables still sends table groups of one.
    const int32_t tableSize = g_ObjectManager ? g_ObjectManager->GetMaxTableSize() : 0;
    // Counter and notification records are held to one person; a table group may fill the largest
    // table.
    const int32_t largest = record.place == SPAWN_PLACE_TABLE ? std::max(tableSize, 1) : 1;
    if (!entry.HasProperty("male") && !entry.HasProperty("female")) {
        int32_t size = 0;
        if (entry.HasProperty("size")) {
            // A written size is bounded to 0..largest but, unlike a drawn one, is not raised to 2.
            size = std::clamp(IntegerOr(entry, "size", 0), 0, largest);
        } else {
            size = GameRandom::Below(largest) + 1;
            // A table for two or more gets no single guest by chance. With a largest size of 4,
            // draws of 1 and 2 both end as 2, while 3 and 4 stand.
            if (largest >= 2 && size < 2)
                size = 2;
        }
        SplitSize(size, record);
        return;
    }
    record.male = std::max(IntegerOr(entry, "male", 0), 0);
    record.female = std::max(IntegerOr(entry, "female", 0), 0);
    // The sum is taken in 64 bits because two large counts could overflow an int32_t. Too large a
    // group loses its written mix: 4 men and 1 woman with a largest size of 4 become 2 and 2.
    if (int64_t { record.male } + record.female > largest)
        SplitSize(largest, record);
}

// Builds a temporary customer of each sex for a type and starts the animations on it, so that
// their pictures are fetched before the day needs them.
void PeopleManager::LoadCustomerPictures() const
{
    static const char* const kWalking[] = { "WALK_UP", "WALK_DOWN", "WALK_RIGHT", "IDLE" };
    static const char* const kSeated[] = { "READ_RIGHT", "ORDER_RIGHT", "DRINK_RIGHT", "EAT_RIGHT" };
    std::set<std::pair<std::string, bool>> loaded;
    for (const SpawnDescription& record : m_SpawnDescriptions) {
        const bool table = record.place == SPAWN_PLACE_TABLE;
        // Type and seating together form the key. A type that comes both to the counter and to a
        // table is gone through once for each, because the table pass adds the seated animations.
        if (!loaded.insert({ record.type, table }).second)
            continue;
        for (const char* sex : { "INGAME_CUSTOMER_MALE_", "INGAME_CUSTOMER_FEMALE_" }) {
            const Qor2::SmartPtr<Customer> model(new Customer(nullptr, sex + record.type));
            for (const char* animation : kWalking)
                model->Animate(animation, 0, false, -1, false);
            if (table) {
                for (const char* animation : kSeated)
                    model->Animate(animation, 0, false, -1, false);
            }
        }
    }
}

// Compares the front record with the day clock. Since new records go to the back with times that
// never fall, no later record can be due before the front one.
void PeopleManager::ReleaseDueSpawns()
{
    const DayInPlay* scene = GetDayInPlay();
    if (!scene || !scene->IsPlaying() || scene->IsPlayingMovie() || scene->IsStartingMovie()
        || m_SpawnDescriptions.empty())
        return;
    const int32_t now = scene->GetDayTime();
    int32_t spawnTime = ScaledTime(m_SpawnDescriptions.front().time);
    SpawnDescription& first = m_SpawnDescriptions.front();
    // The announcement opens one minimum interval ahead: a record due at 30000 with an interval of
    // 6000 is announced from 24000 on. The flag lives in the record, so repeated updates notify
    // once for it.
    if (!first.announced && int64_t { spawnTime } - MinCustomerInterval() <= now) {
        first.announced = true;
        if (g_ScriptHost)
            g_ScriptHost->OnNotify(kAboutToEnter);
    }
    // Catches up on several due records in one call. SpawnGroup pops the front, which ends the
    // life of the reference taken above, so the time is read afresh, and after the check for an
    // empty queue.
    while (spawnTime <= now) {
        SpawnGroup();
        if (m_SpawnDescriptions.empty())
            return;
        spawnTime = ScaledTime(m_SpawnDescriptions.front().time);
    }
}

void PeopleManager::SpawnGroup()
{
    if (m_SpawnDescriptions.empty())
        return;
    // The record leaves the queue before its group exists, so whatever the group sets off already
    // sees the schedule without it.
    const SpawnDescription record = std::move(m_SpawnDescriptions.front());
    m_SpawnDescriptions.pop_front();
    if (record.place == SPAWN_PLACE_COUNTER || record.place == SPAWN_PLACE_TABLE) {
        GridNode* entry = g_Grid ? g_Grid->GetEntryNode() : nullptr;
        if (entry) {
            CustomerGroup* group = CreateGroup(record, entry);
            // The counter moves on when a group is really made; notifications and groups without
            // an entry use up no number.
            group->SetNumber(m_GroupCounter++);
            // A group the restaurant cannot take yet retries on its own.
            if (record.place == SPAWN_PLACE_TABLE)
                group->WalkToTable(false);
            else
                group->WalkToQueue(false);
        } else {
            Qor2::DebugPrintf("The grid has no entry; the group of type \"%s\" does not come\n", record.type.c_str());
        }
    }
    // A notification can ride on a record of another place too, and it is sent even if the group
    // found no entry.
    if (!record.notification.empty()) {
        if (Level* level = GetRunningLevel())
            level->QNotify(record.notification);
    }
}

void PeopleManager::OnGroupGone(CustomerGroup* group)
{
    const auto found
        = std::find_if(m_Groups.begin(), m_Groups.end(), [group](const auto& held) { return held.Get() == group; });
    // A group the manager does not hold is ignored, so a second report of the same departure
    // cannot end the day twice.
    if (found == m_Groups.end())
        return;
    // No serve task may outlive its group.
    if (g_TaskManager)
        g_TaskManager->FindServeCustomersTask(group, true);
    // The group is marked before the erase, because the erase gives up the manager's reference and
    // the pointer must not be used after it.
    group->SetObsolete(true);
    m_Groups.erase(found);
    // Pending records count as well as groups: a notification still in the schedule keeps the day
    // open.
    if (!m_Groups.empty() || !m_SpawnDescriptions.empty())
        return;
    if (g_UpgradeManager && g_UpgradeManager->m_BonusCustomer) {
        // The flag is cleared first, so the bonus customer comes once. When that group leaves,
        // this method runs again and goes on to the script's question below.
        g_UpgradeManager->m_BonusCustomer = false;
        SpawnBonusCustomer();
        return;
    }
    Level* level = GetRunningLevel();
    if (level && CallOnAllTasksFinished())
        level->HandleLastCustomerGone();
}

void PeopleManager::SpawnBonusCustomer()
{
    GridNode* entry = g_Grid ? g_Grid->GetEntryNode() : nullptr;
    if (!entry) {
        Qor2::LogOutput("PeopleManager", "the grid has no entry; the bonus customer does not come\n");
        return;
    }
    SpawnDescription record;
    record.place = SPAWN_PLACE_COUNTER;
    record.type = kBonusCustomerType;
    record.male = 1;
    // The text stands over the middle of the entry's column: with a cell size of 20, column 5
    // gives x 110.
    CreateFloater(Qor2::GetText(kBonusCustomerText),
        static_cast<float>(entry->GetGridX() * kGridCellSize + kGridCellSize / 2), kBonusTextY, 0);
    CustomerGroup* group = CreateGroup(record, entry);
    group->SetNumber(m_GroupCounter++);
    group->WalkToQueue(false);
}

int32_t PeopleManager::CountOrderedProduct(const std::string& name) const
{
    int32_t count = 0;
    for (const auto& group : m_Groups) {
        const int32_t state = group->GetState();
        // Both tests are needed: groups in other states are passed over, and one in an ordered
        // state may hold no order.
        if ((state == GROUP_STATE_ORDERED_AT_COUNTER || state == GROUP_STATE_ORDERED_AT_TABLE) && group->GetOrder())
            count += group->GetOrder()->CountProduct(name);
    }
    return count;
}

void PeopleManager::RewardAllGroups()
{
    // The loop runs over a copy that holds a reference to each group, so it stays valid even if a
    // reward leads to OnGroupGone and an erase from m_Groups.
    const std::vector<Qor2::SmartPtr<CustomerGroup>> groups = m_Groups;
    for (const auto& group : groups) {
        group->SetRewardPending(true);
        group->RewardMood();
    }
}

void PeopleManager::SpawnHearts()
{
    for (const auto& group : m_Groups) {
        const int32_t state = group->GetState();
        // A counter group shows its heart on its front member and must be in one of three waiting
        // states; a table group shows it on the table as soon as it has one, whatever its state.
        if (!group->IsTableGroup() && !group->GetMembers().empty()
            && (state == GROUP_STATE_QUEUED || state == GROUP_STATE_THINKING_AT_COUNTER
                || state == GROUP_STATE_ORDERED_AT_COUNTER))
            ShowBigHeart(group->GetMembers().front(), 0.0f, kHeartY);
        else if (group->IsTableGroup() && group->GetTable())
            ShowBigHeart(group->GetTable(), 0.0f, kHeartY);
    }
}

bool PeopleManager::CallOnAllTasksFinished() const
{
    // A missing host and a missing hook both count as consent, which lets OnGroupGone close the
    // day without a script.
    if (!g_ScriptHost || !g_ScriptHost->IsFunction(ScriptHooks::kOnAllTasksFinished))
        return true;
    return g_ScriptHost->CallBoolHook(ScriptHooks::kOnAllTasksFinished, true);
}

bool PeopleManager::HasNotification(const std::string& text) const
{
    // Text attached to a counter or table record does not match, and a released notification is no
    // longer found because its record has left the queue.
    return std::any_of(m_SpawnDescriptions.begin(), m_SpawnDescriptions.end(), [&text](const SpawnDescription& record) {
        return record.place == SPAWN_PLACE_NOTIFICATION && record.notification == text;
    });
}
