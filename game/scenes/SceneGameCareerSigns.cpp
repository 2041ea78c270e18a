// The signs that slap onto the screen when a career day opens and when the
// restaurant closes, and are pulled off again; modifiers drive them whole.
#include "engine/core/Application.h"
#include "engine/core/BasicProperties.h"
#include "engine/core/NumberText.h"
#include "engine/gui/Label.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierTransform.h"
#include "game/scenes/ModifierStep.h"
#include "game/scenes/SceneDataLookup.h"
#include "game/scenes/SceneGameCareer.h"
#include "game/shell/BrunchleyPlayer.h"
#include "game/scenes/CurrentGameScene.h"
#include "game/shell/ModifierChain.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/Level.h"

namespace {

// Builds the start and closed signs from sprites and lets modifiers play them, with no update code
// of their own. ShowSign puts a group into the overlay, SlapOn brings in its pieces one by one,
// and the group then pulls off, drops and fades as a whole. Its last modifier removes it. On a
// career day's start that modifier also calls OnStoreOpens, so the restaurant opens only when the
// sign has gone.
constexpr const char* kSection = "scenegame";
constexpr int32_t kLinear = 0;
constexpr int32_t kPieceFadeMs = 100;
constexpr int32_t kDropMs = 300;
constexpr float kDropBy = 60.0f;
constexpr float kDropScale = 0.5f;
constexpr float kDayLabelRotation = -0.14f;
constexpr float kDayLabelLineHeight = 22.0f;

// The three waits, duration included, count from the moment the sign is made, not from the piece
// before.
struct SignTimes {
    float startScale;
    float pullOffScale;
    int32_t slapOn;
    int32_t slap1Wait;
    int32_t slap2Wait;
    int32_t duration;
    int32_t pullOff;
};

std::string StringConstant(const char* name)
{
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    return constants ? constants->GetString(name) : std::string();
}

SignTimes ReadSignTimes()
{
    // Zeroed first, so that without constants each time and scale is 0 rather than undefined.
    SignTimes times {};
    const boost::shared_ptr<Qor2::BasicProperties> constants = Qor2::AppBasicProperties();
    if (!constants)
        return times;
    times.startScale = constants->GetFloat("BEGIN_END_SLAP_ON_START_SCALE");
    times.pullOffScale = constants->GetFloat("BEGIN_END_PULL_OFF_FINAL_SCALE");
    times.slapOn = constants->GetInteger("BEGIN_END_SLAP_ON_TIME");
    times.slap1Wait = constants->GetInteger("BEGIN_END_SLAP1_WAIT");
    times.slap2Wait = constants->GetInteger("BEGIN_END_SLAP2_WAIT");
    times.duration = constants->GetInteger("BEGIN_END_DURATION");
    times.pullOff = constants->GetInteger("BEGIN_END_PULL_OFF_TIME");
    return times;
}

// A piece arrives after its wait: it fades in while it scales from the
// start scale to its own size.
void SlapOn(Qor2::Sprite& piece, const SignTimes& times, int32_t wait)
{
    piece.SetAnchorPointType(Qor2::ANCHOR_TOP);
    piece.SetScale(times.startScale);
    // Keeps the piece unseen during its wait.
    piece.SetAlpha(0.0f);
    if (wait > 0)
        AppendModifier(piece, new Qor2::ModifierDelay(wait), Qor2::MODIFIER_BLOCKING);
    // Does not block, so the fade and the scaling start together once the wait is over.
    AppendModifier(piece, new Qor2::ModifierAlpha(0.0f, 1.0f, kPieceFadeMs));
    AppendModifier(
        piece, new Qor2::ModifierScale(kLinear, times.startScale, 1.0f, times.slapOn), Qor2::MODIFIER_BLOCKING);
}

Qor2::Sprite* NewPiece(Qor2::Sprite& group, const char* image, float y)
{
    Qor2::Sprite* piece = NewSceneSprite(image, kSection, 0.0f, y);
    group.AddChild(piece);
    return piece;
}

} // namespace

void SceneGameCareer::ShowDayStartSign(Level* level)
{
    if (level)
        level->SetDayStarted();
    // The sign goes to the current game scene, which need not be this one; this scene is the
    // fallback.
    SceneGame* current = GetCurrentGameScene();
    ShowSign(current ? *current : *this, "RESTAURANT_STARTS_SIGN_TEXT", true);
}

void SceneGameCareer::ShowClosedSign()
{
    SceneGame* current = GetCurrentGameScene();
    ShowSign(current ? *current : *this, "RESTAURANT_CLOSED_SIGN_TEXT", false);
}

// The result is good only until the group removes itself, and both callers let it go. Without an
// overlay nothing is shown and OnStoreOpens is not queued.
Qor2::Sprite* SceneGameCareer::ShowSign(SceneGame& scene, const char* textImage, bool dayStart)
{
    Qor2::GameNode* overlay = scene.GetOverlayNode();
    if (!overlay)
        return nullptr;
    const SignTimes times = ReadSignTimes();
    auto* group = new Qor2::Sprite(400.0f, 150.0f, 0.0f, 0.0f);
    overlay->AddChild(group);

    Qor2::Sprite* sign = NewPiece(*group, "RESTAURANT_STARTS_SIGN", 50.0f);
    // The closed sign uses the same board, so this name is found on both signs.
    sign->SetName(kStartsSign);
    SlapOn(*sign, times, 0);
    SlapOn(*NewPiece(*group, textImage, 77.0f), times, times.slap1Wait);
    if (dayStart) {
        const BrunchleyPlayer* player = GetCurrentPlayer();
        const int32_t day = player ? player->GetCurrentDayIndex() : 0;
        auto* label = new Qor2::Label(
            0.0f, 146.0f, 0.0f, 0.0f, Qor2::LABEL_WRAP_AUTOWIDTH, FindFont("FONT_DAY_END_GREEN", "default"));
        label->SetLineHeight(kDayLabelLineHeight);
        // The index counts from 0, so index 0 reads as day 1, as it does without a player.
        label->SetText(StringConstant("TEXT_DAY_START_DAY") + Qor2::IntToString(day + 1));
        label->SetRotation(kDayLabelRotation);
        group->AddChild(label);
        SlapOn(*label, times, times.slap2Wait);
    }

    // Holds the group while its pieces land. With a second wait of 600 and a slap of 200 the label
    // lands at 800, so a duration below that would start the pull-off too early.
    AppendModifier(*group, new Qor2::ModifierDelay(times.duration), Qor2::MODIFIER_BLOCKING);
    AppendModifier(
        *group, new Qor2::ModifierScale(kLinear, 1.0f, times.pullOffScale, times.pullOff), Qor2::MODIFIER_BLOCKING);
    // Shrinking, moving and fading run side by side for the same 300 ms. Only the fade, appended
    // last, blocks, so whatever follows waits for all three.
    AppendModifier(*group, new Qor2::ModifierScale(kLinear, times.pullOffScale, kDropScale, kDropMs));
    AppendModifier(*group, new Qor2::ModifierLocationLine(kDropMs, 0.0f, kDropBy, true, kLinear));
    Qor2::Modifier* fade
        = AppendModifier(*group, new Qor2::ModifierAlpha(1.0f, 0.0f, kDropMs), Qor2::MODIFIER_BLOCKING);
    if (dayStart && scene.GetName() == "SCENE_GAME_CAREER") {
        if (auto* career = dynamic_cast<SceneGameCareer*>(&scene)) {
            // The store opens on the scene that shows the sign. The removal sits on this step and
            // not on the fade, since a group removed at the fade's end would take the step with
            // it.
            AppendStep(*group, career, &SceneGameCareer::OnStoreOpens, Qor2::MODIFIER_REMOVE_CLIENT);
            return group;
        }
    }
    // Here no step follows, so the fade is the last modifier and removes the group. The flag is
    // added to the options the fade already has, which keeps it blocking.
    fade->SetOptions(fade->GetOptions() | Qor2::MODIFIER_REMOVE_CLIENT);
    return group;
}
