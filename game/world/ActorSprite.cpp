/*
 * Offers a sprite's immediate actions in queued form. A Q method wraps a call and its arguments in
 * a task and passes it to QueueTask, so the action happens when the actor reaches that task, not
 * when the Q method is called. Update drives the queue each frame. Animations use a task class of
 * their own, since they can be given a duration, while the other actions go through
 * NewFunctionTask.
 */
#include "game/world/ActorSprite.h"

#include "game/world/GenericTasks.h"

namespace {

using NameForm = void (B2Sprite::*)(const std::string&);
using NameSectionForm = void (B2Sprite::*)(const std::string&, const std::string&);
using SoundForm = void (B2Sprite::*)(const std::string&, const std::string&, bool);
using BlinkForm = void (B2Sprite::*)(float, float, int32_t);
using CyclesForm = void (B2Sprite::*)(int32_t);
using ButtonForm = void (B2Sprite::*)(const std::string&, const std::string&, float, float);
using PlainButtonForm = void (B2Sprite::*)(const std::string&, const std::string&);

// The section for sounds queued without one.
constexpr const char* kSoundSection = "sound";

} // namespace

ActorSprite::ActorSprite() = default;

ActorSprite::ActorSprite(float x, float y, bool flipHorizontal, const boost::shared_ptr<Qor2::Image>& image)
    : B2Sprite(x, y, flipHorizontal, image)
{
}

ActorSprite::~ActorSprite() = default;

void ActorSprite::Update(int32_t elapsedMs)
{
    // The sprite updates before its queue, so a task that runs now works on this frame's state,
    // and what it changes is picked up by the sprite's own update in the next frame.
    B2Sprite::Update(elapsedMs);
    RunTaskQueue(elapsedMs);
}

// The method is const, but scripts need a reference through which they can change the sprite,
// hence the cast.
ScriptArgument ActorSprite::GetScriptArgument() const
{
    // Scripts meet the sprite as its own class (a table, a product ...).
    return MakeScriptArgument(MakeCheckedRef(const_cast<ActorSprite*>(this)));
}

void ActorSprite::QCreateScreenOverhead(const std::string& name)
{
    // The method has several overloads, so its address alone is ambiguous; the cast picks one by
    // signature. If that signature changes in B2Sprite, this line stops compiling instead of
    // choosing another overload.
    QueueTask(NewFunctionTask(this, static_cast<NameForm>(&B2Sprite::CreateScreenOverhead), name));
}

void ActorSprite::QCreateScreenOverhead(const std::string& name, const std::string& section)
{
    QueueTask(NewFunctionTask(this, static_cast<NameSectionForm>(&B2Sprite::CreateScreenOverhead), name, section));
}

void ActorSprite::QCreateOverhead(const std::string& name)
{
    QueueTask(NewFunctionTask(this, static_cast<NameForm>(&B2Sprite::CreateOverhead), name));
}

void ActorSprite::QCreateOverhead(const std::string& name, const std::string& section)
{
    QueueTask(NewFunctionTask(this, static_cast<NameSectionForm>(&B2Sprite::CreateOverhead), name, section));
}

void ActorSprite::QRemoveOverhead()
{
    QueueTask(NewFunctionTask(this, &B2Sprite::RemoveOverhead));
}

void ActorSprite::QClearOverhead()
{
    QueueTask(NewFunctionTask(this, &B2Sprite::ClearOverhead));
}

void ActorSprite::QSetBalloonX(float x)
{
    QueueTask(NewFunctionTask(this, &B2Sprite::SetBalloonX, x));
}

void ActorSprite::QSetBalloonY(float y)
{
    QueueTask(NewFunctionTask(this, &B2Sprite::SetBalloonY, y));
}

void ActorSprite::QAnimate(const std::string& name, int32_t loops, int32_t framesPerSecond)
{
    // Differs from the short QAnimateWait only in the duration of 0. QAnimate("wave", 2, 12)
    // queues two loops at 12 frames per second, with no return to the default and no held last
    // frame.
    QueueAnimation(name, loops, false, framesPerSecond, false, 0);
}

void ActorSprite::QAnimate(
    const std::string& name, int32_t loops, bool returnToDefault, int32_t framesPerSecond, bool holdLastFrame)
{
    QueueAnimation(name, loops, returnToDefault, framesPerSecond, holdLastFrame, 0);
}

void ActorSprite::QAnimateWait(const std::string& name, int32_t loops, int32_t framesPerSecond)
{
    // The third argument is the frame rate here but returnToDefault in the longer form, so take
    // care when adding arguments to a call.
    QueueAnimation(name, loops, false, framesPerSecond, false, TimedTask::kUnlimited);
}

void ActorSprite::QAnimateWait(
    const std::string& name, int32_t loops, bool returnToDefault, int32_t framesPerSecond, bool holdLastFrame)
{
    QueueAnimation(name, loops, returnToDefault, framesPerSecond, holdLastFrame, TimedTask::kUnlimited);
}

void ActorSprite::QueueAnimation(const std::string& name, int32_t loops, bool returnToDefault, int32_t framesPerSecond,
    bool holdLastFrame, int32_t durationMs)
{
    // The four public forms all end here. Unlike the function tasks, the animation task is not
    // handed the sprite; it is tied to it by QueueTask, which names this actor as owner.
    QueueTask(new AnimationTask(name, loops, returnToDefault, framesPerSecond, holdLastFrame, durationMs));
}

void ActorSprite::QCreateHighlight()
{
    QueueTask(NewFunctionTask(this, &B2Sprite::CreateHighlight));
}

void ActorSprite::QRemoveHighlight()
{
    QueueTask(NewFunctionTask(this, &B2Sprite::RemoveHighlight));
}

void ActorSprite::QPlaySound(const std::string& name, bool loop)
{
    // QPlaySound("bell", false) queues the same call as QPlaySound("bell", "sound", false).
    QPlaySound(name, kSoundSection, loop);
}

void ActorSprite::QPlaySound(const std::string& name, const std::string& section, bool loop)
{
    QueueTask(NewFunctionTask(this, static_cast<SoundForm>(&B2Sprite::PlaySound), name, section, loop));
}

void ActorSprite::QStopSound(const std::string& name)
{
    // The stop waits its turn as well. If tasks are reached in the order queued, a looping sound
    // followed by QWait(500) and this call plays for about half a second.
    QueueTask(NewFunctionTask(this, &B2Sprite::StopSound, name));
}

void ActorSprite::QBlink(int32_t cycles)
{
    QueueTask(NewFunctionTask(this, static_cast<CyclesForm>(&B2Sprite::Blink), cycles));
}

void ActorSprite::QBlink(float alpha1, float alpha2, int32_t cycles)
{
    QueueTask(NewFunctionTask(this, static_cast<BlinkForm>(&B2Sprite::Blink), alpha1, alpha2, cycles));
}

void ActorSprite::QPop()
{
    QueueTask(NewFunctionTask(this, &B2Sprite::Pop));
}

void ActorSprite::QPopIn()
{
    QueueTask(NewFunctionTask(this, &B2Sprite::PopIn));
}

void ActorSprite::QPopOut()
{
    QueueTask(NewFunctionTask(this, &B2Sprite::PopOut));
}

void ActorSprite::QSetVisible(bool visible)
{
    // SetVisible is named through a base class; a pointer to a base member can be called on this
    // sprite too.
    QueueTask(NewFunctionTask(this, &Qor2::GameNode::SetVisible, visible));
}

void ActorSprite::QSetClickable(bool clickable)
{
    QueueTask(NewFunctionTask(this, &B2Sprite::SetClickable, clickable));
}

void ActorSprite::QSetCurrentFrame(int32_t frame)
{
    // The frame number is not checked when queued; it is applied later, to whatever image the
    // sprite has by then.
    QueueTask(NewFunctionTask(this, &Qor2::Sprite::SetCurrentFrame, frame));
}

void ActorSprite::QButtonAction(const std::string& action, const std::string& name)
{
    // Action comes first, then name. Both are strings, so the compiler does not notice if they are
    // swapped.
    QueueTask(NewFunctionTask(this, static_cast<PlainButtonForm>(&B2Sprite::ButtonAction), action, name));
}

void ActorSprite::QButtonAction(const std::string& action, const std::string& name, float dx, float dy)
{
    // The two offsets select the longer overload, and the cast must match it: two strings, then
    // two floats.
    QueueTask(NewFunctionTask(this, static_cast<ButtonForm>(&B2Sprite::ButtonAction), action, name, dx, dy));
}
