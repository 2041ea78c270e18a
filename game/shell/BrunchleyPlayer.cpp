/*
 * Keeps one player's profile: career position, scores, upgrades, hints, difficulty, trophies and
 * statistics. A profile starts from the defaults in Reset; one built from a stored node then has
 * Read lay the stored values over them, ending with a range check because the indices address
 * fixed-size tables. WriteIndexEntry stores the same keys, so reading and writing must change
 * together. During play, the current place is tracked apart from the furthest one reached, and a
 * day's score must be recorded before AdvanceDay, since both work on the current indices.
 */
#include "game/shell/BrunchleyPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PlayerManager.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceManager.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/ProfileNumbers.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

// Both hint lists together this long switch hints off: by then the player has
// seen nearly every hint.
constexpr size_t kHintsBeforeSwitchingOff = 104;

// Together these two mark a finished career as the furthest position. Each lies one past the last
// valid index, so the pair can't be mistaken for a playable day and must not index the score
// tables.
constexpr int32_t kCompleteRestaurantIdx = kNumRestaurants;
constexpr int32_t kCompleteDayIdx = kNumDaysPerRestaurant;
constexpr int32_t kHighestDifficulty = 2;

const std::string& CareerKey()
{
    // The mode's name becomes the tail of the position keys, so renaming the mode would cut stored
    // profiles off from their saved positions.
    return g_GameModeNames[kCareerGameMode];
}

// An item's text; empty for an item that is no value.
const std::string& ItemText(const Qor2::PropertyVector& items, int32_t index)
{
    static const std::string kNone;
    const Qor2::AbstractProperty* item = items.ItemAt(index);
    return item ? item->GetText() : kNone;
}

void ReadBoolean(const Qor2::PropertyNode& node, const char* key, bool& flag)
{
    // A missing key leaves the flag at its present value, which is how defaults survive older
    // profiles.
    if (node.HasProperty(key))
        flag = node.GetPropertyBool(key);
}

void ReadHintList(const Qor2::PropertyNode& node, const char* key, std::vector<int32_t>& list)
{
    const boost::shared_ptr<Qor2::PropertyVector> items = node.GetPropertyVector(key);
    // Ids are appended, so the list must be empty beforehand; Reset sees to that. A missing list
    // adds nothing.
    for (int32_t i = 0; items && i < items->GetCount(); ++i)
        list.push_back(ProfileNumber(ItemText(*items, i), key, 0));
}

// The decimal digits at the start of the text; 0 when there are none. Long
// runs stop growing, since such numbers are out of every table anyway.
int32_t LeadingNumber(const std::string& text)
{
    int32_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // The cap is applied after every digit, so the largest intermediate value is 1000000 * 10
        // + 9, well within int32_t. "12ab" gives 12, and a minus sign ends the scan at 0.
        number = std::min(number * 10 + (c - '0'), 1000000);
    }
    return number;
}

void ReadScoreTable(const Qor2::PropertyNode& node, const char* key, CareerScoreTable& table)
{
    const boost::shared_ptr<Qor2::PropertyVector> rows = node.GetPropertyVector(key);
    // Without a stored table the zeros from Reset remain.
    if (!rows)
        return;
    if (rows->GetCount() > kNumRestaurants)
        Qor2::DebugPrintf("\"%s\": %d rows past the %d restaurants are skipped\n", key,
            rows->GetCount() - kNumRestaurants, kNumRestaurants);
    // A table shorter than the career fills just its own rows and leaves the others as they were.
    for (int32_t r = 0; r < std::min(rows->GetCount(), kNumRestaurants); ++r) {
        const boost::shared_ptr<Qor2::PropertyVector> row = rows->GetItemVector(r);
        if (!row) {
            Qor2::DebugPrintf("\"%s\": row %d is no list and is skipped\n", key, r);
            // The row index still moves on, so a bad row costs one restaurant its scores without
            // shifting the later rows onto the wrong restaurants.
            continue;
        }
        if (row->GetCount() > kNumDaysPerRestaurant)
            Qor2::DebugPrintf("\"%s\": row %d has %d days past the %d and they are skipped\n", key, r,
                row->GetCount() - kNumDaysPerRestaurant, kNumDaysPerRestaurant);
        for (int32_t d = 0; d < std::min(row->GetCount(), kNumDaysPerRestaurant); ++d)
            table[r][d] = ProfileNumber(ItemText(*row, d), key, 0);
    }
}

void WriteInteger(Qor2::PropertyNode& node, const std::string& key, int32_t value)
{
    node.AddValue(new Qor2::PropertyValue(key, value));
}

void WriteHintList(Qor2::PropertyNode& node, const char* key, const std::vector<int32_t>& list)
{
    const boost::shared_ptr<Qor2::PropertyVector> items = node.AddVector(key);
    for (const int32_t id : list)
        items->AddValue(new Qor2::PropertyValue(std::string(), id));
}

void WriteScoreTable(Qor2::PropertyNode& node, const char* key, const CareerScoreTable& table)
{
    const boost::shared_ptr<Qor2::PropertyVector> rows = node.AddVector(key);
    // All rows carry the same name, so a row's position alone tells its restaurant, and a day's
    // position in the row tells its day. Empty scores must therefore be written too.
    for (const auto& days : table) {
        const boost::shared_ptr<Qor2::PropertyVector> row = rows->AddVector("restaurant");
        for (const int32_t score : days)
            row->AddNode(std::string(), "Integer")->AddValue(new Qor2::PropertyValue("value", score, true));
    }
}

bool IsCareerDay(int32_t restaurant, int32_t day)
{
    // Guards the score tables: the finished-career pair fails this test, as does any negative
    // index.
    return restaurant >= 0 && restaurant < kNumRestaurants && day >= 0 && day < kNumDaysPerRestaurant;
}

} // namespace

BrunchleyPlayer::BrunchleyPlayer(const std::string& name)
    : Qor2::AbstractPlayer(name)
    , m_TrophyManager(boost::make_shared<BrunchleyTrophyManager>())
{
    Reset();
}

BrunchleyPlayer::BrunchleyPlayer(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::AbstractPlayer(node)
    , m_TrophyManager(boost::make_shared<BrunchleyTrophyManager>())
{
    // The defaults must be in place before reading, since Read skips missing keys and appends to
    // the hint lists.
    Reset();
    if (node)
        Read(*node);
}

BrunchleyPlayer::~BrunchleyPlayer() = default;

// Puts the career, hints, upgrades and scores back to a new player's state. The name, trophies and
// statistics are not touched here.
void BrunchleyPlayer::Reset()
{
    m_CurGameMode = kCareerGameMode;
    m_CurRestaurantIdx.fill(0);
    m_CurDayIdx.fill(0);
    m_LastRestaurantIdx = 0;
    m_LastDayIdx = 0;
    m_DecorationCredits = 0;
    m_ResourceSection.clear();
    m_SeenShop = false;
    m_SeenIntro = false;
    m_ShowHints = true;
    m_MetaDifficulty = kHighestDifficulty;
    m_Difficulty = 1;
    m_NeverShowHints.clear();
    m_DontShowHints.clear();
    m_PlayedRestaurantAnimations.fill(false);
    // The first restaurant's animation counts as played from the start.
    m_PlayedRestaurantAnimations[0] = true;
    for (auto& upgrades : m_Upgrades)
        upgrades.fill(PlayerUpgrade());
    for (auto& days : m_CareerScores)
        days.fill(0);
    for (auto& days : m_CareerExpertScores)
        days.fill(0);
}

void BrunchleyPlayer::SetName(const std::string& name)
{
    m_Name = name;
    // An empty name leaves the player marked as unnamed.
    m_Named = !name.empty();
}

void BrunchleyPlayer::Read(const Qor2::PropertyNode& node)
{
    if (const auto flags = node.GetPropertyVector("played_restaurant_animations")) {
        if (flags->GetCount() > kNumRestaurants)
            Qor2::DebugPrintf("\"played_restaurant_animations\": %d flags past the %d restaurants are skipped\n",
                flags->GetCount() - kNumRestaurants, kNumRestaurants);
        for (int32_t r = 0; r < std::min(flags->GetCount(), kNumRestaurants); ++r) {
            const std::string& text = ItemText(*flags, r);
            // Any text other than an empty one or "false" counts as played. Restaurants beyond the
            // end of a short list keep their default.
            m_PlayedRestaurantAnimations[r] = !text.empty() && text != "false";
        }
    }
    ReadBoolean(node, "show_hints", m_ShowHints);
    ReadProfileNumber(node, "cur_gamemode", m_CurGameMode);
    ReadProfileNumber(node, "meta_difficulty", m_MetaDifficulty);
    ReadProfileNumber(node, "difficulty", m_Difficulty);
    ReadHintList(node, "dont_show_hints", m_DontShowHints);
    ReadHintList(node, "never_show_hints", m_NeverShowHints);
    if (const auto restaurants = node.GetPropertyVector("unlocked_upgrades"))
        ReadUpgrades(*restaurants);
    ReadScoreTable(node, "career_scores", m_CareerScores);
    ReadScoreTable(node, "career_expertscores", m_CareerExpertScores);
    if (const auto trophies = node.GetPropertyNode("trophy_manager"))
        LoadTrophies(*m_TrophyManager, trophies);
    if (const auto stats = node.GetPropertyNode("stats"))
        m_Statistics.Load(stats);
    ReadProfileNumber(node, "cur_restaurant_idx_" + CareerKey(), m_CurRestaurantIdx[kCareerGameMode]);
    ReadProfileNumber(node, "cur_day_idx_" + CareerKey(), m_CurDayIdx[kCareerGameMode]);
    ReadProfileNumber(node, "last_restaurant_idx_" + CareerKey(), m_LastRestaurantIdx);
    ReadProfileNumber(node, "last_day_idx_" + CareerKey(), m_LastDayIdx);
    ReadProfileNumber(node, "decoration_credits", m_DecorationCredits);
    ReadBoolean(node, "seen_shop", m_SeenShop);
    // Profiles stored before the introduction existed have played past it.
    m_SeenIntro = node.HasProperty("seen_intro") ? node.GetPropertyBool("seen_intro") : true;
    // This has to stay last, because the values above are taken over as stored, and the setters
    // and score methods later use them as array indices.
    CheckStoredRanges();
}

// Places each upgrade by the numbers that begin the node names, not by position, because locked
// upgrades are absent from the stored list. An upgrade node "4" under restaurant "2" lands in
// m_Upgrades[2][4].
void BrunchleyPlayer::ReadUpgrades(const Qor2::PropertyVector& restaurants)
{
    for (int32_t i = 0; i < restaurants.GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> restaurant = restaurants.GetItemNode(i);
        if (!restaurant)
            continue;
        const int32_t r = LeadingNumber(restaurant->GetName());
        for (const auto& child : restaurant->GetChildren()) {
            // The IsNode test is what makes the static_cast below valid.
            if (!child || !child->IsNode())
                continue;
            const int32_t u = LeadingNumber(child->GetName());
            // LeadingNumber can't return a negative value, so checking the upper bounds is enough.
            if (r >= kNumRestaurants || u >= kNumUpgradesPerRestaurant) {
                Qor2::DebugPrintf("\"unlocked_upgrades\": upgrade \"%s\" of restaurant \"%s\" has no place and is "
                                  "skipped\n",
                    child->GetName().c_str(), restaurant->GetName().c_str());
                continue;
            }
            const auto& upgrade = static_cast<const Qor2::PropertyNode&>(*child);
            // Being listed at all means unlocked; the stored flags add only the two details.
            m_Upgrades[r][u] = { true, upgrade.GetPropertyBool("animated"), upgrade.GetPropertyBool("secret") };
        }
    }
}

// Replaces stored values that are out of range with usable ones and logs each replacement. Every
// group is checked on its own, so one bad value does not cost the player the rest.
void BrunchleyPlayer::CheckStoredRanges()
{
    if (m_CurGameMode != kCareerGameMode) {
        Qor2::DebugPrintf(
            "Player \"%s\": game mode %d is unknown; the career is used\n", m_Name.c_str(), m_CurGameMode);
        m_CurGameMode = kCareerGameMode;
    }
    int32_t& restaurant = m_CurRestaurantIdx[kCareerGameMode];
    // The introduction's index is a legal current place although it is no career restaurant.
    if (restaurant != kIntroRestaurantIdx && (restaurant < 0 || restaurant >= kNumRestaurants)) {
        Qor2::DebugPrintf(
            "Player \"%s\": current restaurant %d is out of range; 0 is used\n", m_Name.c_str(), restaurant);
        restaurant = 0;
    }
    int32_t& day = m_CurDayIdx[kCareerGameMode];
    if (day < 0 || day >= kNumDaysPerRestaurant) {
        Qor2::DebugPrintf("Player \"%s\": current day %d is out of range; 0 is used\n", m_Name.c_str(), day);
        day = 0;
    }
    // The finished-career pair is accepted only as a whole. Restaurant kNumRestaurants with day 0,
    // for instance, is neither finished nor a career day and falls back to (0, 0).
    const bool complete = m_LastRestaurantIdx == kCompleteRestaurantIdx && m_LastDayIdx == kCompleteDayIdx;
    if (!complete && !IsCareerDay(m_LastRestaurantIdx, m_LastDayIdx)) {
        Qor2::DebugPrintf("Player \"%s\": furthest position (%d, %d) is out of range; (0, 0) is used\n", m_Name.c_str(),
            m_LastRestaurantIdx, m_LastDayIdx);
        m_LastRestaurantIdx = 0;
        m_LastDayIdx = 0;
    }
    if (m_Difficulty < 0 || m_Difficulty > kHighestDifficulty) {
        Qor2::DebugPrintf("Player \"%s\": difficulty %d is out of range; 1 is used\n", m_Name.c_str(), m_Difficulty);
        m_Difficulty = 1;
    }
    if (m_MetaDifficulty < 0 || m_MetaDifficulty > kHighestDifficulty) {
        Qor2::DebugPrintf(
            "Player \"%s\": automatic difficulty %d is out of range; 2 is used\n", m_Name.c_str(), m_MetaDifficulty);
        m_MetaDifficulty = kHighestDifficulty;
    }
}

// Writes the profile under the keys that Read expects. The base class writes its own part first,
// and the node must not be null.
void BrunchleyPlayer::WriteIndexEntry(const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    Qor2::AbstractPlayer::WriteIndexEntry(node);
    node->SetTypeName("BrunchleyPlayer");
    const boost::shared_ptr<Qor2::PropertyVector> animations = node->AddVector("played_restaurant_animations");
    for (const bool played : m_PlayedRestaurantAnimations)
        animations->AddBool(played);
    node->AddBool("show_hints", m_ShowHints);
    WriteInteger(*node, "cur_gamemode", m_CurGameMode);
    WriteInteger(*node, "meta_difficulty", m_MetaDifficulty);
    WriteInteger(*node, "difficulty", m_Difficulty);
    WriteHintList(*node, "dont_show_hints", m_DontShowHints);
    WriteHintList(*node, "never_show_hints", m_NeverShowHints);
    const boost::shared_ptr<Qor2::PropertyVector> upgrades = node->AddVector("unlocked_upgrades");
    for (int32_t r = 0; r < kNumRestaurants; ++r) {
        // The index becomes the node's name, which ReadUpgrades turns back into a number. A
        // restaurant without upgrades still gets its empty node.
        const boost::shared_ptr<Qor2::PropertyNode> restaurant = upgrades->AddNode(Qor2::IntToString(r), "Restaurant");
        for (int32_t u = 0; u < kNumUpgradesPerRestaurant; ++u) {
            const PlayerUpgrade& upgrade = m_Upgrades[r][u];
            // Locked upgrades are left out, because reading treats every listed upgrade as
            // unlocked.
            if (!upgrade.unlocked)
                continue;
            const boost::shared_ptr<Qor2::PropertyNode> element = restaurant->AddNode(Qor2::IntToString(u), "Upgrade");
            element->AddBool("animated", upgrade.animated, true);
            element->AddBool("secret", upgrade.secret, true);
        }
    }
    WriteScoreTable(*node, "career_scores", m_CareerScores);
    WriteScoreTable(*node, "career_expertscores", m_CareerExpertScores);
    SaveTrophies(*m_TrophyManager, node->AddNode("trophy_manager", "TrophyManager"));
    m_Statistics.Save(node->AddNode("stats", "Stats"));
    WriteInteger(*node, "cur_restaurant_idx_" + CareerKey(), m_CurRestaurantIdx[kCareerGameMode]);
    WriteInteger(*node, "cur_day_idx_" + CareerKey(), m_CurDayIdx[kCareerGameMode]);
    WriteInteger(*node, "last_restaurant_idx_" + CareerKey(), m_LastRestaurantIdx);
    WriteInteger(*node, "last_day_idx_" + CareerKey(), m_LastDayIdx);
    WriteInteger(*node, "decoration_credits", m_DecorationCredits);
    node->AddBool("seen_shop", m_SeenShop);
    node->AddBool("seen_intro", m_SeenIntro);
}

// Moves the current day and, in the career, carries the furthest day along. The restaurant must be
// set first, since the comparison uses the current one. The value is not range-checked here.
void BrunchleyPlayer::SetCurrentDayIndex(int32_t day)
{
    m_CurDayIdx[m_CurGameMode] = day;
    // Replays don't move the furthest position: with (2, 3) stored, day 5 of restaurant 1 changes
    // nothing, while day 4 of restaurant 2 gives (2, 4). After a finished career the furthest
    // restaurant matches no playable one, so the mark stays.
    if (m_CurGameMode == kCareerGameMode && day > m_LastDayIdx && GetCurrentRestaurantIndex() == m_LastRestaurantIdx)
        m_LastDayIdx = day;
}

// Moves the current restaurant and extends the furthest position when a new one is reached. The
// current day is kept, except when the career is finished, so callers changing restaurant set the
// day themselves.
void BrunchleyPlayer::SetCurrentRestaurantIndex(int32_t restaurant)
{
    m_CurRestaurantIdx[m_CurGameMode] = restaurant;
    // The introduction and other modes leave the furthest career position alone.
    if (restaurant == kIntroRestaurantIdx || m_CurGameMode != kCareerGameMode)
        return;
    if (restaurant > m_LastRestaurantIdx) {
        m_LastRestaurantIdx = restaurant;
        // A newly reached restaurant starts at its first day; the day reached in the previous one
        // must not carry over.
        m_LastDayIdx = 0;
    }
    // Going past the last restaurant finishes the career. The current place falls back to day 0 of
    // the last restaurant, so it stays playable, while the furthest position becomes the
    // finished-career pair.
    if (restaurant == kCompleteRestaurantIdx) {
        m_CurRestaurantIdx[m_CurGameMode] = kNumRestaurants - 1;
        m_CurDayIdx[m_CurGameMode] = 0;
        m_LastDayIdx = kCompleteDayIdx;
    }
}

// Steps to the next career day, moving to the next restaurant after the last day. Outside the
// career it does nothing.
void BrunchleyPlayer::AdvanceDay()
{
    if (m_CurGameMode != kCareerGameMode)
        return;
    const int32_t next = GetCurrentDayIndex() + 1;
    if (next != kNumDaysPerRestaurant) {
        SetCurrentDayIndex(next);
        return;
    }
    SetCurrentDayIndex(0);
    // After the last restaurant this passes kNumRestaurants, which the setter turns into a
    // finished career instead of keeping it as the current index.
    SetCurrentRestaurantIndex(GetCurrentRestaurantIndex() + 1);
}

// Stores the result of the current day and returns the best score from before, or 0 outside the
// career. With 500 stored, a score of 700 returns 500 and stores 700; a following 600 returns 700
// and stores nothing new.
int32_t BrunchleyPlayer::RecordDayScore(int32_t score, int32_t expertScore)
{
    const int32_t r = GetCurrentRestaurantIndex();
    const int32_t d = GetCurrentDayIndex();
    if (!IsCareerDay(r, d)) {
        Qor2::DebugPrintf("Restaurant %d, day %d is no career day; its score is not recorded\n", r, d);
        return 0;
    }
    // The expert mark is overwritten on each call, even when the player's score is no improvement.
    m_CareerExpertScores[r][d] = expertScore;
    // Read before the update, so the caller can compare the new score with the old best.
    const int32_t previous = m_CareerScores[r][d];
    if (score > previous)
        m_CareerScores[r][d] = score;
    return previous;
}

// Counts the career days still short of their expert score; 0 means that the whole career is at
// expert level.
int32_t BrunchleyPlayer::CountDaysWithoutExpert() const
{
    int32_t count = 0;
    for (int32_t r = 0; r < kNumRestaurants; ++r) {
        for (int32_t d = 0; d < kNumDaysPerRestaurant; ++d) {
            const int32_t expert = m_CareerExpertScores[r][d];
            // An unplayed day holds 0 for both values and would pass the first test, so an expert
            // score below 1 counts as not reached. With an expert score of 250, a score of 250 is
            // enough and 249 is not.
            if (m_CareerScores[r][d] < expert || expert < 1)
                ++count;
        }
    }
    return count;
}

// Looks at the two lists only. Whether hints are switched on at all is kept in m_ShowHints, which
// callers have to consult separately.
bool BrunchleyPlayer::ShouldShowHint(int32_t hintId) const
{
    const auto contains = [hintId](const std::vector<int32_t>& list) {
        return std::find(list.begin(), list.end(), hintId) != list.end();
    };
    return !contains(m_DontShowHints) && !contains(m_NeverShowHints);
}

void BrunchleyPlayer::SetDontShowHint(int32_t hintId)
{
    m_DontShowHints.push_back(hintId);
    LimitHints();
}

void BrunchleyPlayer::SetNeverShowHint(int32_t hintId)
{
    // An id already in the list is not added again, so repeated calls for one hint don't bring the
    // switch-off limit closer.
    if (std::find(m_NeverShowHints.begin(), m_NeverShowHints.end(), hintId) == m_NeverShowHints.end())
        m_NeverShowHints.push_back(hintId);
    LimitHints();
}

void BrunchleyPlayer::LimitHints()
{
    // The sizes are added up, so 60 and 44 entries reach the limit of 104. This only ever switches
    // hints off; shorter lists don't switch them back on.
    if (m_NeverShowHints.size() + m_DontShowHints.size() >= kHintsBeforeSwitchingOff)
        m_ShowHints = false;
}

void BrunchleyPlayer::ClearDontShowHints()
{
    m_DontShowHints.clear();
    m_ShowHints = false;
}

// Raises the automatic difficulty by one step, up to 2. Both streak counters start over, even if
// the difficulty was already at its highest.
void BrunchleyPlayer::IncreaseMetaDifficulty()
{
    m_MetaDifficulty = std::min(m_MetaDifficulty + 1, kHighestDifficulty);
    m_Statistics.m_LevelsInARowLost = 0;
    m_Statistics.m_LevelsInARowWon = 0;
}

void BrunchleyPlayer::DecreaseMetaDifficulty()
{
    // The lower end is 0, so a stored value stays within the range that CheckStoredRanges accepts.
    m_MetaDifficulty = std::max(m_MetaDifficulty - 1, 0);
    m_Statistics.m_LevelsInARowLost = 0;
    m_Statistics.m_LevelsInARowWon = 0;
}

const std::string& BrunchleyPlayer::GetCurrentResourceSection() const
{
    return GetRestaurantName(GetCurrentRestaurantIndex());
}

// Call this after the restaurant has changed: it unloads the section noted for the previous
// restaurant and notes the new one. Loading the new section is not done here.
void BrunchleyPlayer::UpdateResourceSection()
{
    const std::string& key = GetCurrentResourceSection();
    // Staying in the same restaurant must not unload resources that are still in use.
    if (key == m_ResourceSection)
        return;
    if (!m_ResourceSection.empty()) {
        const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
        if (resources)
            resources->UnloadSection(m_ResourceSection);
    }
    // The old name is needed for unloading, so it is replaced only now. It is replaced even
    // without a resource manager.
    m_ResourceSection = key;
}

std::string BrunchleyPlayer::GetRestaurantDescriptionPath() const
{
    return MakeRestaurantDescriptionPath(m_CurGameMode, GetCurrentRestaurantIndex());
}

std::string BrunchleyPlayer::GetDayDescriptionPath() const
{
    return MakeDayDescriptionPath(m_CurGameMode, GetCurrentDayIndex(), GetCurrentRestaurantIndex());
}

std::string BrunchleyPlayer::GetLayoutPath() const
{
    return MakeLayoutPath(m_CurGameMode, GetCurrentRestaurantIndex());
}

bool BrunchleyPlayer::HasUpgradeByIdx(int32_t restaurant, int32_t upgrade) const
{
    // Indices outside the table count as not owned, so callers may ask without checking them
    // first.
    if (restaurant < 0 || restaurant >= kNumRestaurants || upgrade < 0 || upgrade >= kNumUpgradesPerRestaurant)
        return false;
    return m_Upgrades[restaurant][upgrade].unlocked;
}

// Restores the manager's own state first, then each trophy's. The node must not be null; a missing
// trophy list leaves the trophies as they are.
void BrunchleyPlayer::LoadTrophies(TrophyManager<Trophy>& manager, const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    manager.Load(node);
    const boost::shared_ptr<Qor2::PropertyVector> trophies = node->GetPropertyVector("trophies");
    for (int32_t i = 0; trophies && i < trophies->GetCount(); ++i) {
        const boost::shared_ptr<Qor2::PropertyNode> stored = trophies->GetItemNode(i);
        if (!stored)
            continue;
        // Trophies are matched by name, so their order may change between saving and loading, and
        // an entry whose trophy no longer exists is skipped.
        if (const boost::shared_ptr<Trophy> trophy = manager.FindTrophy(stored->GetName()))
            trophy->Load(stored);
    }
}

void BrunchleyPlayer::SaveTrophies(TrophyManager<Trophy>& manager, const boost::shared_ptr<Qor2::PropertyNode>& node)
{
    manager.Save(node);
    const boost::shared_ptr<Qor2::PropertyVector> trophies = node->AddVector("trophies");
    for (int32_t i = 0; i < manager.GetNumTrophies(); ++i) {
        const boost::shared_ptr<Trophy> trophy = manager.GetTrophy(i);
        // The name written here is what LoadTrophies searches for, so renaming a trophy loses its
        // stored progress.
        trophy->Save(trophies->AddNode(trophy->GetName(), "Trophy"));
    }
}

boost::shared_ptr<Qor2::BaseObject> BrunchleyPlayer::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return boost::make_shared<BrunchleyPlayer>(node);
}

BrunchleyPlayer* GetCurrentPlayer()
{
    const boost::shared_ptr<Qor2::PlayerManager> players = Qor2::AppPlayerManager();
    // The result is null without a player manager, without a current player, or when that player
    // is of another type. The pointer is borrowed: callers must neither delete it nor keep it
    // across a change of player.
    return players ? dynamic_cast<BrunchleyPlayer*>(players->GetCurrentPlayer().get()) : nullptr;
}
