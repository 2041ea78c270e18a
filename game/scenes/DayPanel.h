#pragma once
#include "engine/core/RefCount.h"
#include "engine/core/GuiMethod.h"
#include "engine/scene/ModifierMethodParam.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/SceneDataLookup.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {
class Label;
class Modifier;
class SoundNode;
} // namespace Qor2

class EndLevelInfo;
class LabelTicker;

// What the day-won and day-lost panels of the map screen share. A panel is
// made from its blueprint, gets the day's record (SetInfo), then tells the
// result in a timed sequence (StartAnimation) whose steps are chained on the
// current scene's animations, so they pause with that scene; at its end it
// calls its owner back once (its iGuiMethod, with the panel as argument).
// Children, pictures, sounds and script functions the data lacks are logged
// once and their steps skipped; the callback still comes.
class DayPanel : public Qor2::Sprite, public Qor2::iGuiMethod {
public:
    ~DayPanel() override;

    virtual void SetInfo(const EndLevelInfo& info) = 0;
    virtual void StartAnimation() = 0;

    // The panel draws no picture of its own: only its children are seen.
    void Render(Qor2::Graphics& graphics) override;

    // Resumes the money ticker with the count sound.
    void StartMoneyTicker();

    LabelTicker* GetMoneyTicker() const { return m_MoneyTicker; }
    Qor2::SoundNode* GetCountSound() const { return m_CountSound.Get(); }

    // Every fade of a panel goes from opacity 0 to 1 in this time.
    static constexpr int32_t kFadeTime = 300;
    // The title's drop and the header's slide.
    static constexpr int32_t kSlideTime = 220;
    static constexpr float kHeaderY = 235.0f;
    static constexpr const char* kTickerBlueprint = "DECORATION_CREDITS_TICKER";
    static constexpr const char* kCountLoopSound = "SOUND_END_LEVEL_MONEY_COUNT_LOOP";
    static constexpr const char* kCountedSound = "SOUND_END_LEVEL_MONEY_COUNTED";

protected:
    // Reads the title child and its designed y, and the count sound.
    DayPanel(const boost::shared_ptr<Qor2::PropertyNode>& node, const char* titleName);

    template <class T> T* Child(const char* name) const;
    // A ticker from the ticker blueprint that writes into the label, calling
    // function with this panel when it arrives; a child of the panel. Null
    // when the blueprint makes no ticker.
    LabelTicker* AddTicker(const char* labelName, Qor2::iGuiMethod::Function function);
    // The ticker shows from and, once resumed, counts to to; it is
    // suspended until then and calls back when it arrives.
    static void PrepareTicker(LabelTicker* ticker, int32_t from, int32_t to);
    // Resumes the ticker with the looping count sound.
    void StartCount(LabelTicker* ticker);
    // The loop stops and the counted sound plays once.
    void EndCount();

    // "TEXT_DAY_END_HEADER" (or another day text) with the day number.
    void WriteDayText(const char* label, const char* text, int32_t dayNumber);
    // The value with grouped digits.
    void WriteGrouped(const char* label, int32_t value);
    // Gives the mark the picture of "scenegame" and stands it right after
    // the label's text.
    void PlaceMark(const char* mark, const char* image, const char* label);
    // The header with the day number, the money at 0, and the target and
    // expert-target amounts with the marks' pictures after them.
    void WriteResultLines(
        int32_t dayNumber, int32_t target, int32_t expertTarget, const char* targetMark, const char* expertMark);

    // The title drops in from above the screen, the header slides to its
    // place and the map's calendar comes in; answers the header's slide,
    // the step the rest of the sequence follows.
    Qor2::Modifier* StartIntro();
    // The intro, then the money, target and expert-target lines fade in one
    // after the other; an expert mark of an earlier play fades in with the
    // expert target's line, with the counted sound when asked. Answers the
    // expert target's fade, the step the rest of the sequence follows.
    Qor2::Modifier* FadeInResultLines(bool earlierExpertSound);
    // Steps chained after step (null: at once) on the current scene's
    // animations; each answers itself, or step when its node is missing, so
    // the chain goes on without it.
    Qor2::Modifier* FadeInAfter(Qor2::Modifier* step, const char* name);
    Qor2::Modifier* FadeUpAfter(Qor2::Modifier* step, Qor2::Sprite* node);
    Qor2::Modifier* DelayAfter(Qor2::Modifier* step, int32_t ms);
    // The counted sound beside step, on the node.
    void PlayCountedBeside(Qor2::Modifier* step, const char* name);
    template <class Panel> Qor2::Modifier* CallAfter(Qor2::Modifier* step, Panel* panel, void (Panel::*operation)());
    // A fade to 1 from the node's opacity now, on the node itself.
    void FadeUpNow(const char* name);
    // 20 sparkles to a ring of radius 25 around the node's middle.
    void SparkleAround(const char* name);

    Qor2::Sprite* m_Title = nullptr;
    float m_TitleY = 0.0f;
    LabelTicker* m_MoneyTicker = nullptr;
    bool m_ExpertReachedBefore = false;
    Qor2::SmartPtr<Qor2::SoundNode> m_CountSound;

private:
    // Puts the new step after step, or at once on the current scene's
    // animations; null (the step dropped) without a scene.
    Qor2::Modifier* Chain(Qor2::Modifier* step, Qor2::Modifier* next, Qor2::GameNode* client);
};

template <class T> T* DayPanel::Child(const char* name) const
{
    return FindSceneChild<T>(this, name);
}

template <class Panel>
Qor2::Modifier* DayPanel::CallAfter(Qor2::Modifier* step, Panel* panel, void (Panel::*operation)())
{
    using Call = Qor2::ModifierMethodParam<Panel, void (Panel::*)()>;
    Qor2::Modifier* call = Call::Create(panel, operation, [](Panel& target, void (Panel::*run)()) { (target.*run)(); });
    return Chain(step, call, panel);
}
