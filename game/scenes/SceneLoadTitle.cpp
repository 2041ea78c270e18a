// The title intro of the loading scene: one set of modifier lists, built at
// once when loading has finished, whose steps wait for each other through
// delays on other modifiers and deferred calls.
#include "engine/core/PropertyTree.h"
#include "engine/media/ParticleEffect.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFunction.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierMethodParam.h"
#include "engine/scene/ModifierVisible.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/ModifierStep.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneLoad.h"
#include "game/scenes/StartupScenes.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameRandom.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/MovePaths.h"
#include "game/shell/ResourceLookup.h"

#include <cmath>

namespace {

using Point = Qor2::Point_t<float>;

// The outline inside which snow falls over the logo, in screen coordinates.
const Point kSnowOutline[] = { { 164, 213 }, { 177, 184 }, { 209, 164 }, { 555, 139 }, { 597, 152 }, { 618, 181 },
    { 640, 303 }, { 605, 362 }, { 410, 404 }, { 175, 387 } };

constexpr int32_t kTrailSmoothSteps = 15;
// Turns a path's length into its walking time, so longer arcs take longer at the same average
// speed: 1000 pixels give 1000 / 0.9 = 1111 ms.
constexpr double kTrailPixelsPerMs = 0.9;
constexpr float kWordArc = 130.0f;
// Counted from the moment the trail sets off. A word trail covers at least 1000 pixels, hence 1111
// ms or more, so with its 200 ms fade the word is fully shown at 1100 ms, just before the trail
// ends.
constexpr int32_t kWordRevealDelay = 900;
constexpr int32_t kPanTime = 9000;
// Splits the pan in two, so that the snowflake can set off midway while the background is still
// moving.
constexpr int32_t kPanHalf = 4500;
constexpr float kPanEndY = -1200.0f;

Point Middle(const Qor2::Sprite& sprite)
{
    return { sprite.GetX() + sprite.GetWidth() / 2.0f, sprite.GetY() + sprite.GetHeight() / 2.0f };
}

// An arc from start to end over the middle raised by the height, smoothed
// with clamped ends, walked at 0.9 pixels per millisecond; it moves a
// particle effect's emitter (any other node stays where it is).
Qor2::Modifier* NewTrailPath(const Point& start, const Point& end, float arcHeight, int32_t easing)
{
    Qor2::PolygonF corners;
    corners.SetClosed(false);
    corners.AddPoint(start.x, start.y);
    // Screen y grows downwards, so subtracting the height lifts the middle corner. From (-50, 300)
    // to (950, 300) with a height of 130, the corner is (450, 170).
    corners.AddPoint((start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f - arcHeight);
    corners.AddPoint(end.x, end.y);
    Qor2::SmartPtr<Qor2::PolygonF> path = new Qor2::PolygonF();
    path->SetClosed(false);
    corners.Smooth(*path, kTrailSmoothSteps, true);
    // The length is measured on the smoothed path, not on the three corners, and the result is cut
    // to whole milliseconds.
    const auto duration = static_cast<int32_t>(static_cast<double>(path->GetLength()) / kTrailPixelsPerMs);
    auto* walk = new Qor2::ModifierLocationPolygonicPath(path.Get(), duration, easing);
    walk->SetPositionSetter(&Qor2::SetParticleEmitterPosition);
    return walk;
}

// The step goes on the given node's list, not on the effect's own, so an explosion can wait its
// turn behind the path of the runner that sets it off. A null effect queues nothing.
void PlayLater(Qor2::GameNode& node, Qor2::ParticleEffect* effect)
{
    if (effect)
        AppendModifier(node, new ModifierStep<Qor2::ParticleEffect>(effect, &Qor2::ParticleEffect::Play));
}

// The step goes on the effect's own list, so call this after the trail's path has been appended
// there; otherwise the emitter would be switched off before the walk.
void StopEmittingLater(Qor2::ParticleEffect* effect)
{
    if (effect) {
        AppendModifier(*effect,
            Qor2::ModifierMethodParam<Qor2::ParticleEffect, bool>::Create(
                effect, false, &Qor2::ParticleEffect::SetEmitterEnabled));
    }
}

// Fits the static music call to the signature of a deferred call. Neither argument is read, so it
// can be queued with a null target.
int32_t PlayIntroMusicLater(void*, void*)
{
    SceneLoad::PlayIntroMusic();
    return 0;
}

} // namespace

int32_t SendCommandToDialog(void* target, void* finishing)
{
    auto* modifier = static_cast<Qor2::Modifier*>(finishing);
    // The client is the node that carried the finished modifier, such as the background with its
    // "start_snowflake" command. With no modifier or no client there is no command to send, and
    // the answer is 0.
    Qor2::GameNode* client = modifier ? modifier->GetClient() : nullptr;
    if (!client)
        return 0;
    return Qor2::Dialog::OnComponentCommand(target, static_cast<Qor2::GameNode*>(client));
}

void SceneLoad::StartTitleIntro()
{
    // Missing title sprites stand in as empty ones, so the timing holds.
    for (Qor2::Sprite** word : { &m_SpriteFennys, &m_SpriteBrunchley, &m_SpriteNorlas, &m_SpriteNorlasBack,
             &m_SpriteWintrel, &m_SpriteCalvor, &m_SpriteLogo }) {
        if (!*word)
            *word = static_cast<Qor2::Sprite*>(AddChild(new Qor2::Sprite(0.0f, 0.0f, 0.0f, 0.0f)));
    }
    if (!HasSeenIntro())
        CreateBigSnowflake();
    PlayStartupMusic("MUSIC_INTRO1");
    CreateSnowfall();

    AppendFade(*m_SpriteLogo, 1.0f, 500);
    AppendFade(*m_SpriteNorlasBack, 1.0f, 500);
    // The head of the chain: the first trail waits for this delay, and each later reveal waits for
    // the path that the one before it answers.
    Qor2::Modifier* m0 = AppendDelay(*m_SpriteNorlasBack, 100);

    const auto wordLine = [](const Qor2::Sprite& word) { return word.GetY() + word.GetHeight() / 2.0f + 100.0f; };
    const float y1 = wordLine(*m_SpriteNorlas);
    Qor2::Modifier* p1
        = RevealWithTrail(m0, m_SpriteNorlas, { -50.0f, y1 }, { 950.0f, y1 }, kWordArc, kWordRevealDelay);
    const float y2 = wordLine(*m_SpriteWintrel);
    // The second word's trail runs from right to left, against the ones before and after it.
    Qor2::Modifier* p2
        = RevealWithTrail(p1, m_SpriteWintrel, { 850.0f, y2 }, { -150.0f, y2 }, kWordArc, kWordRevealDelay);
    const float y3 = wordLine(*m_SpriteCalvor);
    Qor2::Modifier* p3
        = RevealWithTrail(p2, m_SpriteCalvor, { -50.0f, y3 }, { 950.0f, y3 }, kWordArc, kWordRevealDelay);

    // The pan and the first explosion both wait for p3, so they run side by side. The pan's end,
    // not the end of the word chain, is what calls Continue.
    PanBackground(p3);

    const Point fennys = Middle(*m_SpriteFennys);
    Qor2::Modifier* p4 = RevealWithExplosion(
        p3, m_SpriteFennys, { -50.0f, 100.0f }, { fennys.x - 20.0f, fennys.y }, { 1050.0f, 70.0f }, 150.0f, 130.0f);
    Qor2::Modifier* p5 = RevealWithExplosion(
        p4, m_SpriteBrunchley, { 850.0f, 200.0f }, Middle(*m_SpriteBrunchley), { -150.0f, 70.0f }, 150.0f, 60.0f);

    // The closing step waits on the components node rather than on a word. It runs 3000 ms after
    // the last explosion trail has left, while the words keep their own lists.
    Qor2::GameNode& components = *GetComponents();
    AppendDelayUntil(components, p5);
    AppendDelay(components, 3000);
    AppendStep(components, this, &SceneLoad::FinishTitle);
}

void SceneLoad::PanBackground(Qor2::Modifier* waitFor)
{
    // An empty sprite takes the place of a missing background, because this node's list also
    // carries the snowflake command and the call to Continue; without a node to hold them the
    // scene would not move on.
    Qor2::Sprite* background = FindSprite("BACKGROUND");
    if (!background)
        background = static_cast<Qor2::Sprite*>(AddChild(new Qor2::Sprite(0.0f, 0.0f, 0.0f, 0.0f)));
    AppendDelayUntil(*background, waitFor);
    // Appended without the blocking flag, so the delays below count along with the movement: 4500
    // ms to the snowflake and 4500 more to the end of the 9000 ms pan.
    AppendModifier(
        *background, new Qor2::ModifierLocationLine(kPanTime, 0.0f, kPanEndY, false, Qor2::EASING_EASE_IN_OUT));
    AppendDelay(*background, kPanHalf);
    if (!HasSeenIntro()) {
        // SendCommandToDialog reads the command from the node that carries the modifier, so it is
        // set on the background, while the scene is passed as the target that receives it.
        background->SetCommand("start_snowflake");
        AppendModifier(*background,
            new Qor2::ModifierFunction("start_snowflake", static_cast<Qor2::GameNode*>(this), &SendCommandToDialog));
    }
    AppendDelay(*background, kPanTime - kPanHalf);
    // Runs when both halves of the pan time are over, which is when the background reaches its end
    // position.
    AppendStep(*background, this, &SceneLoad::Continue);
}

void SceneLoad::CreateBigSnowflake()
{
    m_Snowflake = new Qor2::Sprite(400.0f, -50.0f, FindSceneImage("SNOWFLAKE", "default"));
    m_Snowflake->SetName("SNOWFLAKE");
    m_Snowflake->SetAnchorPointType(Qor2::ANCHOR_CENTER);
    AddChild(m_Snowflake);
    m_SnowEmitter = CreateStartupEffect("PARTICLE_SNOW_INTRO");
    if (m_SnowEmitter)
        AddChild(m_SnowEmitter);
}

void SceneLoad::CreateSnowfall()
{
    Qor2::SmartPtr<Qor2::PolygonF> outline = new Qor2::PolygonF();
    // Moves the outline from screen coordinates to ones relative to the logo: with the logo at
    // (100, 120), the point (164, 213) becomes (64, 93).
    for (const Point& point : kSnowOutline)
        outline->AddPoint(point.x - m_SpriteLogo->GetX(), point.y - m_SpriteLogo->GetY());
    m_SnowfallClip = new Qor2::Sprite(0.0f, -50.0f, 0.0f, 0.0f);
    m_SnowfallClip->SetName("SNOWFALL_CLIP");
    m_SnowfallClip->SetClipArea(outline.Get());
    m_SpriteLogo->AddChild(m_SnowfallClip);
    // Looked up once before the loop, so that a missing image leaves an empty clip instead of 90
    // flakes without a picture.
    const boost::shared_ptr<Qor2::Image> flake = FindSceneImage("SNOWFLAKE", "preloading");
    if (!flake)
        return;
    const float width = std::trunc(m_SpriteLogo->GetWidth());
    const float height = m_SpriteLogo->GetHeight();
    for (int32_t i = 0; i < kFlakeCount; ++i)
        CreateFallingFlake(width, height);
}

void SceneLoad::CreateFallingFlake(float width, float height)
{
    const float x = static_cast<float>(GameRandom::Range(0, static_cast<int>(width)));
    auto* flake = new Qor2::Sprite(x, 0.0f, FindImage("SNOWFLAKE", "preloading"));
    // Stays hidden through its random wait of up to about 12 seconds, so that waiting flakes don't
    // line up at the top and the snow starts unevenly.
    flake->SetVisible(false);
    flake->SetScale(static_cast<float>(GameRandom::Range(1, 71)) / 100.0f);
    AppendDelay(*flake, GameRandom::Range(0, 12000));
    AppendModifier(*flake, new Qor2::ModifierVisible(Qor2::VISIBLE_SHOW));
    const int32_t fall = GameRandom::Range(5000, 8500);
    AppendModifier(*flake,
        new Qor2::ModifierLocationLine(
            fall, x - static_cast<float>(GameRandom::Range(0, 15)), height, false, Qor2::EASING_LINEAR));
    // The fall is not blocking, so this delay runs beside it and the fade fills its last second. A
    // fall of 6000 ms starts fading at 5000 and is gone at 6000, when the flake is removed; each
    // flake falls once. The shortest fall, 5000, still leaves a delay of 4000.
    AppendDelay(*flake, fall - 1000);
    AppendFade(*flake, 0.0f, 1000, Qor2::MODIFIER_REMOVE_CLIENT);
    m_SnowfallClip->AddChild(flake);
}

Qor2::ParticleEffect* SceneLoad::CreateTrail(const Point& start)
{
    Qor2::ParticleEffect* trail = CreateStartupEffect("PARTICLE_TRAIL");
    if (!trail)
        return nullptr;
    // Puts the emitter at the start of the path straight away, since the path itself moves it only
    // when its turn comes. The trail is not started here; the caller queues that.
    Qor2::SetParticleEmitterPosition(trail, start.x, start.y, true, true);
    AddChild(trail);
    return trail;
}

Qor2::Modifier* SceneLoad::RevealWithTrail(Qor2::Modifier* waitFor, Qor2::Sprite* word, const Point& start,
    const Point& end, float arcHeight, int32_t revealDelay)
{
    Qor2::ParticleEffect* trail = CreateTrail(start);
    // Without a trail an empty node walks the path, which keeps its timing.
    Qor2::GameNode& runner = trail ? static_cast<Qor2::GameNode&>(*trail) : *AddChild(new Qor2::GameNode());
    // The word and the runner wait for the same modifier on separate lists, so the reveal delay is
    // measured from the trail's start and not from its end.
    AppendDelayUntil(*word, waitFor);
    AppendDelay(*word, revealDelay);
    AppendFade(*word, 1.0f, 200);
    AppendDelayUntil(runner, waitFor);
    PlayLater(runner, trail);
    // Blocking, so that the step that stops the emitter waits until the whole path has been
    // walked.
    Qor2::Modifier* path
        = AppendModifier(runner, NewTrailPath(start, end, arcHeight, Qor2::EASING_EASE_IN), Qor2::MODIFIER_BLOCKING);
    StopEmittingLater(trail);
    return path;
}

Qor2::Modifier* SceneLoad::RevealWithExplosion(Qor2::Modifier* waitFor, Qor2::Sprite* word, const Point& from,
    const Point& target, const Point& to, float firstArc, float secondArc)
{
    Qor2::ParticleEffect* trail = CreateTrail(from);
    Qor2::GameNode& runner = trail ? static_cast<Qor2::GameNode&>(*trail) : *AddChild(new Qor2::GameNode());
    Qor2::ParticleEffect* explosion = CreateStartupEffect("PARTICLE_EXPLOSION");
    if (explosion) {
        explosion->SetPosition(target.x, target.y);
        AddChild(explosion);
    }
    AppendDelayUntil(runner, waitFor);
    PlayLater(runner, trail);
    // Speeds up towards the word, and the second path slows down away from it, so the trail is
    // fastest at the burst.
    Qor2::Modifier* first
        = AppendModifier(runner, NewTrailPath(from, target, firstArc, Qor2::EASING_EASE_IN), Qor2::MODIFIER_BLOCKING);
    // The explosion sits on the runner's list behind the first path, and the word waits for that
    // same path, so the burst and the fade-in start together.
    PlayLater(runner, explosion);
    AppendDelayUntil(*word, first);
    AppendFade(*word, 1.0f, 150);
    Qor2::Modifier* second
        = AppendModifier(runner, NewTrailPath(target, to, secondArc, Qor2::EASING_EASE_OUT), Qor2::MODIFIER_BLOCKING);
    StopEmittingLater(trail);
    return second;
}

void SceneLoad::FinishTitle()
{
    const Point start { 850.0f, 0.0f };
    Qor2::ParticleEffect* trail = CreateTrail(start);
    Qor2::GameNode& runner = trail ? static_cast<Qor2::GameNode&>(*trail) : *AddChild(new Qor2::GameNode());
    const Point logo = Middle(*m_SpriteLogo);
    // The last burst is aimed 80 pixels above the logo's middle.
    const Point target { logo.x, logo.y - 80.0f };
    Qor2::ParticleEffect* explosion = CreateStartupEffect("PARTICLE_EXPLOSION");
    if (explosion) {
        explosion->SetPosition(target.x, target.y);
        AddChild(explosion);
    }
    PlayLater(runner, trail);
    AppendModifier(runner, NewTrailPath(start, target, 100.0f, Qor2::EASING_EASE_IN), Qor2::MODIFIER_BLOCKING);
    PlayLater(runner, explosion);
    StopEmittingLater(trail);
    // One shared signal 200 ms after the trail has arrived: the words and the logo wait for it and
    // so fade out together, over 300 ms.
    Qor2::Modifier* done = AppendDelay(runner, 200);
    for (Qor2::Sprite* word : { m_SpriteFennys, m_SpriteBrunchley, m_SpriteNorlas, m_SpriteNorlasBack, m_SpriteWintrel,
             m_SpriteCalvor, m_SpriteLogo }) {
        AppendDelayUntil(*word, done);
        AppendFade(*word, 0.0f, 300);
    }
}

void SceneLoad::StartSnowflake()
{
    // Set even when there is no snowflake sprite or path, so the flag tells that the start was
    // asked for, not that something moves.
    m_SnowflakeFlying = true;
    if (m_Snowflake) {
        const boost::shared_ptr<Qor2::PropertyVector> path = FindStartupVector("SNOWFLAKE_POSITIONS_1");
        if (path)
            ReadPolygonPath(m_Snowflake, GetConstantFloat("SNOWFLAKE_SPEED"), 0, true, path);
    }
    if (m_SnowEmitter) {
        // The emitter's list times the music as well: snow starts after 1400 ms and the second
        // intro track 500 ms later, at 1900.
        AppendDelay(*m_SnowEmitter, 1400);
        PlayLater(*m_SnowEmitter, m_SnowEmitter);
        AppendDelay(*m_SnowEmitter, 500);
        AppendModifier(*m_SnowEmitter, new Qor2::ModifierFunction("MUSIC_INTRO2", nullptr, &PlayIntroMusicLater));
    }
}

void SceneLoad::PlayIntroMusic()
{
    PlayStartupMusic("MUSIC_INTRO2");
}
