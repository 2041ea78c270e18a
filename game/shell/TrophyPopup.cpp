/*
 * Builds the award pop-up under the manager's pop-up node. A background sprite carries a chain of
 * movements that bring it in, hold it and take it out; the rocket picture and the two labels are
 * its children, so they travel with it. Resources and texts are looked up anew for each pop-up,
 * and a missing resource manager or constants table gives null resources or empty texts instead of
 * stopping the build.
 */
#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/gui/Label.h"
#include "engine/sound/Sound.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/Sprite.h"
#include "game/shell/BrunchleyTrophyManager.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/ModifierChain.h"

#include <boost/pointer_cast.hpp>

namespace {

// Where the pop-up rests, top left of the screen, and how far it
// overshoots when it slides in and before it slides out.
constexpr float kRestX = 118.0f;
constexpr float kRestY = 0.0f;
constexpr float kOvershoot = 10.0f;
constexpr int32_t kSlideMs = 250;
constexpr int32_t kSettleMs = 50;
constexpr int32_t kTextFadeMs = 400;
constexpr float kTitleLineHeight = 18.0f;

boost::shared_ptr<Qor2::Image> PopupImage(const std::string& name)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    return resources ? resources->GetImage(name, "trophy") : boost::shared_ptr<Qor2::Image>();
}

template <class T> boost::shared_ptr<T> LoadedResource(const std::string& name, const std::string& section)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    // The cast also gives null when the resource exists but is of another type, so callers can't
    // tell that from a missing resource manager.
    return resources ? boost::dynamic_pointer_cast<T>(resources->GetResourceData(name, section)) : nullptr;
}

std::string Text(const std::string& name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants ? constants->GetString(name) : std::string();
}

int32_t DisplayTime()
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    // Without constants the pause is 0 ms, and the pop-up starts to leave as soon as it has
    // settled.
    return constants ? constants->GetInteger("TROPHY_POPUP_DISPLAY_TIME") : 0;
}

Qor2::Label* FadingLabel(float x, float y, const boost::shared_ptr<Qor2::Font>& font, const std::string& text)
{
    auto* label = new Qor2::Label(x, y, 0.0f, 0.0f, 0, font);
    label->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    label->SetText(text);
    // Matches the fade's starting alpha, so the text does not flash at full strength before the
    // fade begins. The label is returned without a parent; the caller must attach it.
    label->SetAlpha(0.0f);
    AppendModifier(*label, new Qor2::ModifierAlpha(0.0f, 1.0f, kTextFadeMs), 0);
    return label;
}

} // namespace

void BrunchleyTrophyManager::ShowPopup(const TrophyPtr& trophy, Qor2::GameNode* popupNode)
{
    // Checked before the sound, so an award without a node is silent as well as invisible.
    if (!popupNode)
        return;
    if (const auto sound = LoadedResource<Qor2::Sound>("SOUND_TROPHY_POPUP", "default"))
        sound->Play(1.0f, 0.0f, 1.0f, false);
    // The id, not the trophy's own image or text keys, picks the picture and title: id 3 gives
    // "TROPHY_ROCKET_3_POPUP" and "TEXT_TROPHIES_ROCKET3_TITLE".
    const std::string number = Qor2::IntToString(trophy->GetTrophyId());

    auto* back = new Qor2::Sprite(kRestX, kRestY, PopupImage("TROPHY_POPUP_BACK"));
    back->SetPivotPointType(Qor2::ANCHOR_CENTER);
    const float away = -back->GetWidth();
    const uint32_t blocking = Qor2::MODIFIER_BLOCKING;
    // Each movement starts at the x where the one before it ended, so the order matters and a
    // changed end point must be changed in its neighbour too. With a width of 236, x goes from
    // -236 to 128 in 250 ms, back to 118 in 50 ms, rests, then returns by 128 to -236. The
    // movements take 600 ms on top of the display time.
    AppendModifier(*back,
        new Qor2::ModifierLocationLine(kSlideMs, away, kRestY, kRestX + kOvershoot, kRestY, Qor2::EASING_EASE_IN_OUT),
        blocking);
    AppendModifier(*back,
        new Qor2::ModifierLocationLine(
            kSettleMs, kRestX + kOvershoot, kRestY, kRestX, kRestY, Qor2::EASING_EASE_IN_OUT),
        blocking);
    AppendModifier(*back, new Qor2::ModifierDelay(DisplayTime()), blocking);
    AppendModifier(*back,
        new Qor2::ModifierLocationLine(
            kSettleMs, kRestX, kRestY, kRestX + kOvershoot, kRestY, Qor2::EASING_EASE_IN_OUT),
        blocking);
    AppendModifier(*back,
        new Qor2::ModifierLocationLine(kSlideMs, kRestX + kOvershoot, kRestY, away, kRestY, Qor2::EASING_EASE_IN_OUT),
        Qor2::MODIFIER_REMOVE_CLIENT);
    Qor2::GameNode::SetParent(back, popupNode);

    auto* rocket = new Qor2::Sprite(-57.0f, 172.0f, PopupImage("TROPHY_ROCKET_" + number + "_POPUP"));
    rocket->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    Qor2::GameNode::SetParent(rocket, back);

    Qor2::GameNode::SetParent(
        FadingLabel(133.0f, 91.0f, LoadedResource<Qor2::Font>("FONT_TROPHY", "trophy"), Text("TROPHY_POPUP_HEADER")),
        back);
    AddPulseEffect(back);

    Qor2::Label* title = FadingLabel(134.0f, 120.0f, LoadedResource<Qor2::Font>("FONT_TROPHY_POPUP_TITLE", "default"),
        Text("TEXT_TROPHIES_ROCKET" + number + "_TITLE"));
    title->SetWidth(250.0f);
    title->SetBoxWidth(300.0f);
    title->SetWrapStyle(1);
    if (title->GetLineHeight() != kTitleLineHeight) {
        title->SetLineHeight(kTitleLineHeight);
        title->UpdateLayout();
    }
    Qor2::GameNode::SetParent(title, back);
}
