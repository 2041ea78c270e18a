/*
 * Runs the trophy room, where the mouse picks a place either on a visible rocket or on a
 * compartment of the box, and the labels describe that place. Activate collects the sprites, masks
 * and labels that the other methods use, so it has to run first. A mouse move passes through
 * HitTestRockets, HitTestBox and ShowTexts, which share m_Hovered: the hit tests set it, and
 * ShowTexts reads it or resets it to -1. The fireworks form a separate path, in which
 * StartFireworks locks the buttons and lowers the music and EndFireworks undoes both.
 */
#include "game/scenes/SceneTrophy.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/GameText.h"
#include "engine/core/NumberText.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/resources/Mask.h"
#include "engine/resources/ResourceManager.h"
#include "game/scenes/FireworksShow.h"
#include "game/scenes/MusicFade.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneShop.h"
#include "game/scenes/TrophyPlaces.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/Trophy.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/shell/CareerKeys.h"
#include "game/shell/ResourceLookup.h"
#include "game/shell/ThresholdSprite.h"

#include <cmath>

namespace {

// The box highlight shows only the compartment levels within this band
// below its threshold.
constexpr float kHighlightBand = 10.0f;
// A grey value of the box's hit picture codes compartment 19 - value / 12.75.
constexpr float kCompartmentStep = 12.75f;
// Codes outside 2 to 19 mean no compartment. Inside the range code 19 is place 0 and code 2 is
// place 17.
constexpr int32_t kFirstCode = 2;
constexpr int32_t kLastCode = 19;
// Trophy ids with a counter.
constexpr int32_t kFriendsTrophy = 0;
constexpr int32_t kGrillTrophy = 1;
constexpr int32_t kExpertTrophy = 2;
constexpr int32_t kUpgradesTrophy = 3;
constexpr int32_t kTablesTrophy = 4;
constexpr int32_t kMiceTrophy = 6;
constexpr int32_t kCustomersTrophy = 7;
constexpr int32_t kPartnerTrophy = 13;
constexpr int32_t kDeliveriesTrophy = 16;
constexpr int32_t kAllTrophiesTrophy = 17;
// The career's days; the expert trophy counts those reached.
constexpr int32_t kCareerDays = kNumRestaurants * kNumDaysPerRestaurant;
constexpr float kShowMusicVolume = 0.4f;
constexpr int32_t kMusicFadeMs = 1000;

// Places count from 0 but the names count from 1: place 0 with "_HIT" gives "TROPHY_ROCKET_1_HIT".
// An empty suffix gives the name of the sprite in the scene.
std::string RocketName(int32_t place, const char* suffix)
{
    return "TROPHY_ROCKET_" + Qor2::IntToString(place + 1) + suffix;
}

std::string TrophyText(int32_t place, const char* suffix)
{
    return "TEXT_TROPHIES_ROCKET" + Qor2::IntToString(place + 1) + suffix;
}

// A String constant; empty when there is none.
std::string ConstantText(const std::string& name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants && constants->HasString(name) ? constants->GetString(name) : std::string();
}

// Puts the value in for each "%s", so "%s of %s" with "7" becomes "7 of 7". The search resumes
// behind the inserted value; otherwise a value that itself contains "%s" would be replaced without
// end.
std::string ReplaceEvery(std::string text, const std::string& value)
{
    static const std::string kMark = "%s";
    for (size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + value.size()))
        text.replace(at, kMark.size(), value);
    return text;
}

void SetLabelText(Qor2::Label* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

// Both indices must equal their counts exactly. Without a player the career counts as unfinished.
bool IsCareerFinished(const BrunchleyPlayer* player)
{
    return player && player->m_LastRestaurantIdx == kNumRestaurants && player->m_LastDayIdx == kNumDaysPerRestaurant;
}

} // namespace

SceneTrophy::SceneTrophy(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : SceneBrunchley(node, sceneManager)
{
}

SceneTrophy::~SceneTrophy() = default;

void SceneTrophy::CreateComponents()
{
    SceneBrunchley::CreateComponents();
    if (!GetComponents())
        return;
    // The scene is passed as a GameNode pointer because the handlers receive it as void* and cast
    // it back to exactly that type. Passing another pointer type would break that cast.
    if (!SetComponentHandler("BUTTON_BACK", static_cast<Qor2::GameNode*>(this), &SceneShop::OnMap))
        ReportMissingSceneData("The component BUTTON_BACK of the trophy room");
    if (!SetComponentHandler("BUTTON_SHOW", static_cast<Qor2::GameNode*>(this), &SceneTrophy::OnShowFireworks))
        ReportMissingSceneData("The component BUTTON_SHOW of the trophy room");
}

bool SceneTrophy::Activate()
{
    const bool activated = SceneBrunchley::Activate();
    m_FireworksRunning = false;

    m_ShowButton = FindSceneChild<Qor2::GameNode>(this, "BUTTON_SHOW");
    // The show is offered only after the whole career. The clickable state is set again because
    // StartFireworks switches it off.
    if (auto* button = dynamic_cast<Qor2::Button*>(m_ShowButton)) {
        const bool finished = IsCareerFinished(GetCurrentPlayer());
        button->SetClickableState(true);
        button->SetEnabled(finished);
        button->SetVisible(finished);
    }

    const BrunchleyTrophyManager* trophies = CurrentTrophies();
    // Both lists get one entry per place, null ones included, so that the same index finds a
    // place's rocket and its mask.
    m_Rockets.clear();
    m_HitMasks.clear();
    for (int32_t place = 0; place < kTrophyPlaces; ++place) {
        auto* rocket = FindSceneChild<Qor2::Sprite>(this, RocketName(place, ""));
        m_Rockets.push_back(rocket);
        m_HitMasks.push_back(FindMask(RocketName(place, "_HIT"), kSection));
        const boost::shared_ptr<Trophy> trophy = FindTrophyAtPlace(trophies, place);
        const bool awarded = trophy && trophy->IsAwarded();
        // Entering the room marks each awarded trophy as shown. From here on a visible rocket
        // stands for an awarded trophy, which the hit tests and ShowTexts rely on.
        if (awarded)
            trophy->SetShown(true);
        if (rocket)
            rocket->SetVisible(awarded);
    }

    m_Hovered = -1;
    m_PlateHover = FindSceneChild<Qor2::GameNode>(this, "TROPHY_PLATE_HOVER");
    m_TitleLabel = FindSceneChild<Qor2::Label>(this, "LABEL_TROPHY_TITLE");
    m_DescriptionLabel = FindSceneChild<Qor2::Label>(this, "LABEL_TROPHY_DESCRIPTION");
    m_CounterLabel = FindSceneChild<Qor2::Label>(this, "LABEL_TROPHY_COUNTER");
    // Needs the plate and the labels found just above, and puts them into the state for no place
    // under the mouse.
    ShowTexts(false);

    Qor2::GameNode* box = FindSceneChild<Qor2::GameNode>(this, "NODE_BOX_HIGHLIGHT");
    // The previous activation's node is marked obsolete before the pointer is overwritten;
    // otherwise the box would collect one more overlay with each visit.
    ReplaceNode(m_BoxHighlight.Get());
    m_BoxHighlight = new ThresholdSprite(true, kHighlightBand);
    m_BoxHighlight->SetAnchorPointType(Qor2::ANCHOR_TOPLEFT);
    CreateThresholdOverlay(m_BoxHighlight.Get(), FindImage("TROPHY_BOX_HOVER", kSection));
    m_BoxHighlight->SetThresholdImage(FindMask("TROPHY_MASK", kSection));
    m_BoxHighlight->SetName("BOX_COMPARTMENTS");
    m_BoxHighlight->SetThreshold(0.0f);

    ReplaceNode(m_BoxHitSprite.Get());
    m_BoxHitSprite = new Qor2::Sprite(0.0f, 0.0f, FindImage("TROPHY_HITMASK", kSection));
    m_BoxHitSprite->SetAnchorPointType(Qor2::ANCHOR_TOPLEFT);
    // Stays invisible: HitTestBox uses it just for its pixels and for turning screen coordinates
    // into picture coordinates.
    m_BoxHitSprite->SetVisible(false);
    if (box) {
        box->AddChild(m_BoxHighlight.Get());
        box->AddChild(m_BoxHitSprite.Get());
    }

    ReplaceNode(m_Fireworks.Get());
    m_Fireworks = new FireworksShow(this);
    return activated;
}

// Accepts null, as on the first activation, and leaves a node without a parent unmarked.
void SceneTrophy::ReplaceNode(Qor2::GameNode* old)
{
    if (old && old->GetParent())
        old->SetObsolete(true);
}

void SceneTrophy::Deactivate()
{
    if (const auto resources = Qor2::AppResourceManager())
        resources->UnloadSection(kSection);
    SceneBrunchley::Deactivate();
}

// Null means either a place out of range, such as -1 for no hover, or a place whose sprite was not
// found, so callers have to check.
Qor2::Sprite* SceneTrophy::GetRocket(int32_t place) const
{
    return place >= 0 && place < static_cast<int32_t>(m_Rockets.size()) ? m_Rockets[static_cast<size_t>(place)]
                                                                        : nullptr;
}

// When the picture is missing, the rocket keeps the one it has.
void SceneTrophy::ShowRocketLook(int32_t place, bool hovered)
{
    if (Qor2::Sprite* rocket = GetRocket(place)) {
        if (const auto picture = FindImage(RocketName(place, hovered ? "_HOVER" : "_REST"), kSection))
            rocket->SetResourceImage(picture);
    }
}

bool SceneTrophy::HitTestRockets(float x, float y)
{
    bool found = false;
    // Goes from the last place to the first, so the higher place wins where rockets overlap. The
    // loop runs on after a hit because it also puts the other rockets back to their rest look.
    for (int32_t place = static_cast<int32_t>(m_Rockets.size()) - 1; place >= 0; --place) {
        Qor2::Sprite* rocket = m_Rockets[static_cast<size_t>(place)];
        bool hit = false;
        if (!found && rocket && rocket->IsVisible() && rocket->IsInside(x, y)) {
            const Qor2::Point_t<float> local = rocket->ScreenToLocal(x, y);
            const boost::shared_ptr<Qor2::Mask>& mask = m_HitMasks[static_cast<size_t>(place)];
            // A rocket without a mask cannot be hit. Floor matters left of and above the picture:
            // -0.5 becomes -1, where a plain cast would give 0 and test the edge pixel.
            hit = mask
                && mask->TestBit(static_cast<int32_t>(std::floor(local.x)), static_cast<int32_t>(std::floor(local.y)));
        }
        ShowRocketLook(place, hit);
        if (hit) {
            m_Hovered = place;
            found = true;
        }
    }
    return found;
}

bool SceneTrophy::OnMouseMove(const Qor2::MouseMessageData* data)
{
    if (!data)
        return false;
    bool found = HitTestRockets(data->x, data->y);
    // The box comes second because it accepts only a compartment that agrees with the place in
    // m_Hovered, and because the rocket test has just reset the looks it may change.
    found = HitTestBox(data->x, data->y) || found;
    ShowTexts(found);
    return found;
}

void SceneTrophy::ShowTexts(bool found)
{
    // The defaults are set first and overwritten below, so each early return leaves a complete set
    // of texts and no stale counter.
    SetLabelText(m_TitleLabel, ConstantText("TEXT_TROPHIES_DEFAULT_TITLE"));
    SetLabelText(m_DescriptionLabel, ConstantText("TEXT_TROPHIES_DEFAULT_DESCRIPTION"));
    SetLabelText(m_CounterLabel, std::string());
    if (!found) {
        if (m_PlateHover)
            m_PlateHover->SetVisible(false);
        if (m_BoxHighlight)
            m_BoxHighlight->SetThreshold(0.0f);
        m_Hovered = -1;
        return;
    }
    // Valid here because both hit tests store a place in m_Hovered before they answer true.
    const int32_t place = m_Hovered;
    if (m_PlateHover)
        m_PlateHover->SetVisible(true);
    // Each place lowers the threshold by 0.05: place 0 gives 1.02 - 0.05 = 0.97 and place 17 gives
    // 1.02 - 0.90 = 0.12.
    if (m_BoxHighlight)
        m_BoxHighlight->SetThreshold(1.02f - static_cast<float>(place + 1) / 20.0f);
    // A place no trophy claims keeps the default texts.
    if (!FindTrophyAtPlace(CurrentTrophies(), place))
        return;
    SetLabelText(m_TitleLabel, ConstantText(TrophyText(place, "_TITLE")));
    SetLabelText(m_DescriptionLabel, ConstantText(TrophyText(place, "_DESCRIPTION")));
    const Qor2::Sprite* rocket = GetRocket(place);
    // An awarded trophy gets its achieved text and returns before the counter, so progress is
    // shown just for trophies still to be won.
    if (rocket && rocket->IsVisible()) {
        std::string achieved = ConstantText(TrophyText(place, "_DESCRIPTION_ACHIEVED"));
        // The counter of this trophy is not an amount but the number of the chosen partner: 3
        // looks up "TEXT_PARTNER3". A missing or empty name becomes "-".
        if (place == kPartnerTrophy) {
            const std::string partner = "TEXT_PARTNER" + Qor2::IntToString(GetTrophyCounter(kPartnerTrophy));
            const std::string name = ConstantText(partner);
            achieved = ReplaceEvery(achieved, name.empty() ? "-" : name);
        }
        SetLabelText(m_DescriptionLabel, achieved);
        return;
    }
    const std::string counter = ConstantText(TrophyText(place, "_COUNTER"));
    // The place serves directly as the trophy id. The check against -1 also makes the unsigned
    // cast below valid.
    const int32_t value = GetTrophyCounter(place);
    // A trophy without a counter shows none, whatever its text says.
    if (!counter.empty() && value >= 0) {
        const std::string digits
            = Qor2::FormatThousands(static_cast<uint32_t>(value), Qor2::GetText("CTEXT_DIGIT_GROUPING_SYMBOL"));
        SetLabelText(m_CounterLabel, ReplaceEvery(counter, digits));
    }
}

int32_t SceneTrophy::CompartmentOfValue(int32_t value)
{
    // The cast cuts off the fraction: 100 / 12.75 = 7.84 becomes code 7 and so place 12. Pure
    // black gives code 0 and pure white code 20, and both answer -1.
    const int32_t code = static_cast<int32_t>(static_cast<float>(value) / kCompartmentStep);
    return code < kFirstCode || code > kLastCode ? -1 : kLastCode - code;
}

bool SceneTrophy::HitTestBox(float x, float y)
{
    if (!m_BoxHitSprite)
        return false;
    const boost::shared_ptr<Qor2::Image> picture = m_BoxHitSprite->GetResourceImage();
    const boost::shared_ptr<Qor2::ImageFrame> frame = picture ? picture->GetFirstFrame() : nullptr;
    if (!frame || !frame->GetData())
        return false;
    const Qor2::Point_t<float> local = m_BoxHitSprite->ScreenToLocal(x, y);
    const int32_t lx = static_cast<int32_t>(std::floor(local.x));
    const int32_t ly = static_cast<int32_t>(std::floor(local.y));
    // Has to precede the pixel read, since the mouse may be anywhere on the screen and the address
    // is computed from these coordinates.
    if (lx < 0 || ly < 0 || lx >= frame->GetWidth() || ly >= frame->GetHeight())
        return false;
    // The pixel may be read only between Lock and Unlock, so its value is copied out before the
    // data is released.
    if (!frame->GetData()->Lock(true))
        return false;
    // The picture is grey, so the first byte holds the code in any pixel order.
    const int32_t value = *reinterpret_cast<const uint8_t*>(frame->GetPixelAddress(lx, ly));
    frame->GetData()->Unlock();
    const int32_t place = CompartmentOfValue(value);
    // With m_Hovered at 4 a pixel of compartment 9 is refused, so a rocket that reaches over
    // another compartment keeps its own texts.
    if (place < 0 || (m_Hovered != -1 && m_Hovered != place))
        return false;
    m_Hovered = place;
    const Qor2::Sprite* rocket = GetRocket(place);
    // Pointing at the compartment also lights its rocket, although the mouse is not on the rocket
    // itself. HitTestRockets takes the look back on a later move.
    if (rocket && rocket->IsVisible())
        ShowRocketLook(place, true);
    return true;
}

// Answers -1 when the id has no counter or when there is no player or trophy manager; ShowTexts
// then leaves the counter label empty.
int32_t SceneTrophy::GetTrophyCounter(int32_t id)
{
    const BrunchleyPlayer* player = GetCurrentPlayer();
    const BrunchleyTrophyManager* trophies = player ? player->GetTrophyManager() : nullptr;
    if (!trophies)
        return -1;
    switch (id) {
    case kFriendsTrophy:
        return trophies->GetNumFriendsFound();
    case kGrillTrophy:
        return trophies->GetGrillProductsMade();
    case kExpertTrophy:
        // Turns the days still lacking the expert mark into days that have it: with 3 lacking, the
        // result is 3 below kCareerDays.
        return kCareerDays - player->CountDaysWithoutExpert();
    case kUpgradesTrophy:
        return CountBoughtUpgrades();
    case kTablesTrophy:
        return trophies->GetCleanTables();
    case kMiceTrophy:
        return trophies->GetNumMiceCaught();
    case kCustomersTrophy:
        return trophies->GetCustomersServed();
    case kPartnerTrophy:
        return trophies->GetChosenPartner();
    case kDeliveriesTrophy:
        return trophies->GetDeliveriesAccepted();
    case kAllTrophiesTrophy: {
        int32_t awarded = 0;
        for (int32_t i = 0; i < trophies->GetNumTrophies(); ++i)
            awarded += trophies->IsAwarded(i) ? 1 : 0;
        return awarded;
    }
    default:
        return -1;
    }
}

// While the show runs, a mouse release anywhere stops it and counts as handled. The running flag
// is cleared in EndFireworks, not here.
bool SceneTrophy::OnMouseUp(const Qor2::MouseMessageData*)
{
    if (!m_FireworksRunning || !m_Fireworks)
        return false;
    m_Fireworks->Stop();
    return true;
}

int32_t SceneTrophy::OnShowFireworks(void* scene, void*)
{
    // A null pointer or a node of another class fails the dynamic cast, and the call does nothing.
    if (auto* self = dynamic_cast<SceneTrophy*>(static_cast<Qor2::GameNode*>(scene)))
        self->StartFireworks();
    return 0;
}

int32_t SceneTrophy::OnFireworksFinished(void* scene, void*)
{
    if (auto* self = dynamic_cast<SceneTrophy*>(static_cast<Qor2::GameNode*>(scene)))
        self->EndFireworks();
    return 0;
}

// Covers both buttons, so that during a show the player can neither leave through the back button
// nor start a second one. A button that is not found is skipped.
void SceneTrophy::SetButtonsClickable(bool clickable)
{
    for (const char* name : { "BUTTON_SHOW", "BUTTON_BACK" }) {
        if (auto* button = dynamic_cast<Qor2::Button*>(FindChild(name, true)))
            button->SetClickableState(clickable);
    }
}

void SceneTrophy::StartFireworks()
{
    if (!m_Fireworks)
        return;
    SetButtonsClickable(false);
    // Set before Start so that the handler is already in place whenever the show ends; without
    // that call the buttons would stay locked and the music low.
    m_Fireworks->SetMethod(static_cast<Qor2::GameNode*>(this), &SceneTrophy::OnFireworksFinished);
    m_Fireworks->Start(false);
    m_FireworksRunning = true;
    FadeCurrentMusic(kMusicFadeMs, kShowMusicVolume);
}

// Counterpart of StartFireworks: what is switched there has to be restored here, including the
// volume, which goes from 0.4 back to 1.0 within 1000 ms.
void SceneTrophy::EndFireworks()
{
    SetButtonsClickable(true);
    m_FireworksRunning = false;
    FadeCurrentMusic(kMusicFadeMs, 1.0f);
}

Qor2::BaseObject* SceneTrophy::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new SceneTrophy(node, Qor2::GetApplicationSceneManager());
}
