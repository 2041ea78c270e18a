#pragma once
#include "game/scriptkit/CheckedRef.h"
#include "game/shell/Trophy.h"
#include "game/shell/TrophyManager.h"
#include "game/shell/CareerKeys.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// What a trophy check did.
enum eTrophyAwardResult : int32_t {
    TROPHY_AWARDED = 0, // awarded by this call
    TROPHY_COUNTED = 1, // counted; the condition does not hold yet
    TROPHY_ALREADY_AWARDED = 2, // nothing was counted
};

// The partner the player chose in the story; 0 is none.
using ePartner = int32_t;

// The player's trophy manager: the game's seventeen trophies over the
// generic list. Each trophy has a check that the game (or a day's script)
// calls when something that counts towards it happens; the check counts,
// and awards the trophy once its condition holds. Once a trophy is awarded
// its check counts nothing more. The last trophy comes with all the others.
// The counters are kept in the profile, so progress spans days and runs.
class BrunchleyTrophyManager : public TrophyManager<Trophy>, public ScriptTracked {
public:
    static constexpr int32_t kNumFriends = 10;
    static constexpr int32_t kNumMice = kNumRestaurants * kNumDaysPerRestaurant;

    BrunchleyTrophyManager();
    ~BrunchleyTrophyManager() override;

    // Every counter 0 and flag false; the made products are the constant
    // list "ALL_PRODUCTS", none made.
    void ResetCounters() override;
    // Slides in at the top left, stays "TROPHY_POPUP_DISPLAY_TIME" ms and
    // slides out, removing itself; a missing picture, font or sound leaves
    // its part out, the timing stays.
    void ShowPopup(const TrophyPtr& trophy, Qor2::GameNode* popupNode) override;
    // Missing keys read 0; of "mice" and "friends" the items present are
    // read, each in its place; a text that is no number reads 0.
    void Load(const boost::shared_ptr<Qor2::PropertyNode>& node) override;
    void Save(const boost::shared_ptr<Qor2::PropertyNode>& node) override;

    eTrophyAwardResult CheckDeliveriesAccepted();
    eTrophyAwardResult CheckGrillProductsMade(int32_t count);
    eTrophyAwardResult CheckCustomersServed();
    eTrophyAwardResult CheckChosenPartner(ePartner partner);
    eTrophyAwardResult CheckCleanTables();
    // A hidden object's index outside 0..9 counts nothing.
    eTrophyAwardResult CheckFoundObjects(int32_t index);
    eTrophyAwardResult CheckAllDaysExpert();
    eTrophyAwardResult CheckPrePreparedOrder();
    eTrophyAwardResult CheckExtraStock();
    // The current player's restaurant and day; outside the career's days
    // (the introductory restaurant) it counts nothing.
    eTrophyAwardResult CheckCaughtAllMice();
    eTrophyAwardResult CheckPaymentCombo(int32_t groups);
    eTrophyAwardResult CheckBoughtAllUpgrades();
    // Marks every listed product whose name occurs in the made product's
    // name (so a short name is marked by longer names that hold it).
    eTrophyAwardResult CheckProductsPrepared(const std::string& product);
    eTrophyAwardResult CheckListenedToEveryone();
    eTrophyAwardResult CheckPaymentChain();
    eTrophyAwardResult CheckSantasSecret();
    // "GOTALLOTHERTROPHIES" once every other trophy of the list is awarded.
    eTrophyAwardResult CheckAllOthers();

    // The values that last one day: the payment chain and the last combo.
    void ResetDayCounters();

    int32_t GetNumFriendsFound() const;
    // False outside 0..9.
    bool IsFriendFound(int32_t index) const;
    int32_t GetNumMiceCaught() const;
    // A negative restaurant or day means the current player's; a day with
    // no mouse flag (outside the career's days) counts as uncaught.
    bool IsMouseUncaught(int32_t restaurant, int32_t day) const;

    int32_t GetDeliveriesAccepted() const { return m_DeliveriesAccepted; }
    int32_t GetGrillProductsMade() const { return m_GrillProductsMade; }
    int32_t GetCustomersServed() const { return m_CustomersServed; }
    ePartner GetChosenPartner() const { return m_ChosenPartner; }
    int32_t GetCleanTables() const { return m_CleanTables; }
    int32_t GetPaymentChain() const { return m_PaymentChain; }
    // A single payment breaks the chain of multiple payments.
    void ResetPaymentChain() { m_PaymentChain = 0; }
    int32_t GetLastPaymentCombo() const { return m_LastPaymentCombo; }
    // Product name to whether it was made at least once.
    const std::map<std::string, bool>& GetProductsMade() const { return m_ProductsMade; }

private:
    // The one procedure of every check: an awarded trophy counts nothing;
    // otherwise count, and award when the condition then holds.
    eTrophyAwardResult Check(const char* trophy, const std::function<bool()>& countAndTest);

    int32_t m_DeliveriesAccepted = 0;
    int32_t m_GrillProductsMade = 0;
    int32_t m_CustomersServed = 0;
    ePartner m_ChosenPartner = 0;
    int32_t m_CleanTables = 0;
    std::array<bool, kNumFriends> m_FriendsFound {};
    // By restaurant x 10 + day.
    std::array<bool, kNumMice> m_MiceCaught {};
    std::map<std::string, bool> m_ProductsMade;
    int32_t m_PaymentChain = 0;
    int32_t m_LastPaymentCombo = 0;
};

// The upgrades the current player has bought, 0 to 30.
int32_t CountBoughtUpgrades();
