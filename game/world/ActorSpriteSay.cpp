// The say commands of actor sprites.
#include "game/world/ActorSprite.h"

#include "game/world/MessageTask.h"

void ActorSprite::QSay(const std::string& text)
{
    // A time of -1 sets no time limit, and the last argument is the place where QSayPortrait
    // passes its portrait; the say commands without a portrait leave it empty.
    QueueTask(new MessageTask(text, MessageTask::kSay, -1, std::string()));
}

void ActorSprite::QSayTimed(const std::string& text, int32_t ms)
{
    // Same kind as QSay; only the caller's ms differs.
    QueueTask(new MessageTask(text, MessageTask::kSay, ms, std::string()));
}

void ActorSprite::QSayOk(const std::string& text)
{
    QueueTask(new MessageTask(text, MessageTask::kSayOk, -1, std::string()));
}

void ActorSprite::QSayYesNo(const std::string& text)
{
    QueueTask(new MessageTask(text, MessageTask::kSayYesNo, -1, std::string()));
}

void ActorSprite::QSayLieNo(const std::string& text)
{
    QueueTask(new MessageTask(text, MessageTask::kSayLieNo, -1, std::string()));
}

void ActorSprite::QSay2Choice(const std::string& text, const std::string& first, const std::string& second)
{
    // No kind is passed here: the two answer texts select another MessageTask constructor.
    QueueTask(new MessageTask(text, first, second, std::string()));
}

void ActorSprite::QSayClickable(const std::string& text)
{
    QueueTask(new MessageTask(text, MessageTask::kSayClickable, -1, std::string()));
}

void ActorSprite::QSayPortrait(const std::string& text, const std::string& portrait)
{
    QueueTask(new MessageTask(text, MessageTask::kSay, -1, portrait));
}

void ActorSprite::QSayChoice(
    const std::string& text, const std::string& choice1, const std::string& choice2, const std::string& extra)
{
    // Pads the two missing choices with empty strings, and the first empty one ends the list, so
    // at most two are offered. Six arguments fit only the longer overload, so this call cannot
    // come back to itself; its ms stays at the default of -1.
    QSayChoice(text, choice1, choice2, std::string(), std::string(), extra);
}

void ActorSprite::QSayChoice(const std::string& text, const std::string& choice1, const std::string& choice2,
    const std::string& choice3, const std::string& choice4, const std::string& extra, int32_t ms)
{
    // Choices go on unchecked, empty ones included.
    QueueTask(new MessageTask(text, choice1, choice2, choice3, choice4, extra, ms, std::string()));
}

void ActorSprite::QSayAsk(const std::string& text)
{
    QueueTask(new MessageTask(text, MessageTask::kAsk, -1, std::string()));
}

void ActorSprite::QSayAskName(const std::string& text)
{
    QueueTask(new MessageTask(text, MessageTask::kAskName, -1, std::string()));
}

void ActorSprite::QSayAskDifficulty(const std::string& text)
{
    QueueTask(new MessageTask(text, MessageTask::kAskDifficulty, -1, std::string()));
}
