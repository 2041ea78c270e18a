#pragma once
#include "engine/core/QorVector.h"
#include "engine/scene/InputListener.h"
#include "engine/core/GuiMethod.h"
#include "engine/scene/Sprite.h"
#include "game/shell/CreditColumn.h"

#include <cstdint>

// The credits overlay (the blueprint "CREDITS"): a column of numbered lines
// with the logo on the first scrolls up the screen after a delay; each
// person's picture ("PERSON0", ...; its tag is the index of its line) shows
// as its line rises past the middle, and that line flashes green. A crowd
// cheers meanwhile. When the scroll is over, or on a click after ten seconds
// when started closeable, the credits fade out, stop the crowd, run the
// finished callback (its callback holder) with themselves as sender, and are
// removed. The object factory's type "Credits".
class Credits : public Qor2::Sprite, public Qor2::iGuiMethod, public Qor2::iInputListener {
public:
    // Reads "scrollduration" and "delay"; lays the lines out; starts hidden.
    explicit Credits(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~Credits() override;

    // Shows the credits and schedules the scroll, the fade and the end.
    void Start(bool closeable);
    // Stops the crowd and runs the finished callback; only the first call
    // does anything.
    void Finish();

    void Update(int32_t elapsedMs) override;
    // After ten seconds, when closeable and fully shown: fades out now.
    bool OnMouseUp(const Qor2::MouseMessageData* data) override;

    int32_t GetScrollDuration() const { return m_ScrollDuration; }
    int32_t GetDelay() const { return m_Delay; }
    int32_t GetElapsed() const { return m_Elapsed; }
    bool IsCloseable() const { return m_Closeable; }
    bool IsFinished() const { return m_Finished; }
    const CreditColumn::Lines& GetLines() const { return m_Lines; }
    const Qor2::QorVector<Qor2::Sprite*>& GetPersons() const { return m_Persons; }

    static constexpr const char* kCrowdSound = "SOUND_FIREWORK_CROWD";
    static constexpr const char* kCrowdSection = "sound";
    // The area the lines are drawn in, and the height a line must rise
    // above for its person to show.
    static constexpr float kScreenWidth = 800.0f;
    static constexpr float kScreenHeight = 600.0f;
    static constexpr float kPersonLineY = 330.0f;
    // Clicks count only after this long.
    static constexpr int32_t kClickableAfterMs = 10000;
    static constexpr int32_t kFadeOutMs = 1000;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    static int32_t FinishNow(void* credits, void* modifier);
    // A fade to nothing, then Finish, then the credits are removed.
    void FadeOutAndFinish();
    void ShowPerson(Qor2::Sprite& person, Qor2::Label& line);

    int32_t m_ScrollDuration = 0;
    int32_t m_Delay = 0;
    bool m_Closeable = false;
    bool m_Started = false;
    bool m_Finished = false;
    int32_t m_Elapsed = 0;
    CreditColumn::Lines m_Lines;
    Qor2::QorVector<Qor2::Sprite*> m_Persons;
};
