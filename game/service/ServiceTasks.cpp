/*
 * Turns queued clicks into work at the counter, the tables, the register and the telephone.
 * GetWorkNode names the cell to walk to, Start may refuse the work or set its length, and Complete
 * does the work and clears the selection the click left. The telephone differs in that it is hung
 * up in Start already. A table task decides between serving and cleaning when it starts, not when
 * it is queued. The tasks hold plain pointers and reach the managers through globals, so both are
 * tested for null before use.
 */
#include "game/service/ServiceTasks.h"

#include "engine/core/GameText.h"
#include "game/service/B2Person.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/service/Counter.h"
#include "game/service/Customer.h"
#include "game/service/CustomerGroup.h"
#include "game/service/PeopleManager.h"
#include "game/service/Register.h"
#include "game/service/Table.h"
#include "game/service/Telephone.h"
#include "game/service/WorkerTray.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/DayInPlay.h"
#include "game/shell/DSound.h"
#include "game/shell/GameConstants.h"
#include "game/shell/InGameEffects.h"
#include "game/world/B2TaskManager.h"
#include "game/world/Level.h"
#include "game/service/ObjectManager.h"
#include "game/service/QueueManager.h"

#include <string>

namespace {

constexpr int32_t kServeMs = 200;
constexpr int32_t kMoodHappy = 3;
constexpr int32_t kFloaterLayer = 3;

void Deselect(B2Sprite* sprite)
{
    if (sprite && sprite->IsSelected())
        sprite->SetSelected(false);
}

BrunchleyTrophyManager* Trophies()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    return player ? player->GetTrophyManager() : nullptr;
}

// The index of the waiting line whose front place the person holds; -1 for none.
int32_t QueueWithAtFront(const B2Person* person)
{
    if (!g_QueueManager || !person)
        return -1;
    const auto& queues = g_QueueManager->GetQueues();
    for (size_t i = 0; i < queues.size(); ++i) {
        // An empty line has no front() to read, so that is tested first.
        if (!queues[i].empty() && queues[i].front().occupant == person)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// RegisterTask::Complete asks only for 2 payers or more. 2 and 3 have amounts of their own; 4, 5
// and beyond share MONEY_PAY_COMBO_4.
int32_t ComboBonus(int32_t payers)
{
    if (payers == 2)
        return GetConstantInteger("MONEY_PAY_COMBO_2");
    return GetConstantInteger(payers == 3 ? "MONEY_PAY_COMBO_3" : "MONEY_PAY_COMBO_4");
}

} // namespace

void HandOverNewspaper(CustomerGroup& group)
{
    if (!g_WorkerTray)
        return;
    for (const TrayItem& item : g_WorkerTray->GetItems()) {
        if (item.removing || (item.name != "NEWSPAPER_PINK" && item.name != "NEWSPAPER_GREY"))
            continue;
        // The copy keeps the name usable for the test below, whatever TakeProduct does to the tray
        // item it came from.
        const std::string name = item.name;
        g_WorkerTray->TakeProduct(name);
        // ChangeMood is given the gap between the present mood and kGroupMoodEcstatic, which is 0
        // for a group already there.
        group.ChangeMood(kGroupMoodEcstatic - group.GetMood());
        if (name == "NEWSPAPER_PINK")
            group.SetServed(true);
        // Leaving at once also means the loop does not step on through a tray that TakeProduct has
        // just worked on.
        return;
    }
}

ServeCustomersTask::ServeCustomersTask(CustomerGroup* group)
    : TimedTask("ServeCustomersTask", kServeMs)
    , m_Group(group)
{
}

void ServeCustomersTask::Complete()
{
    if (!m_Group)
        return;
    const std::vector<Customer*>& members = m_Group->GetMembers();
    Customer* first = members.empty() ? nullptr : members.front();
    if (m_Group->GetState() == GROUP_STATE_ORDERED_AT_COUNTER && g_WorkerTray) {
        const int32_t served = g_WorkerTray->ServeOrder(m_Group->GetSpawn().type, m_Group->GetOrder());
        if (served > 0) {
            PlayGameSound("SOUND_COUNTER_SERVE", "sound");
            // The bag and the happy count follow only when OnProductsServed answers true;
            // otherwise the delivery gives just the sound.
            if (m_Group->OnProductsServed()) {
                // The bag goes to the line whose front place the group's first member holds. A
                // group that is not at a front gives -1 and gets no bag.
                const int32_t queue = QueueWithAtFront(first);
                Counter* counter = g_ObjectManager ? g_ObjectManager->GetCounter() : nullptr;
                if (queue >= 0 && counter)
                    counter->PlaceBag(queue);
                Level* level = GetRunningLevel();
                if (level && m_Group->GetMood() >= kMoodHappy)
                    ++level->GetStatistics().m_CustomersHappy;
            }
        }
        // Reached even when the tray held nothing for the order, as long as the group has ordered
        // at the counter.
        HandOverNewspaper(*m_Group);
    }
    Deselect(first);
}

GridNode* ServeCustomersTask::GetWorkNode() const
{
    Counter* counter = g_ObjectManager ? g_ObjectManager->GetCounter() : nullptr;
    return counter ? counter->GetWorkNode() : nullptr;
}

TableTask::TableTask(Table* table)
    : TimedTask("TableTask", 0)
    , m_Table(table)
{
}

TableTask::~TableTask()
{
    if (m_CleaningSoundPlaying && m_Table)
        m_Table->StopSound("SOUND_CLEAN_LOOP");
}

bool TableTask::IsCleaningTask() const
{
    if (!m_Table || m_Table->GetPlateState() != TABLE_PLATES_EMPTY)
        return false;
    const CustomerGroup* group = m_Table->GetCustomerGroup();
    return !group || group->GetState() != GROUP_STATE_ORDERED_AT_TABLE || group->IsDone();
}

bool TableTask::Start()
{
    if (!m_Table)
        return false;
    if (IsCleaningTask())
        return StartCleaning();
    const CustomerGroup* group = m_Table->GetCustomerGroup();
    // The constructor's 0 is replaced here, once it is known what the visit is for: 200 ms to
    // serve a waiting order, 0 when there is nothing to serve.
    SetDuration(group && group->GetState() == GROUP_STATE_ORDERED_AT_TABLE ? kServeMs : 0);
    return true;
}

// Offers the work to the cleaner first and cleans with the present worker only when there is no
// other cleaner or it declines. False means the cleaner accepted and this task does not go on.
bool TableTask::StartCleaning()
{
    B2Person* cleaner = g_PeopleManager ? g_PeopleManager->GetCleaner() : nullptr;
    if (cleaner && GetOwner() != cleaner) {
        Actor* owner = GetOwner();
        // The task is offered without an owner; after a refusal the owner is put back, since
        // GetPerson below needs the worker again.
        SetOwner(nullptr);
        if (cleaner->AcceptTask(this)) {
            // The cleaning is queued afresh for the table, while the false below keeps this task
            // from starting.
            if (g_TaskManager)
                g_TaskManager->QueueTableTask(m_Table);
            return false;
        }
        SetOwner(owner);
    }
    SetDuration(GetConstantInteger("TABLE_CLEAN_DURATION"));
    if (B2Person* worker = GetPerson()) {
        std::string animation = "CLEAN";
        // A table with fewer than two chairs is cleaned sideways. With the table's cell at x 4 and
        // the worker's at x 5 the worker turns left; an equal x or a missing cell gives
        // CLEAN_RIGHT.
        if (m_Table->GetNumChairs() < 2) {
            const GridNode* tableNode = m_Table->GetGridNode();
            const GridNode* workerNode = worker->GetGridNode();
            const bool tableLeft = tableNode && workerNode && tableNode->GetGridX() < workerNode->GetGridX();
            animation = tableLeft ? "CLEAN_LEFT" : "CLEAN_RIGHT";
        }
        worker->Animate(animation, -1, false, -1, false);
    }
    // From here on the plates are no longer TABLE_PLATES_EMPTY and IsCleaningTask answers false,
    // so m_CleaningStarted has to tell Complete what this task was doing.
    m_Table->SetPlateState(TABLE_PLATES_SIGN_FADING);
    m_CleaningStarted = true;
    m_Table->PlaySound("SOUND_CLEAN_LOOP", "sound", true);
    m_CleaningSoundPlaying = true;
    return true;
}

void TableTask::Complete()
{
    if (!m_Table)
        return;
    // The click that queued the task selected the table; without this a
    // table could be clicked only once.
    Deselect(m_Table);
    if (m_CleaningStarted) {
        FinishCleaning();
        return;
    }
    CustomerGroup* group = m_Table->GetCustomerGroup();
    if (group && group->GetState() == GROUP_STATE_ORDERED_AT_TABLE && g_WorkerTray) {
        if (g_WorkerTray->ServeOrder(group->GetSpawn().type, group->GetOrder()) > 0) {
            group->StartEating();
            PlayGameSound("SOUND_TABLE_SERVE", "sound");
        }
    }
    // Eating may have freed the table meanwhile; ask again.
    group = m_Table->GetCustomerGroup();
    const B2Person* worker = GetPerson();
    // Only a worker of type "norla" hands over a newspaper at a table; with another worker it
    // stays on the tray.
    if (group && worker && worker->GetType() == "norla")
        HandOverNewspaper(*group);
}

void TableTask::FinishCleaning()
{
    if (BrunchleyTrophyManager* trophies = Trophies())
        trophies->CheckCleanTables();
    m_Table->SetPlateState(TABLE_PLATES_NONE);
    // SetPlateState has hidden the plates but left their frames alone, so they are reset here for
    // the next guests. GetPlate answers null beyond the table's own chairs, and those are skipped.
    for (int32_t chair = 0; chair < Table::kMaxChairs; ++chair) {
        if (Qor2::Sprite* plate = m_Table->GetPlate(chair))
            plate->SetCurrentFrame(0);
    }
    if (m_CleaningSoundPlaying) {
        m_Table->StopSound("SOUND_CLEAN_LOOP");
        m_CleaningSoundPlaying = false;
    }
}

GridNode* TableTask::GetWorkNode() const
{
    return m_Table ? m_Table->GetWorkNode() : nullptr;
}

std::optional<ScriptArgument> TableTask::GetHookTarget(TaskHook) const
{
    // Without a table the hook still receives an argument, an empty ScriptArgument, rather than no
    // value at all.
    return m_Table ? m_Table->GetScriptArgument() : ScriptArgument();
}

RegisterTask::RegisterTask(Register* cashRegister)
    : TimedTask("RegisterTask", cashRegister ? cashRegister->GetWorkTime() : 0)
    , m_Register(cashRegister)
{
}

void RegisterTask::Complete()
{
    if (m_Register) {
        const B2Sprite* overhead = m_Register->GetOverhead();
        // Only a hint arrow is taken away; anything else shown over the register stays.
        if (overhead && overhead->GetTag() == B2Sprite::kHintArrowTag)
            m_Register->ClearOverhead();
    }
    const int32_t payers = g_QueueManager ? g_QueueManager->CollectPayments() : 0;
    BrunchleyTrophyManager* trophies = Trophies();
    if (trophies)
        trophies->CheckPaymentCombo(payers);
    if (payers > 0)
        PlayGameSound("SOUND_REGISTER_END", "sound");
    // Two or more payers in one visit earn the bonus and count for the payment chain; a visit with
    // 0 or 1 payer resets the chain.
    if (payers >= 2) {
        const int32_t bonus = ComboBonus(payers);
        if (DayInPlay* scene = GetDayInPlay())
            scene->AddMoney(bonus, false);
        Level* level = GetRunningLevel();
        if (m_Register && level) {
            // With 3 payers and a bonus of 50 the label reads "3", the translated text, then
            // "+50".
            const std::string text = std::to_string(payers) + " " + Qor2::GetText("TEXT_MONEY_MULTIPLE_CUSTOMER_PAY")
                + " +" + std::to_string(bonus);
            CreateSpriteLabelFloater(level->GetLayer(kFloaterLayer), text, m_Register->GetScreenX(),
                m_Register->GetScreenY() - m_Register->GetHeight(), 0);
        }
        if (trophies)
            trophies->CheckPaymentChain();
    } else if (trophies) {
        trophies->ResetPaymentChain();
    }
    Deselect(m_Register);
    // Runs whatever the number of payers, so a visit at which nobody pays calls RemoveBags too.
    if (Counter* counter = g_ObjectManager ? g_ObjectManager->GetCounter() : nullptr)
        counter->RemoveBags();
}

GridNode* RegisterTask::GetWorkNode() const
{
    return m_Register ? m_Register->GetWorkNode() : nullptr;
}

TelephoneTask::TelephoneTask(Telephone* telephone)
    : TimedTask("TelephoneTask", telephone ? telephone->GetWorkTime() : 0)
    , m_Telephone(telephone)
{
}

bool TelephoneTask::Start()
{
    if (!m_Telephone)
        return false;
    // Ringing is tested when the work starts, since it may have ended after the click. The refusal
    // clears the selection itself because the work in Complete is not reached.
    if (!m_Telephone->IsRinging()) {
        Deselect(m_Telephone);
        return false;
    }
    m_Telephone->RemoveModifiers();
    m_Telephone->HangUp();
    return true;
}

void TelephoneTask::Complete()
{
    Deselect(m_Telephone);
}

GridNode* TelephoneTask::GetWorkNode() const
{
    return m_Telephone ? m_Telephone->GetWorkNode() : nullptr;
}
