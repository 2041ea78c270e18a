/*
 * Plays the show as a chain of timed steps queued on the background sprite, where each step does
 * its work and queues its successor. NextRocket picks an awarded trophy, BeginRocket presents it,
 * and LaunchSubRocket repeats once per sub-rocket before it returns to NextRocket; BeginFinish and
 * Finish close the show. Flights and explosions run beside this chain on the modifiers of their
 * own effects and find their sub-rocket by the effect's tag, since the chain may have moved on by
 * then. Start must come first: it fetches the rocket node and resets the order position on which
 * the steps rely.
 */
#include "game/scenes/FireworksShow.h"

#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Polygon.h"
#include "engine/gui/Label.h"
#include "engine/media/ParticleEffect.h"
#include "engine/media/ParticleLibrary.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/TrophyPlaces.h"
#include "game/shell/Credits.h"
#include "game/shell/DSound.h"
#include "game/shell/FactoryObjects.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ResourceLookup.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;
constexpr float kTitleX = 400.0f;
constexpr float kTitleY = 580.0f;
constexpr float kTitleWidth = 300.0f;
constexpr float kTitleHeight = 20.0f;
constexpr float kIconX = 400.0f;
constexpr float kIconY = 560.0f;
constexpr int32_t kTitleFadeMs = 500;
constexpr int32_t kPathStepsPerSegment = 8;
// A picture-less sprite in this mode fills its rectangle with its colour.
constexpr int32_t kDrawModeFilledRectangle = 1;
// The last rocket of the room; its first sub-rocket is launched and bursts
// louder than any other.
constexpr int32_t kFinalRocket = 17;
// Rocket 7's shape grows from nothing; rocket 4's carries a second picture.
constexpr int32_t kGrowingShapeRocket = 6;
// These rocket constants are trophy places counted from 0, one below the number in the keys: place
// 3 reads the keys of "ROCKET_4".
constexpr int32_t kTwoPictureRocket = 3;

// Adds the option to those the modifier already has, and returns the same modifier so that the
// call can be wrapped inside AddModifier. Modifiers queued behind a blocking one wait for its end.
Qor2::Modifier* Blocking(Qor2::Modifier* modifier)
{
    modifier->SetOptions(modifier->GetOptions() | Qor2::MODIFIER_BLOCKING);
    return modifier;
}

// Marks the modifier whose end also takes its node out of the scene; it belongs on the last
// modifier of a node's queue.
Qor2::Modifier* RemovingClient(Qor2::Modifier* modifier)
{
    modifier->SetOptions(modifier->GetOptions() | Qor2::MODIFIER_REMOVE_CLIENT);
    return modifier;
}

// Makes the node the parent's first child, behind its siblings, so that effects do not cover the
// title and icon. A node that is already first is left in place, as it cannot be moved behind
// itself.
void InsertFirst(Qor2::GameNode* parent, Qor2::GameNode* node)
{
    parent->AddChild(node);
    if (parent->GetFirstChild() != node)
        Qor2::GameNode::MoveBehind(node, parent->GetFirstChild());
    node->SetObsolete(false);
}

void PlaySound(const char* name)
{
    PlayGameSound(name, FireworksShow::kSoundSection);
}

// Gives null for a resource that is absent or is not a particle library. Callers rely on this to
// try a sub-rocket's own library first and the rocket's shared one next.
boost::shared_ptr<Qor2::ParticleLibrary> FindLibrary(const std::string& name)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    if (!resources || !resources->HasResource(name, FireworksShow::kSection))
        return boost::shared_ptr<Qor2::ParticleLibrary>();
    return boost::dynamic_pointer_cast<Qor2::ParticleLibrary>(
        resources->GetResourceData(name, FireworksShow::kSection));
}

bool HasImage(const std::string& name)
{
    const boost::shared_ptr<Qor2::ResourceManager> resources = Qor2::AppResourceManager();
    return resources && resources->HasResource(name, FireworksShow::kSection);
}

// The keys of one rocket or sub-rocket in the node "ROCKETS".
class RocketKeys {
public:
    RocketKeys(const boost::shared_ptr<Qor2::PropertyNode>& node, std::string prefix)
        : m_Node(node)
        , m_Prefix(std::move(prefix))
    {
    }

    bool Has(const char* key) const { return m_Node && m_Node->HasProperty(m_Prefix + key); }
    std::string Text(const std::string& key) const
    {
        return m_Node ? m_Node->GetPropertyString(m_Prefix + key) : std::string();
    }
    int32_t Integer(const std::string& key) const { return Qor2::StringToInt(Text(key)); }
    float Float(const std::string& key) const
    {
        const boost::shared_ptr<Qor2::PropertyValue> value
            = m_Node ? m_Node->GetPropertyValue(m_Prefix + key) : nullptr;
        // A missing node or key reads as 0, so optional keys such as "_Y_SHOOT_THROUGH" need no
        // check by the caller.
        return value ? value->GetFloat() : 0.0f;
    }
    // A control point's coordinate; a text that is no number gives 0.
    float Scanned(const std::string& key) const
    {
        float number = 0.0f;
        return std::sscanf(Text(key).c_str(), "%f", &number) == 1 ? number : 0.0f;
    }
    // Absent means true; present, empty or "false" means false.
    bool Flag(const char* key) const
    {
        if (!Has(key))
            return true;
        const std::string text = Text(key);
        return !text.empty() && text != "false";
    }
    const std::string& Prefix() const { return m_Prefix; }

private:
    boost::shared_ptr<Qor2::PropertyNode> m_Node;
    std::string m_Prefix;
};

// Gives null when the target is not a show; the step functions then do nothing.
FireworksShow* ShowOf(void* target)
{
    return dynamic_cast<FireworksShow*>(static_cast<Qor2::BaseObject*>(target));
}

} // namespace

// Title, icon and later the effects are children of the background, while the credits become its
// sibling. The background starts at alpha 0 and is faded in by Start.
FireworksShow::FireworksShow(Qor2::GameNode* parent)
{
    m_Background = new Qor2::Sprite(0.0f, 0.0f, FindImage("FIREWORKS_BACKGROUND", kSection));
    m_Background->SetAnchorPointType(Qor2::ANCHOR_TOPLEFT);
    m_Background->SetAlpha(0.0f);
    AddChild(m_Background.Get());

    m_Title = new Qor2::Label(kTitleX, kTitleY, kTitleWidth, kTitleHeight, Qor2::LABEL_WRAP_WORDWRAP,
        FindFont("FONT_TROPHY_POPUP_TITLE", "default"));
    m_Title->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    m_Title->SetText(std::string());
    m_Background->AddChild(m_Title.Get());

    m_Icon = new Qor2::Sprite(kIconX, kIconY, boost::shared_ptr<Qor2::Image>());
    m_Icon->SetAnchorPointType(Qor2::ANCHOR_BOTTOM);
    m_Background->AddChild(m_Icon.Get());

    if (parent)
        parent->AddChild(this);
}

FireworksShow::~FireworksShow() = default;

std::string FireworksShow::RocketKey(int32_t trophy)
{
    return "ROCKET_" + Qor2::IntToString(trophy + 1);
}

// Both numbers are raised by 1 for the key: place 3 with sub-rocket 0 gives "ROCKET_4_1".
std::string FireworksShow::SubRocketKey(int32_t trophy, int32_t subRocket)
{
    return RocketKey(trophy) + "_" + Qor2::IntToString(subRocket + 1);
}

// Place 17 with sub-rocket 2 gives 17 * 65536 + 2 = 1114114, from which TagTrophy reads 17 and
// TagSubRocket 2. The masks cut larger values: a sub-rocket index of 256 would come back as 0.
int32_t FireworksShow::MakeTag(int32_t trophy, int32_t subRocket)
{
    return (trophy & 255) << 16 | (subRocket & 255);
}

// The step goes to the end of the background's queue, so it runs after the blocking fades and
// delays that were added before it. The order of calls is therefore the order of the show.
void FireworksShow::QueueStep(const char* name, Function step)
{
    m_Background->AddModifier(new Qor2::ModifierFunction(name, static_cast<Qor2::GameNode*>(this), step), true);
}

void FireworksShow::Start(bool withCredits)
{
    m_Title->SetText(std::string());
    m_StopRequested = false;
    m_WithCredits = false;
    // The fade blocks the queue, so the first rocket starts only once the background is fully
    // shown.
    m_Background->AddModifier(
        Blocking(new Qor2::ModifierAlpha(0.0f, 1.0f, GetConstantInteger("FIREWORKS_FADEIN_TIME"))), true);
    // NextRocket raises the position before it reads the order, so -1 makes it begin with item 0.
    m_OrderPosition = -1;
    m_Title->SetAlpha(0.0f);
    m_Icon->SetAlpha(0.0f);
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    m_RocketsNode = constants ? constants->GetNode("ROCKETS") : nullptr;
    QueueStep("next rocket", &NextRocketStep);
    m_Credits = nullptr;
    if (!withCredits)
        return;
    auto* credits = CreateBlueprintOf<Credits>("CREDITS");
    if (!credits)
        return;
    m_Credits = credits;
    // Set only once the credits exist. A failed blueprint leaves it false, and the show then ends
    // with the fade-out and its own call of the handler.
    m_WithCredits = true;
    AddChild(credits);
    Qor2::GameNode::MoveBehind(credits, m_Background.Get());
    // The credits take over the show's handler, because Finish does not call it when credits
    // follow. The handler must therefore be set on the show before Start.
    credits->SetMethod(GetTarget(), GetFunction());
}

int32_t FireworksShow::GetOrderedTrophy() const
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const boost::shared_ptr<Qor2::PropertyVector> order = constants ? constants->GetVector("ROCKET_ORDER") : nullptr;
    const Qor2::AbstractProperty* item = order ? order->ItemAt(m_OrderPosition) : nullptr;
    // The order counts trophies from 1: the text "4" gives place 3. A missing item gives -1 and
    // ends in the log line below.
    const int32_t place = item ? Qor2::StringToInt(item->GetText()) - 1 : -1;
    if (place < 0 || place >= kTrophyPlaces) {
        Qor2::DebugPrintf("The rocket order's item %d names no trophy; it is skipped.\n", m_OrderPosition);
        return -1;
    }
    return place;
}

int32_t FireworksShow::NextRocketStep(void* show, void*)
{
    if (FireworksShow* self = ShowOf(show))
        self->NextRocket();
    return 0;
}

// Moves on to the next awarded trophy in the order. With the order 3, 1, 5 and only the fifth
// trophy awarded, the position runs from -1 over 0 and 1 to 2, and place 4 is taken.
void FireworksShow::NextRocket()
{
    m_SubRocketIndex = -1;
    ++m_OrderPosition;
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    const boost::shared_ptr<Qor2::PropertyVector> order = constants ? constants->GetVector("ROCKET_ORDER") : nullptr;
    const int32_t count = order ? order->GetCount() : 0;
    const BrunchleyTrophyManager* trophies = CurrentTrophies();
    bool found = false;
    if (m_OrderPosition < count) {
        m_CurrentTrophy = GetOrderedTrophy();
        while (!IsPlaceAwarded(trophies, m_CurrentTrophy) && m_OrderPosition < count - 1) {
            ++m_OrderPosition;
            m_CurrentTrophy = GetOrderedTrophy();
        }
        // The loop also stops at the last item without a match, so the place must be tested once
        // more before it counts as found.
        found = IsPlaceAwarded(trophies, m_CurrentTrophy);
    }
    // A stop request is read only here, between two rockets, so the current rocket still launches
    // its remaining sub-rockets.
    if (!found || m_StopRequested)
        BeginFinish();
    else
        BeginRocket();
}

void FireworksShow::BeginRocket()
{
    const int32_t number = m_CurrentTrophy + 1;
    const std::string digits = Qor2::IntToString(number);
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    m_Title->SetText(constants ? constants->GetString("TEXT_TROPHIES_ROCKET" + digits + "_TITLE") : std::string());
    m_Icon->SetResourceImage(FindImage("IMAGE_TROPHY_ICON_" + digits, kSection));
    // The fade starts from the present alpha. For the first rocket that is 0, set by Start; a
    // title already at full alpha stays there instead of blinking between rockets.
    m_Title->AddModifier(new Qor2::ModifierAlpha(m_Title->GetAlpha(), 1.0f, kTitleFadeMs), true);
    m_Icon->AddModifier(new Qor2::ModifierAlpha(m_Icon->GetAlpha(), 1.0f, kTitleFadeMs), true);
    const RocketKeys rocket(m_RocketsNode, RocketKey(m_CurrentTrophy));
    if (!rocket.Has("_NR_OF_SUB_ROCKETS"))
        Qor2::DebugPrintf("The rocket %s has no sub-rockets; it is skipped.\n", rocket.Prefix().c_str());
    // The cap keeps the index at 255 or below, the largest a tag can hold. With a count of 0 or
    // less, LaunchSubRocket goes straight on to the next rocket.
    m_SubRocketCount = std::min(rocket.Integer("_NR_OF_SUB_ROCKETS"), kMaxSubRockets);
    QueueStep("launch sub-rocket", &LaunchSubRocketStep);
}

void FireworksShow::BeginFinish()
{
    if (m_WithCredits) {
        if (m_Credits)
            m_Credits->SetVisible(true);
        // The credits were placed behind the background, so it is made transparent at once to
        // uncover them. Without credits the background fades out instead, and the blocking fade
        // holds back the finish step.
        m_Background->SetAlpha(0.0f);
    } else {
        m_Background->AddModifier(
            Blocking(new Qor2::ModifierAlpha(1.0f, 0.0f, GetConstantInteger("FIREWORKS_FADEOUT_TIME"))), true);
    }
    QueueStep("finish", &FinishStep);
}

int32_t FireworksShow::LaunchSubRocketStep(void* show, void*)
{
    if (FireworksShow* self = ShowOf(show))
        self->LaunchSubRocket();
    return 0;
}

// Launches one sub-rocket per call and queues itself again. NextRocket left the index at -1, so
// with a count of 2 the calls launch 0 and 1, and the third, at index 2, queues the next rocket.
void FireworksShow::LaunchSubRocket()
{
    ++m_SubRocketIndex;
    if (m_SubRocketIndex >= m_SubRocketCount) {
        QueueStep("next rocket", &NextRocketStep);
        return;
    }
    const std::string key = SubRocketKey(m_CurrentTrophy, m_SubRocketIndex);
    const int32_t waitMs = RocketKeys(m_RocketsNode, key).Integer("_TIME_BEFORE_LAUNCH");
    // The delay holds back only the background's queue. The sub-rocket below flies at once, and
    // its wait time separates it from the next launch step.
    m_Background->AddModifier(new Qor2::ModifierDelay(waitMs), true);
    if (!FlySubRocket(key))
        Qor2::DebugPrintf("The sub-rocket %s lacks its keys or its particles; it is skipped.\n", key.c_str());
    // Queued even when the sub-rocket was skipped; otherwise the chain would break here and the
    // show would never finish.
    QueueStep("launch sub-rocket", &LaunchSubRocketStep);
}

// All keys and particle libraries are checked before anything is created, so a refused sub-rocket
// leaves no trail, flash or sound behind.
bool FireworksShow::FlySubRocket(const std::string& key)
{
    const RocketKeys keys(m_RocketsNode, key);
    const RocketKeys rocket(m_RocketsNode, RocketKey(m_CurrentTrophy));
    for (const char* required :
        { "_LAUNCH_X", "_LAUNCH_Y", "_EXPLOSION_X", "_EXPLOSION_Y", "_TIME_BEFORE_EXPLOSION" }) {
        if (!keys.Has(required))
            return false;
    }
    const boost::shared_ptr<Qor2::ParticleLibrary> trailLibrary = FindLibrary(rocket.Prefix() + "_PARTICLE");
    const bool explodes = keys.Flag("_HASEXPLOSION");
    if (!trailLibrary
        || (explodes && !FindLibrary(key + "_PARTICLE_EXPLOSION")
            && !FindLibrary(rocket.Prefix() + "_PARTICLE_EXPLOSION")))
        return false;

    const float launchX = keys.Float("_LAUNCH_X");
    const float launchY = keys.Float("_LAUNCH_Y");
    const float endX = keys.Float("_EXPLOSION_X");
    // The trail may fly past the burst point: with an explosion y of 200 and a shoot-through of 30
    // it ends at 170, while Explode still places the burst at 200.
    const float endY = keys.Float("_EXPLOSION_Y") - keys.Float("_Y_SHOOT_THROUGH");
    const int32_t flightMs = keys.Integer("_TIME_BEFORE_EXPLOSION");
    const int32_t inbetweens = keys.Integer("_NR_INBETWEENS");

    Qor2::SmartPtr<Qor2::ParticleEffect> trail(new Qor2::ParticleEffect(trailLibrary));
    // The map keeps a reference under the sub-rocket's key. When the show is played again, the new
    // trail replaces the old entry.
    m_TrailEffects[key] = trail;
    trail->SetEmitterOffset(launchX, launchY);
    InsertFirst(m_Background.Get(), trail.Get());
    trail->Play();
    trail->SetVisible(true);

    if (explodes) {
        const uint32_t color = static_cast<uint32_t>(keys.Integer("_BLINK_COLOR"));
        Qor2::SmartPtr<Qor2::Sprite> flash(new Qor2::Sprite(0.0f, 0.0f, kScreenWidth, kScreenHeight));
        flash->SetName(key + "_BLINK");
        flash->SetDrawMode(kDrawModeFilledRectangle);
        // Only the low 24 bits come from the key, and the top byte is forced to full: 0x00FFCC00
        // becomes 0xFFFFCC00. The flash is stored here without a parent; Explode puts it into the
        // scene.
        flash->SetColor(0xFF000000u | (color & 0x00FFFFFFu));
        flash->SetAlpha(0.0f);
        m_FlashSprites[key] = flash;
    }

    PlaySound("SOUND_FIREWORK_SMALL_ARROW");
    if (m_CurrentTrophy == kFinalRocket && m_SubRocketIndex == 0)
        PlaySound("SOUND_FIREWORK_FAT_LADY");

    Qor2::ModifierLocation* flight = nullptr;
    if (inbetweens >= 1) {
        // With 2 in-betweens the polygon holds 4 points, the launch, P1, P2 and the end, joined by
        // 3 segments, which is the inbetweens + 1 passed to the smoothing.
        Qor2::PolygonF points;
        points.AddPoint(launchX, launchY);
        for (int32_t i = 1; i <= inbetweens; ++i) {
            const std::string point = "_P" + Qor2::IntToString(i);
            points.AddPoint(keys.Scanned(point + "_X"), keys.Scanned(point + "_Y"));
        }
        points.AddPoint(endX, endY);
        auto* path = new Qor2::PolygonF();
        points.SmoothRange(*path, inbetweens + 1, kPathStepsPerSegment, false);
        flight = new Qor2::ModifierLocationPolygonicPath(path, flightMs, Qor2::EASING_LINEAR);
    } else {
        flight = new Qor2::ModifierLocationLine(flightMs, launchX, launchY, endX, endY, Qor2::EASING_LINEAR);
    }
    // The flight moves the emitter instead of the effect node. It matches the emitter offset set
    // at launch.
    flight->SetPositionSetter(&Qor2::SetParticleEmitterPosition);
    trail->AddModifier(Blocking(flight), true);
    // The tag must name this sub-rocket before the explode step runs, because by then
    // m_SubRocketIndex may already stand for a later one.
    trail->SetTag(MakeTag(m_CurrentTrophy, m_SubRocketIndex));
    trail->AddModifier(
        new Qor2::ModifierFunction("explode", static_cast<Qor2::GameNode*>(this), &ExplodeSubRocketStep), true);
    return true;
}

int32_t FireworksShow::ExplodeSubRocketStep(void* show, void* modifier)
{
    FireworksShow* self = ShowOf(show);
    // The modifier is the only hint at which trail has arrived, as several can be in flight at
    // once.
    if (self && modifier)
        self->ExplodeSubRocket(*static_cast<Qor2::Modifier*>(modifier));
    return 0;
}

void FireworksShow::ExplodeSubRocket(const Qor2::Modifier& finished)
{
    auto* trail = dynamic_cast<Qor2::ParticleEffect*>(finished.GetClient());
    if (!trail)
        return;
    // Stops new particles only; the trail's effect itself is not removed here. This also happens
    // for a sub-rocket that has no explosion.
    trail->SetEmitterEnabled(false);
    const int32_t trophy = TagTrophy(trail->GetTag());
    const int32_t subRocket = TagSubRocket(trail->GetTag());
    if (RocketKeys(m_RocketsNode, SubRocketKey(trophy, subRocket)).Flag("_HASEXPLOSION"))
        Explode(trophy, subRocket);
}

// Takes the sub-rocket from its arguments and not from the members, which belong to the launching
// chain. It starts the burst, flash, shape and sounds together, then leaves the clean-up to a
// delayed step on the explosion.
void FireworksShow::Explode(int32_t trophy, int32_t subRocket)
{
    const std::string key = SubRocketKey(trophy, subRocket);
    const RocketKeys keys(m_RocketsNode, key);
    const RocketKeys rocket(m_RocketsNode, RocketKey(trophy));
    boost::shared_ptr<Qor2::ParticleLibrary> library = FindLibrary(key + "_PARTICLE_EXPLOSION");
    if (!library)
        library = FindLibrary(rocket.Prefix() + "_PARTICLE_EXPLOSION");
    if (!library)
        return;

    Qor2::SmartPtr<Qor2::ParticleEffect> explosion(new Qor2::ParticleEffect(library));
    m_ExplosionEffects[key] = explosion;
    // The effect must outlive its own particles, since its modifiers carry the step that ends it
    // after "_DURATION_EXPLOSION".
    explosion->SetRemoveWhenFinished(false);
    explosion->SetPosition(keys.Float("_EXPLOSION_X"), keys.Float("_EXPLOSION_Y"));
    InsertFirst(m_Background.Get(), explosion.Get());
    explosion->Play();
    explosion->SetVisible(true);

    const auto flash = m_FlashSprites.find(key);
    if (flash != m_FlashSprites.end() && flash->second) {
        Qor2::Sprite* sprite = flash->second.Get();
        m_Background->AddChild(sprite);
        // The explosion is the first child, so the flash comes to lie just in front of it and
        // still behind the title and icon.
        Qor2::GameNode::MoveInFrontOf(sprite, explosion.Get());
        sprite->SetObsolete(false);
        const float start = keys.Float("_BLINK_START_OPACITY");
        // A double blink of 500 ms: with a start opacity of 1.0 it falls to 0 in 200 ms, rises to
        // 0.6 in 100 ms and falls to 0 in 200 ms. The last fade removes the sprite.
        sprite->AddModifier(Blocking(new Qor2::ModifierAlpha(start, 0.0f, 200)), true);
        sprite->AddModifier(Blocking(new Qor2::ModifierAlpha(0.0f, 0.6f * start, 100)), true);
        sprite->AddModifier(RemovingClient(new Qor2::ModifierAlpha(0.6f * start, 0.0f, 200)), true);
    }

    if (subRocket == 0 && HasImage(rocket.Prefix() + "_SHAPE"))
        ShowShape(trophy, keys.Float("_EXPLOSION_X"), keys.Float("_EXPLOSION_Y"));

    // The looped crowd starts with the first burst. Later bursts find it looped and do not start
    // it again.
    if (const boost::shared_ptr<DSound> crowd = FindGameSound(kCrowdSound, kSoundSection)) {
        if (!crowd->IsLooped())
            crowd->Play(true, 1.0f, 0.0f, 1.0f);
    }
    // Indexed by trophy place: 2, 4, 6, 8 and 12 bang loudly. Places beyond the listed values are
    // false by initialisation and get the small bang; the final rocket is handled apart.
    static const bool kBigBang[kTrophyPlaces]
        = { false, false, true, false, true, false, true, false, true, false, false, false, true };
    if (trophy == kFinalRocket)
        PlaySound(subRocket == 0 ? "SOUND_FIREWORK_BIG_BANG" : "SOUND_FIREWORK_SMALL_BANG");
    else if (trophy < kTrophyPlaces)
        PlaySound(kBigBang[trophy] ? "SOUND_FIREWORK_BIG_BANG" : "SOUND_FIREWORK_SMALL_BANG");

    explosion->SetTag(MakeTag(trophy, subRocket));
    explosion->AddModifier(new Qor2::ModifierDelay(keys.Integer("_DURATION_EXPLOSION")), true);
    explosion->AddModifier(
        new Qor2::ModifierFunction("end explosion", static_cast<Qor2::GameNode*>(this), &EndExplosionStep), true);
}

// Runs the whole life of a shape as one queue on the sprite, which its last modifier removes. A
// fade without the blocking option runs together with the blocking scale added after it, so the
// shape appears and grows at the same time.
void FireworksShow::ShowShape(int32_t trophy, float x, float y)
{
    const RocketKeys rocket(m_RocketsNode, RocketKey(trophy));
    auto* shape = new Qor2::Sprite(x, y, FindImage(rocket.Prefix() + "_SHAPE", kSection));
    // The anchor comes from the rocket's keys, so that point of the picture sits on the burst
    // point while the shape is scaled.
    shape->SetAnchorPointValue(Qor2::AnchorPoint(
        Qor2::ANCHOR_CUSTOM, Qor2::Point_t<float>(rocket.Float("_ANCHOR_X"), rocket.Float("_ANCHOR_Y"))));
    shape->SetAlpha(0.0f);
    InsertFirst(m_Background.Get(), shape);

    if (trophy == kGrowingShapeRocket) {
        shape->AddModifier(new Qor2::ModifierAlpha(0.0f, 1.0f, 1300), true);
        shape->AddModifier(Blocking(new Qor2::ModifierScale(Qor2::EASING_LINEAR, 0.0f, 1.0f, 1300)), true);
    } else {
        shape->AddModifier(new Qor2::ModifierDelay(200), true);
        shape->AddModifier(new Qor2::ModifierAlpha(0.0f, 1.0f, 250), true);
        shape->AddModifier(Blocking(new Qor2::ModifierScale(Qor2::EASING_LINEAR, 0.3f, 1.0f, 250)), true);
        // The second picture waits 250 ms and moves for 1300 ms, 1550 in all. The extra 300 ms
        // here give the shape the same length: 200 + 250 + 300 + 800 = 1550. Change these times
        // together, as the second picture is the shape's child.
        if (trophy == kTwoPictureRocket) {
            shape->AddModifier(new Qor2::ModifierDelay(300), true);
            auto* second = new Qor2::Sprite(0.0f, 0.0f, FindImage("ROCKET_4_SHAPE_2", kSection));
            second->SetAnchorPointValue(Qor2::AnchorPoint(Qor2::ANCHOR_CUSTOM, Qor2::Point_t<float>(120.0f, 35.0f)));
            shape->AddChild(second);
            second->AddModifier(new Qor2::ModifierDelay(250), true);
            second->AddModifier(
                RemovingClient(new Qor2::ModifierLocationLine(1300, 0.0f, 80.0f, true, Qor2::EASING_LINEAR)), true);
        }
        shape->AddModifier(new Qor2::ModifierScale(Qor2::EASING_LINEAR, 1.0f, 1.2f, 800), true);
    }
    // The closing 800 ms are common to all shapes: a move by 50 in y and the fade-out run side by
    // side, and for shapes other than the growing one the scale to 1.2 as well.
    shape->AddModifier(new Qor2::ModifierLocationLine(800, 0.0f, 50.0f, true, Qor2::EASING_LINEAR), true);
    shape->AddModifier(RemovingClient(new Qor2::ModifierAlpha(0.0f, 800)), true);
}

int32_t FireworksShow::EndExplosionStep(void* show, void* modifier)
{
    FireworksShow* self = ShowOf(show);
    if (self && modifier)
        self->EndExplosion(*static_cast<Qor2::Modifier*>(modifier));
    return 0;
}

// Finds the explosion through the tag of the modifier's node. An entry that is missing or already
// emptied is ignored, so a repeated call does no harm.
void FireworksShow::EndExplosion(const Qor2::Modifier& finished)
{
    const Qor2::GameNode* client = finished.GetClient();
    if (!client)
        return;
    const std::string key = SubRocketKey(TagTrophy(client->GetTag()), TagSubRocket(client->GetTag()));
    const auto entry = m_ExplosionEffects.find(key);
    if (entry == m_ExplosionEffects.end() || !entry->second)
        return;
    entry->second->SetObsolete(true);
    entry->second->Stop();
    // The reference is dropped last, since the calls above still need the effect. The key stays in
    // the map with an empty pointer until the same sub-rocket explodes in a later show.
    entry->second = nullptr;
}

int32_t FireworksShow::FinishStep(void* show, void*)
{
    if (FireworksShow* self = ShowOf(show))
        self->Finish();
    return 0;
}

// Without credits the show's handler is called here, as the very last act. With credits it is not,
// because Start gave them the handler and a second call would report the end twice.
void FireworksShow::Finish()
{
    if (m_WithCredits) {
        if (auto* credits = dynamic_cast<Credits*>(m_Credits.Get()))
            credits->Start(false);
        m_Credits = nullptr;
        return;
    }
    StopCrowd();
    InvokeIfSet(static_cast<Qor2::GameNode*>(this));
}

void FireworksShow::Stop()
{
    StopCrowd();
    // The limit just below 1 allows for rounding in the fade. During the fade-in, or once the
    // background has gone, the request is not kept and the flag becomes false.
    m_StopRequested = m_Background->GetAlpha() >= 0.99f;
}

void FireworksShow::StopCrowd()
{
    // The sound may be missing, and only a looping one is stopped, so the call is harmless before
    // the first burst.
    if (const boost::shared_ptr<DSound> crowd = FindGameSound(kCrowdSound, kSoundSection)) {
        if (crowd->IsLooped())
            crowd->Stop();
    }
}
