/*
 * Gives the day panels their texts, marks, money count and timed sequence. A derived panel creates
 * its ticker once, loads it with PrepareTicker and then builds a tree of modifiers in which a step
 * waits for its parent; most functions that add a step return it, so the next can hang on it. The
 * tree grows from the current scene's animation container, so a scene must be current when the
 * sequence is built. StartCount and EndCount bracket the ticker's run and the looping sound.
 */
#include "game/scenes/DayPanel.h"

#include "engine/core/Application.h"
#include "engine/core/GameText.h"
#include "engine/graphics/Graphics.h"
#include "engine/gui/Label.h"
#include "engine/sound/Sound.h"
#include "engine/scene/SoundNode.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "engine/scene/ModifierSound.h"
#include "engine/gui/Scene.h"
#include "engine/gui/SceneManager.h"
#include "game/scenes/MapScriptCalls.h"
#include "game/shell/DSound.h"
#include "game/shell/FactoryObjects.h"
#include "game/shell/InGameEffects.h"
#include "game/shell/LabelTicker.h"
#include "game/shell/ModifierLabelValue.h"
#include "game/shell/TextFormat.h"

namespace {

constexpr const char* kSoundSection = "sound";
constexpr const char* kMarkSection = "scenegame";
constexpr float kSparkleRadius = 25.0f;
// The drawing state a panel hands on; it draws nothing itself.
constexpr float kPanelOpacity = 0.4f;

Qor2::ModifierContainer* CurrentSceneAnimations()
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    Qor2::Scene* scene = scenes ? scenes->GetCurrentScene() : nullptr;
    return scene ? scene->GetAnimationContainer() : nullptr;
}

void Dispose(Qor2::Modifier* modifier)
{
    // A modifier that was never handed over has no owner; taking one reference and giving it back
    // lets its count free it.
    modifier->AddRef();
    modifier->Release();
}

} // namespace

DayPanel::DayPanel(const boost::shared_ptr<Qor2::PropertyNode>& node, const char* titleName)
    : Qor2::Sprite(node)
{
    m_Title = Child<Qor2::Sprite>(titleName);
    // The place to slide back to, kept because StartIntro moves the title out of view.
    if (m_Title)
        m_TitleY = m_Title->GetY();
    if (const boost::shared_ptr<Qor2::Sound> sound = FindSceneSound(kCountLoopSound, kSoundSection))
        m_CountSound = new Qor2::SoundNode(sound, kCountLoopSound);
}

DayPanel::~DayPanel()
{
    // The sound loops, so a panel destroyed in the middle of a count has to silence it.
    if (m_CountSound)
        m_CountSound->Stop(true);
}

void DayPanel::Render(Qor2::Graphics& graphics)
{
    graphics.CopySettings(*this);
    graphics.SetAlpha(kPanelOpacity);
    graphics.MarkSettingsDrawn();
}

LabelTicker* DayPanel::AddTicker(const char* labelName, Qor2::iGuiMethod::Function function)
{
    auto* ticker = CreateBlueprintOf<LabelTicker>(kTickerBlueprint);
    if (!ticker) {
        ReportMissingSceneData(std::string("A ticker from the blueprint ") + kTickerBlueprint);
        return nullptr;
    }
    // The blueprint's own label stays empty: the panel's label shows the count.
    if (auto* label = Child<Qor2::Label>(labelName))
        ticker->GetValueModifier()->SetLabel(label);
    ticker->SetMethod(this, function);
    // Held still from the start, so that the count begins with StartCount and not with the panel's
    // appearance.
    ticker->SetSuspended(true);
    AddChild(ticker);
    return ticker;
}

void DayPanel::PrepareTicker(LabelTicker* ticker, int32_t from, int32_t to)
{
    if (!ticker)
        return;
    ModifierLabelValue& value = *ticker->GetValueModifier();
    // The start value is shown at once, while the ticker still rests; clearing the done flag below
    // lets a ticker that has finished run again.
    value.SetCurrentValue(from);
    value.UpdateLabel();
    value.CountTo(to);
    ticker->SetDone(false);
    ticker->SetSuspended(true);
}

void DayPanel::StartMoneyTicker()
{
    StartCount(m_MoneyTicker);
}

void DayPanel::StartCount(LabelTicker* ticker)
{
    if (ticker)
        ticker->SetSuspended(false);
    if (m_CountSound)
        m_CountSound->PlayDefault(true);
}

void DayPanel::EndCount()
{
    if (m_CountSound)
        m_CountSound->Stop(true);
    if (FindSceneSound(kCountedSound, kSoundSection))
        PlayGameSound(kCountedSound, kSoundSection);
}

void DayPanel::WriteDayText(const char* label, const char* text, int32_t dayNumber)
{
    if (auto* found = Child<Qor2::Label>(label))
        found->SetText(FormatTextWithNumber(Qor2::GetText(text), dayNumber));
}

void DayPanel::WriteGrouped(const char* label, int32_t value)
{
    if (auto* found = Child<Qor2::Label>(label))
        found->SetText(ModifierLabelValue::FormatValue(value, ModifierLabelValue::FORM_DOT));
}

void DayPanel::PlaceMark(const char* mark, const char* image, const char* label)
{
    auto* sprite = Child<Qor2::Sprite>(mark);
    if (!sprite)
        return;
    if (const boost::shared_ptr<Qor2::Image> picture = FindSceneImage(image, kMarkSection))
        sprite->SetResourceImage(picture);
    // Sets the mark against the label's right edge: a label at x 100 with width 60 puts it at 160.
    // The label's text has to be written before this.
    if (const auto* after = Child<Qor2::Label>(label))
        sprite->SetX(after->GetX() + after->GetWidth());
}

void DayPanel::WriteResultLines(
    int32_t dayNumber, int32_t target, int32_t expertTarget, const char* targetMark, const char* expertMark)
{
    WriteDayText("LABEL_REST_HEADER", "TEXT_DAY_END_HEADER", dayNumber);
    WriteGrouped("LABEL_MONEY_EARNED", 0);
    WriteGrouped("LABEL_TARGET", target);
    PlaceMark("SPRITE_TARGET_ACHIEVED", targetMark, "LABEL_TARGET");
    WriteGrouped("LABEL_TARGET_EXPERT", expertTarget);
    PlaceMark("SPRITE_TARGET_EXPERT_ACHIEVED", expertMark, "LABEL_TARGET_EXPERT");
}

Qor2::Modifier* DayPanel::StartIntro()
{
    auto* header = Child<Qor2::Sprite>("LABEL_REST_HEADER");
    float titleHeight = 0.0f;
    if (m_Title) {
        titleHeight = m_Title->GetHeight();
        m_Title->SetY(-titleHeight);
    }
    // The header is raised by the whole distance the title travels: with a title 80 high resting
    // at y 20, the title goes from -80 to 20 and the header starts 100 higher than it was.
    if (header)
        header->SetY(header->GetY() - (m_TitleY + titleHeight));
    CallMapScript("moveCalender", true);
    if (m_Title) {
        Chain(nullptr,
            new Qor2::ModifierLocationLine(kSlideTime, m_Title->GetX(), m_TitleY, false, Qor2::EASING_EASE_IN_OUT),
            m_Title);
    }
    // Null makes the following fades hang on the scene's container, so they start without waiting
    // for the title.
    if (!header)
        return nullptr;
    return Chain(nullptr,
        new Qor2::ModifierLocationLine(kSlideTime, header->GetX(), kHeaderY, false, Qor2::EASING_EASE_IN_OUT), header);
}

// The lines come in three waves after the header: money, then target, then expert target. A
// caption and its number share a parent and so fade together; the number's step carries the chain
// on. An earlier expert mark joins the last wave.
Qor2::Modifier* DayPanel::FadeInResultLines(bool earlierExpertSound)
{
    Qor2::Modifier* header = StartIntro();
    FadeInAfter(header, "LABEL_MONEY_EARNED_TEXT");
    Qor2::Modifier* money = FadeInAfter(header, "LABEL_MONEY_EARNED");
    FadeInAfter(money, "LABEL_TARGET_TEXT");
    Qor2::Modifier* target = FadeInAfter(money, "LABEL_TARGET");
    if (m_ExpertReachedBefore) {
        FadeInAfter(target, "SPRITE_TARGET_EXPERT_ACHIEVED");
        if (earlierExpertSound)
            PlayCountedBeside(target, "SPRITE_TARGET_EXPERT_ACHIEVED");
    }
    FadeInAfter(target, "LABEL_TARGET_EXPERT_TEXT");
    return FadeInAfter(target, "LABEL_TARGET_EXPERT");
}

Qor2::Modifier* DayPanel::FadeInAfter(Qor2::Modifier* step, const char* name)
{
    auto* node = Child<Qor2::Sprite>(name);
    // A missing node is skipped and its parent step passed on, so the rest of the sequence still
    // runs.
    if (!node)
        return step;
    return Chain(step, new Qor2::ModifierAlpha(0.0f, 1.0f, kFadeTime), node);
}

Qor2::Modifier* DayPanel::FadeUpAfter(Qor2::Modifier* step, Qor2::Sprite* node)
{
    if (!node)
        return step;
    return Chain(step, new Qor2::ModifierAlpha(1.0f, kFadeTime), node);
}

Qor2::Modifier* DayPanel::DelayAfter(Qor2::Modifier* step, int32_t ms)
{
    return Chain(step, new Qor2::ModifierDelay(ms), this);
}

void DayPanel::PlayCountedBeside(Qor2::Modifier* step, const char* name)
{
    auto* node = Child<Qor2::Sprite>(name);
    const boost::shared_ptr<Qor2::Sound> sound = FindSceneSound(kCountedSound, kSoundSection);
    // The sound's step is not returned: it runs beside the fades and nothing waits for it.
    if (node && sound)
        Chain(step, new Qor2::ModifierSound(sound, true), node);
}

void DayPanel::FadeUpNow(const char* name)
{
    if (auto* node = Child<Qor2::Sprite>(name))
        node->AddModifier(new Qor2::ModifierAlpha(1.0f, kFadeTime), true);
}

void DayPanel::SparkleAround(const char* name)
{
    const auto* node = Child<Qor2::Sprite>(name);
    if (!node)
        return;
    // The ring belongs to this panel, so the middle is converted to its coordinates: a node of 40
    // by 20 at screen (100, 50) has its middle at (120, 60) before the conversion.
    const Qor2::Point_t<float> middle
        = ScreenToLocal(node->GetScreenX() + node->GetWidth() * 0.5f, node->GetScreenY() + node->GetHeight() * 0.5f);
    CreateSparkleRing(this, middle.x, middle.y, kSparkleRadius);
}

// Takes charge of next whatever happens: it goes into the tree under step or, without a step,
// under the scene's container, and is disposed of if the tree or that parent is missing. Callers
// must not use next after a null result.
Qor2::Modifier* DayPanel::Chain(Qor2::Modifier* step, Qor2::Modifier* next, Qor2::GameNode* client)
{
    Qor2::AnimTree* tree = Qor2::AnimTree::Get();
    Qor2::Modifier* parent = step ? step : CurrentSceneAnimations();
    if (!tree || !parent) {
        ReportMissingSceneData("The current scene for a panel's sequence");
        Dispose(next);
        return nullptr;
    }
    next->SetClient(client);
    tree->AddChildAnimation(next, parent);
    return next;
}
