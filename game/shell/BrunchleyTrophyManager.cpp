/*
 * Keeps the counters and flags behind the player's trophies and awards a trophy once its condition
 * is met. Game events enter through the public checks, which mostly hand a trophy name and a
 * count-and-test lambda to the shared Check; it skips awarded trophies, runs the lambda, awards,
 * and then tests whether the trophy for all the others is due. Some conditions ask the current
 * player instead of a counter here. Load and Save carry the lasting counters under matching short
 * keys, while the payment chain and last combo are not stored.
 */
#include "game/shell/BrunchleyTrophyManager.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/PropertyTree.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/ProfileNumbers.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kDeliveriesForTrophy = 100;
constexpr int32_t kGrillProductsForTrophy = 500;
constexpr int32_t kCustomersForTrophy = 2500;
constexpr int32_t kCleanTablesForTrophy = 500;
constexpr int32_t kGroupsForPaymentCombo = 4;
constexpr int32_t kCombosForPaymentChain = 3;
constexpr int32_t kAllUpgrades = kNumRestaurants * kNumUpgradesPerRestaurant;
constexpr const char* kAllOthers = "GOTALLOTHERTROPHIES";

// The index of a career day's mouse flag; -1 outside the career's days.
int32_t MouseIndex(int32_t restaurant, int32_t day)
{
    if (restaurant < 0 || restaurant >= kNumRestaurants || day < 0 || day >= kNumDaysPerRestaurant)
        return -1;
    // Restaurant 2, day 3 gives 23 and the last career day, restaurant 4, day 9, gives 49; the
    // introductory restaurant 99 fails the test above.
    return restaurant * kNumDaysPerRestaurant + day;
}

template <size_t N> bool AllSet(const std::array<bool, N>& flags)
{
    return std::all_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
}

template <size_t N> int32_t CountSet(const std::array<bool, N>& flags)
{
    return static_cast<int32_t>(std::count(flags.begin(), flags.end(), true));
}

int32_t ReadCounter(const Qor2::PropertyNode& node, const char* key)
{
    int32_t counter = 0;
    ReadProfileNumber(node, key, counter);
    return counter;
}

// The items present, each into its place; what lies past the flags is
// ignored, items that are no value read 0.
template <size_t N> void ReadFlags(const Qor2::PropertyNode& node, const char* key, std::array<bool, N>& flags)
{
    const boost::shared_ptr<Qor2::PropertyVector> vector = node.GetPropertyVector(key);
    if (!vector)
        return;
    // A shorter stored list changes only its own leading places; the remaining flags stay as they
    // are.
    const int32_t count = std::min(vector->GetCount(), static_cast<int32_t>(N));
    for (int32_t i = 0; i < count; ++i) {
        const boost::shared_ptr<Qor2::PropertyValue> item = vector->GetItemValue(i);
        flags[static_cast<size_t>(i)] = item && ProfileNumber(item->GetText(), key, 0) != 0;
    }
}

template <size_t N> void WriteFlags(Qor2::PropertyNode& node, const char* key, const std::array<bool, N>& flags)
{
    // Position alone ties an item to its flag, so false flags are written too; skipping them would
    // shift the later ones.
    const boost::shared_ptr<Qor2::PropertyVector> vector = node.AddVector(key);
    for (bool flag : flags)
        vector->AddValue(new Qor2::PropertyValue(std::string(), flag ? 1 : 0));
}

} // namespace

BrunchleyTrophyManager::BrunchleyTrophyManager()
{
    // The counters already start at 0 through their initializers; this call is needed to fill the
    // product list. Within a constructor the virtual call runs this class's version.
    ResetCounters();
}

BrunchleyTrophyManager::~BrunchleyTrophyManager() = default;

void BrunchleyTrophyManager::ResetCounters()
{
    m_DeliveriesAccepted = 0;
    m_GrillProductsMade = 0;
    m_CustomersServed = 0;
    m_ChosenPartner = 0;
    m_CleanTables = 0;
    m_FriendsFound.fill(false);
    m_MiceCaught.fill(false);
    m_PaymentChain = 0;
    m_LastPaymentCombo = 0;
    // Clearing first drops names that are not in the constant list, such as ones Load brought in
    // from a profile.
    m_ProductsMade.clear();
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const boost::shared_ptr<Qor2::PropertyVector> products = constants ? constants->GetVector("ALL_PRODUCTS") : nullptr;
    for (int32_t i = 0; products && i < products->GetCount(); ++i)
        m_ProductsMade[products->GetItem(i)->GetText()] = false;
}

void BrunchleyTrophyManager::Load(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    m_DeliveriesAccepted = ReadCounter(*node, "deliv");
    m_GrillProductsMade = ReadCounter(*node, "grill");
    m_CustomersServed = ReadCounter(*node, "cust");
    m_ChosenPartner = ReadCounter(*node, "partner");
    m_CleanTables = ReadCounter(*node, "tables");
    ReadFlags(*node, "mice", m_MiceCaught);
    ReadFlags(*node, "friends", m_FriendsFound);
    if (const boost::shared_ptr<Qor2::PropertyNode> products = node->GetPropertyNode("prod")) {
        // Stored names replace the map instead of merging into it; without a "prod" node the
        // present map stays.
        m_ProductsMade.clear();
        for (const boost::shared_ptr<Qor2::AbstractProperty>& product : products->GetChildren())
            m_ProductsMade[product->GetName()] = ProfileNumber(product->GetText(), product->GetName(), 0) != 0;
    }
}

void BrunchleyTrophyManager::Save(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    node->AddValue(new Qor2::PropertyValue("deliv", m_DeliveriesAccepted));
    node->AddValue(new Qor2::PropertyValue("grill", m_GrillProductsMade));
    node->AddValue(new Qor2::PropertyValue("cust", m_CustomersServed));
    node->AddValue(new Qor2::PropertyValue("partner", m_ChosenPartner));
    node->AddValue(new Qor2::PropertyValue("tables", m_CleanTables));
    WriteFlags(*node, "mice", m_MiceCaught);
    WriteFlags(*node, "friends", m_FriendsFound);
    const boost::shared_ptr<Qor2::PropertyNode> products = node->AddNode("prod", "Data");
    for (const auto& [name, made] : m_ProductsMade)
        products->AddValue(new Qor2::PropertyValue(name, made ? 1 : 0));
}

eTrophyAwardResult BrunchleyTrophyManager::Check(const char* trophy, const std::function<bool()>& countAndTest)
{
    // Testing this before the lambda runs freezes the counters at the award: after the 100th
    // delivery m_DeliveriesAccepted stays at 100.
    if (IsAwardedByName(trophy))
        return TROPHY_ALREADY_AWARDED;
    // The lambda runs first, so its count is kept even when AwardTrophy answers false and the
    // caller gets TROPHY_COUNTED.
    if (!countAndTest() || !AwardTrophy(trophy))
        return TROPHY_COUNTED;
    // This award may have been the last one outstanding. The result is dropped, since the caller
    // asked about its own trophy.
    CheckAllOthers();
    return TROPHY_AWARDED;
}

eTrophyAwardResult BrunchleyTrophyManager::CheckDeliveriesAccepted()
{
    // The increment comes before the comparison: with 99 stored, this call makes 100 and awards.
    return Check("DELIVERIESACCEPTED", [this] { return ++m_DeliveriesAccepted >= kDeliveriesForTrophy; });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckGrillProductsMade(int32_t count)
{
    return Check("GRILLPRODUCTSMADE", [this, count] {
        // The sum is formed in 64 bits and clamped, because a large count could overflow int32_t.
        // With 498 stored, a count of 3 gives 501 and awards.
        m_GrillProductsMade
            = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(m_GrillProductsMade) + count,
                std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        return m_GrillProductsMade >= kGrillProductsForTrophy;
    });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckCustomersServed()
{
    return Check("CUSTOMERSSERVED", [this] { return ++m_CustomersServed >= kCustomersForTrophy; });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckChosenPartner(ePartner partner)
{
    return Check("PARTNERCHOSEN", [this, partner] {
        // Stored even when 0, so a choice can be taken back until the trophy is awarded; after
        // that Check leaves the partner as it is.
        m_ChosenPartner = partner;
        return partner != 0;
    });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckCleanTables()
{
    return Check("CLEANTABLES", [this] { return ++m_CleanTables >= kCleanTablesForTrophy; });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckFoundObjects(int32_t index)
{
    return Check("FOUNDLARKSPIREOBJECTS", [this, index] {
        if (index >= 0 && index < kNumFriends)
            m_FriendsFound[static_cast<size_t>(index)] = true;
        return AllSet(m_FriendsFound);
    });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckAllDaysExpert()
{
    return Check("ALLDAYSEXPERT", [] {
        const BrunchleyPlayer* player = GetCurrentPlayer();
        return player && player->CountDaysWithoutExpert() == 0;
    });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckPrePreparedOrder()
{
    return Check("PREPREPAREDORDER", [] { return true; });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckExtraStock()
{
    return Check("EXTRASTOCK", [] { return true; });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckCaughtAllMice()
{
    return Check("COUGHTALLMICE", [this] {
        const BrunchleyPlayer* player = GetCurrentPlayer();
        // The position is read at the time of the call, so call this before the player moves on to
        // the next day.
        const int32_t index
            = player ? MouseIndex(player->GetCurrentRestaurantIndex(), player->GetCurrentDayIndex()) : -1;
        if (index >= 0)
            m_MiceCaught[static_cast<size_t>(index)] = true;
        return AllSet(m_MiceCaught);
    });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckPaymentCombo(int32_t groups)
{
    return Check("PAYMENTCOMBO", [this, groups] {
        // Recorded below the threshold as well: 3 groups are only remembered, 4 award. Once the
        // trophy is awarded the value no longer follows new combos.
        m_LastPaymentCombo = groups;
        return groups >= kGroupsForPaymentCombo;
    });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckBoughtAllUpgrades()
{
    return Check("BOUGHTALLUPGRADES", [] { return CountBoughtUpgrades() >= kAllUpgrades; });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckProductsPrepared(const std::string& product)
{
    Qor2::LogOutput(std::string(), "Made product: " + product + "\n");
    return Check("PRODUCTSPREPARED", [this, &product] {
        // No early exit, since one product can match several names: with TEA and ICETEA listed,
        // making ICETEA marks both.
        for (auto& [name, made] : m_ProductsMade) {
            if (product.find(name) != std::string::npos)
                made = true;
        }
        return std::all_of(
            m_ProductsMade.begin(), m_ProductsMade.end(), [](const auto& entry) { return entry.second; });
    });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckListenedToEveryone()
{
    return Check("LISTENEDALL", [] { return true; });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckPaymentChain()
{
    // Three calls with no reset between them award: 1, 2, then 3. ResetPaymentChain or
    // ResetDayCounters sends the count back to 0.
    return Check("PAYMENTCHAIN", [this] { return ++m_PaymentChain >= kCombosForPaymentChain; });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckSantasSecret()
{
    return Check("SANTASSECRET", [] { return true; });
}

eTrophyAwardResult BrunchleyTrophyManager::CheckAllOthers()
{
    if (IsAwardedByName(kAllOthers))
        return TROPHY_ALREADY_AWARDED;
    for (const TrophyPtr& trophy : m_Trophies) {
        // The trophy must skip itself, or it would wait for its own award and never come.
        if (!trophy->IsAwarded() && trophy->GetName() != kAllOthers)
            return TROPHY_COUNTED;
    }
    // Awards directly instead of through Check, which would call back into this method.
    return AwardTrophy(kAllOthers) ? TROPHY_AWARDED : TROPHY_COUNTED;
}

void BrunchleyTrophyManager::ResetDayCounters()
{
    m_PaymentChain = 0;
    m_LastPaymentCombo = 0;
}

bool BrunchleyTrophyManager::IsFriendFound(int32_t index) const
{
    return index >= 0 && index < kNumFriends && m_FriendsFound[static_cast<size_t>(index)];
}

int32_t BrunchleyTrophyManager::GetNumFriendsFound() const
{
    return CountSet(m_FriendsFound);
}

int32_t BrunchleyTrophyManager::GetNumMiceCaught() const
{
    return CountSet(m_MiceCaught);
}

bool BrunchleyTrophyManager::IsMouseUncaught(int32_t restaurant, int32_t day) const
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    if (restaurant < 0)
        restaurant = player ? player->GetCurrentRestaurantIndex() : -1;
    if (day < 0)
        day = player ? player->GetCurrentDayIndex() : -1;
    const int32_t index = MouseIndex(restaurant, day);
    // The index test comes first, so -1 never reaches the array; without a current player a
    // negative argument ends here as uncaught.
    return index < 0 || !m_MiceCaught[static_cast<size_t>(index)];
}

int32_t CountBoughtUpgrades()
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    int32_t count = 0;
    // The null test in the loop condition makes the count 0 when there is no current player.
    for (int32_t r = 0; player && r < kNumRestaurants; ++r) {
        for (int32_t u = 0; u < kNumUpgradesPerRestaurant; ++u)
            count += player->HasUpgradeByIdx(r, u) ? 1 : 0;
    }
    return count;
}
