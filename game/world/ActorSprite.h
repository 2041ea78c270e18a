#pragma once
#include "game/world/Actor.h"
#include "game/world/B2Sprite.h"

#include <cstdint>
#include <string>

// A game sprite that runs tasks and that tasks work on: grid elements (and
// through them objects and persons), direct buttons (products) and orders.
// Its per-frame update drives its task queue after its animation. The
// queued commands (Q...) wrap one sprite operation in a task of this sprite,
// so a script can write a sequence that runs step by step, one frame per
// command, interleaved with the scheduler's other work; none acts at once.
class ActorSprite : public B2Sprite, public Actor, public ActorTarget {
public:
    ActorSprite();
    ActorSprite(float x, float y, bool flipHorizontal, const boost::shared_ptr<Qor2::Image>& image);
    // Tasks aimed at the sprite and its own pending ones go first (none of
    // them runs), then the sprite.
    ~ActorSprite() override;

    // The animation, then the task queue.
    void Update(int32_t elapsedMs) override;
    // The task hooks of work on this sprite receive the sprite.
    ScriptArgument GetScriptArgument() const override;

    void QCreateScreenOverhead(const std::string& name);
    void QCreateScreenOverhead(const std::string& name, const std::string& section);
    void QCreateOverhead(const std::string& name);
    void QCreateOverhead(const std::string& name, const std::string& section);
    void QRemoveOverhead();
    void QClearOverhead();
    void QSetBalloonX(float x);
    void QSetBalloonY(float y);
    // Starts the animation; the queue goes on at the next update.
    void QAnimate(const std::string& name, int32_t loops, int32_t framesPerSecond = -1);
    void QAnimate(const std::string& name, int32_t loops, bool returnToDefault, int32_t framesPerSecond,
        bool holdLastFrame = false);
    // Starts the animation; the queue waits for its end.
    void QAnimateWait(const std::string& name, int32_t loops, int32_t framesPerSecond = -1);
    void QAnimateWait(const std::string& name, int32_t loops, bool returnToDefault, int32_t framesPerSecond,
        bool holdLastFrame = false);
    void QCreateHighlight();
    void QRemoveHighlight();
    void QPlaySound(const std::string& name, bool loop = false);
    void QPlaySound(const std::string& name, const std::string& section, bool loop = false);
    void QPlaySound(const std::string& name, const char* section) { QPlaySound(name, std::string(section)); }
    void QStopSound(const std::string& name);
    void QBlink(int32_t cycles = kDefaultBlinkCycles);
    void QBlink(float alpha1, float alpha2, int32_t cycles);
    void QPop();
    void QPopIn();
    void QPopOut();
    void QSetVisible(bool visible);
    void QSetClickable(bool clickable);
    void QSetCurrentFrame(int32_t frame);
    void QButtonAction(const std::string& action, const std::string& name);
    void QButtonAction(const std::string& action, const std::string& name, float dx, float dy);

    // Speech balloons next to the sprite; the queue waits until each is
    // answered, clicked away or timed out.
    void QSay(const std::string& text);
    // Closes by itself after ms; clicks go past it.
    void QSayTimed(const std::string& text, int32_t ms);
    void QSayOk(const std::string& text);
    void QSayYesNo(const std::string& text);
    void QSayLieNo(const std::string& text);
    void QSay2Choice(const std::string& text, const std::string& first, const std::string& second);
    // Closed by any click, which also goes on to the restaurant.
    void QSayClickable(const std::string& text);
    void QSayPortrait(const std::string& text, const std::string& portrait);
    // Up to four choices, up to the first empty one; extra and the time have
    // no effect.
    void QSayChoice(
        const std::string& text, const std::string& choice1, const std::string& choice2, const std::string& extra);
    void QSayChoice(const std::string& text, const std::string& choice1, const std::string& choice2,
        const std::string& choice3, const std::string& choice4, const std::string& extra, int32_t ms = -1);
    void QSayAsk(const std::string& text);
    void QSayAskName(const std::string& text);
    void QSayAskDifficulty(const std::string& text);

private:
    void QueueAnimation(const std::string& name, int32_t loops, bool returnToDefault, int32_t framesPerSecond,
        bool holdLastFrame, int32_t durationMs);
};
