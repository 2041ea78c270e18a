/*
 * Drives the credits through modifier chains: one on the overlay for the wait, the fade and the
 * finishing call, others on the lines for the scroll. The constructor gathers and stacks the
 * lines, Start queues the chains, and Update watches how high the lines have come to reveal
 * pictures and hide lines off the screen. The end by time and the end by click share
 * FadeOutAndFinish, and m_Finished lets Finish act once.
 */
#include "game/shell/Credits.h"

#include "engine/core/PropertyTree.h"
#include "engine/gui/Label.h"
#include "engine/scene/ModifierAlpha.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierFunction.h"
#include "game/shell/DSound.h"
#include "game/shell/ModifierChain.h"

namespace {

// The components run alpha, red, green, blue, so this is opaque green.
const Qor2::Color kFlashColor(1.0f, 0.0f, 1.0f, 0.0f);
const Qor2::Color kLineColor(1.0f, 1.0f, 1.0f, 1.0f);
constexpr int32_t kPersonFadeInMs = 400;
constexpr int32_t kFlashHoldMs = 1000;
// How far below the last line the column ends its scroll.
constexpr float kScrollPastBottom = 140.0f;

void StopCrowd()
{
    if (const boost::shared_ptr<DSound> crowd = FindGameSound(Credits::kCrowdSound, Credits::kCrowdSection))
        crowd->Stop();
}

} // namespace

Credits::Credits(const boost::shared_ptr<Qor2::PropertyNode>& node)
    : Qor2::Sprite(node)
{
    m_Lines = CreditColumn::FindLines(*this);
    for (Qor2::Label* line : m_Lines)
        line->SetVisible(false);
    CreditColumn::AttachLogo(*this, m_Lines);
    if (m_Lines.Size() > 0)
        m_Lines[0]->SetVisible(true);
    // Each picture shows once its line has risen far enough.
    m_Persons = CreditColumn::FindNumbered<Qor2::Sprite>(*this, "PERSON");
    for (Qor2::Sprite* person : m_Persons)
        person->SetVisible(false);

    // Without a definition both times stay 0.
    if (node) {
        m_ScrollDuration = CreditColumn::ReadInteger(*node, "scrollduration");
        m_Delay = CreditColumn::ReadInteger(*node, "delay");
    }
    CreditColumn::Stack(m_Lines, 0.0f, 0.0f, kScreenWidth, kScreenHeight, 0.0f);
    SetVisible(false);
}

Credits::~Credits()
{
    // Credits dropped before their end still silence the crowd they started.
    if (m_Started && !m_Finished)
        StopCrowd();
}

void Credits::Start(bool closeable)
{
    m_Closeable = closeable;
    m_Started = true;
    SetVisible(true);

    // Lines start after one delay and the second delay holds the overlay once they arrive: a
    // duration of 60000 and a delay of 2000 wait 64000 ms before the fade.
    AddModifier(new Qor2::ModifierDelay(m_ScrollDuration + 2 * m_Delay), true);
    FadeOutAndFinish();

    // A last line whose bottom is at 2000 rises by 2140 and ends with it at -140, above the
    // screen.
    const float distance = CreditColumn::Bottom(m_Lines) + kScrollPastBottom;
    CreditColumn::ScrollUp(m_Lines, m_Delay, m_ScrollDuration, distance, false);

    const boost::shared_ptr<DSound> crowd = FindGameSound(kCrowdSound, kCrowdSection);
    // A crowd already looping is left alone, since another Play would overwrite the remembered
    // channel and Stop could no longer reach the first loop.
    if (crowd && !(crowd->GetChannel() >= 0 && crowd->IsLooped()))
        crowd->Play(true, 1.0f, 0.0f, 1.0f);
}

void Credits::FadeOutAndFinish()
{
    AppendModifier(*this, new Qor2::ModifierAlpha(0.0f, kFadeOutMs), Qor2::MODIFIER_BLOCKING);
    AppendModifier(*this, new Qor2::ModifierFunction("", static_cast<Qor2::GameNode*>(this), &FinishNow),
        Qor2::MODIFIER_REMOVE_CLIENT);
}

int32_t Credits::FinishNow(void* credits, void*)
{
    // The address was stored as a GameNode pointer, so it must be cast back to that type before
    // the dynamic_cast.
    if (!credits || !Qor2::GameNode::IsLiveNode(credits))
        return 0;
    if (auto* self = dynamic_cast<Credits*>(static_cast<Qor2::GameNode*>(credits)))
        self->Finish();
    return 0;
}

void Credits::Finish()
{
    if (m_Finished)
        return;
    // Set before the callback runs, so a callback that calls Finish again returns at once.
    m_Finished = true;
    StopCrowd();
    InvokeIfSet(static_cast<Qor2::GameNode*>(this));
}

void Credits::Update(int32_t elapsedMs)
{
    Qor2::Sprite::Update(elapsedMs);
    m_Elapsed += elapsedMs;
    for (Qor2::Sprite* person : m_Persons) {
        const int32_t line = person->GetTag();
        // A person whose tag names no line never shows.
        if (person->IsVisible() || line < 0 || line >= m_Lines.Size())
            continue;
        // A person with tag 4 waits for m_Lines[4] to rise above 330; the visibility test above
        // keeps the fade and flash from being queued twice.
        if (m_Lines[line]->GetY() < kPersonLineY)
            ShowPerson(*person, *m_Lines[line]);
    }
    // The first line carries the logo and keeps its visibility.
    for (int32_t i = 1; i < m_Lines.Size(); ++i) {
        Qor2::Label* line = m_Lines[i];
        line->SetVisible(line->GetY() <= kScreenHeight && line->GetY() + line->GetHeight() >= 0.0f);
    }
}

void Credits::ShowPerson(Qor2::Sprite& person, Qor2::Label& line)
{
    person.SetVisible(true);
    person.SetAlpha(0.0f);
    person.AddModifier(new Qor2::ModifierAlpha(0.0f, 1.0f, kPersonFadeInMs), true);
    AppendModifier(line, new Qor2::ModifierColor(kFlashColor), Qor2::MODIFIER_BLOCKING);
    line.AddModifier(new Qor2::ModifierDelay(kFlashHoldMs), true);
    line.AddModifier(new Qor2::ModifierColor(kLineColor), true);
}

bool Credits::OnMouseUp(const Qor2::MouseMessageData*)
{
    if (m_Elapsed <= kClickableAfterMs || !m_Closeable || GetAlpha() < 0.99f)
        return false;
    // Drops the pending wait, behind which the new fade would otherwise queue.
    RemoveModifiers();
    FadeOutAndFinish();
    m_Closeable = false;
    return true;
}

Qor2::BaseObject* Credits::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new Credits(node);
}
