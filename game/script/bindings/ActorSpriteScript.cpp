/*
 * Registers ActorSprite with its speech, overhead, animation, sound and blink operations.
 * Operations with a single usable signature are bound directly, while overloaded ones are picked
 * by a cast or go through a small free function here. Forms sharing a script name are told apart
 * by luabind from the number and Lua types of the arguments, so two forms of one name must differ
 * in at least one of these. A call that fits no form raises a Lua error and never reaches the
 * game.
 */
#include "game/script/ScriptApi.h"
#include "game/world/ActorSprite.h"

#include <luabind/luabind.hpp>

namespace {

using Text = const std::string&;

// The script forms whose game operation has defaults or another argument
// order; each is one overload of its script name.
void SayChoiceOfFour(ActorSprite& self, Text text, Text choice1, Text choice2, Text choice3, Text choice4, Text extra)
{
    // Reached with six texts. Under the same script name, four texts go to the two-choice member
    // and six texts with a number to the timed one, so a call with five texts matches nothing.
    self.QSayChoice(text, choice1, choice2, choice3, choice4, extra);
}

// A member function pointer does not carry default arguments, so luabind would demand the full
// list. Calling from here lets the compiler fill in what the script left out.
void AnimateLoops(ActorSprite& self, Text name, int32_t loops)
{
    self.QAnimate(name, loops);
}

// The third argument is a number here: qAnimate("wave", 2, 12) plays at rate 12.
void AnimateAtRate(ActorSprite& self, Text name, int32_t loops, int32_t framesPerSecond)
{
    self.QAnimate(name, loops, framesPerSecond);
}

// The boolean goes before the rate, so the rate moves from third place to fourth: qAnimate("wave",
// 2, true, 12). A script adding the flag to a three-argument call must insert it, not append it.
void AnimateBack(ActorSprite& self, Text name, int32_t loops, bool returnToDefault, int32_t framesPerSecond)
{
    self.QAnimate(name, loops, returnToDefault, framesPerSecond);
}

// The longest form leaves nothing to a default; holdLastFrame can be given only together with the
// four arguments before it.
void AnimateFull(
    ActorSprite& self, Text name, int32_t loops, bool returnToDefault, int32_t framesPerSecond, bool holdLastFrame)
{
    self.QAnimate(name, loops, returnToDefault, framesPerSecond, holdLastFrame);
}

// The waiting forms repeat the four argument lists of qAnimate, so a script can switch between the
// two names without touching the arguments. Keep both sets in step when one changes.
void AnimateWaitLoops(ActorSprite& self, Text name, int32_t loops)
{
    self.QAnimateWait(name, loops);
}

void AnimateWaitAtRate(ActorSprite& self, Text name, int32_t loops, int32_t framesPerSecond)
{
    self.QAnimateWait(name, loops, framesPerSecond);
}

// As in AnimateBack, the flag stands third and the rate fourth.
void AnimateWaitBack(ActorSprite& self, Text name, int32_t loops, bool returnToDefault, int32_t framesPerSecond)
{
    self.QAnimateWait(name, loops, returnToDefault, framesPerSecond);
}

void AnimateWaitFull(
    ActorSprite& self, Text name, int32_t loops, bool returnToDefault, int32_t framesPerSecond, bool holdLastFrame)
{
    self.QAnimateWait(name, loops, returnToDefault, framesPerSecond, holdLastFrame);
}

void PlaySoundOnce(ActorSprite& self, Text name)
{
    self.QPlaySound(name);
}

// Shares its argument count with PlaySoundFrom; only the type of the second argument separates
// them. qPlaySound("bell", true) comes here and qPlaySound("bell", "street") goes there, since
// luabind takes neither a Lua boolean for a text nor a text for a boolean.
void PlaySoundLooping(ActorSprite& self, Text name, bool loop)
{
    self.QPlaySound(name, loop);
}

void PlaySoundFrom(ActorSprite& self, Text name, Text section)
{
    self.QPlaySound(name, section);
}

// The flag comes last, after the section, whereas without a section it is the second argument.
void PlaySoundFromLooping(ActorSprite& self, Text name, Text section, bool loop)
{
    self.QPlaySound(name, section, loop);
}

void BlinkDefault(ActorSprite& self)
{
    self.QBlink();
}

void BlinkCycles(ActorSprite& self, int32_t cycles)
{
    self.QBlink(cycles);
}

// Blinking takes no argument, one or three. There is no form with two, so a script that names both
// alpha values must give the cycles too.
void BlinkBetween(ActorSprite& self, float alpha1, float alpha2, int32_t cycles)
{
    self.QBlink(alpha1, alpha2, cycles);
}

} // namespace

void RegisterScriptActorSprite(lua_State* raw)
{
    using Named = void (ActorSprite::*)(Text);
    using NamedInSection = void (ActorSprite::*)(Text, Text);
    using ChoiceOfTwo = void (ActorSprite::*)(Text, Text, Text, Text);
    using TimedChoice = void (ActorSprite::*)(Text, Text, Text, Text, Text, Text, int32_t);
    using ButtonAt = void (ActorSprite::*)(Text, Text, float, float);
    // Listing the three bases lets scripts call their registered methods on an ActorSprite and
    // pass one wherever a B2Sprite, Actor or ActorTarget is expected. The casts in the chain
    // select one overload by its exact signature, so changing a parameter of such a member in the
    // game stops the build here until the alias is changed too.
    luabind::module(
        raw)[luabind::class_<ActorSprite, luabind::bases<B2Sprite, Actor, ActorTarget>>("ActorSprite")
                 .def("qSay", &ActorSprite::QSay)
                 .def("qSayTimed", &ActorSprite::QSayTimed)
                 .def("qSayOk", &ActorSprite::QSayOk)
                 .def("qSayYesNo", &ActorSprite::QSayYesNo)
                 .def("qSayLieNo", &ActorSprite::QSayLieNo)
                 .def("qSay2Choice", &ActorSprite::QSay2Choice)
                 .def("qSayClickable", &ActorSprite::QSayClickable)
                 .def("qSayPortrait", &ActorSprite::QSayPortrait)
                 .def("qSayChoice", static_cast<ChoiceOfTwo>(&ActorSprite::QSayChoice))
                 .def("qSayChoice", &SayChoiceOfFour)
                 .def("qSayChoice", static_cast<TimedChoice>(&ActorSprite::QSayChoice))
                 .def("qSayAsk", &ActorSprite::QSayAsk)
                 .def("qSayAskName", &ActorSprite::QSayAskName)
                 .def("qSayAskDifficulty", &ActorSprite::QSayAskDifficulty)
                 .def("qCreateScreenOverhead", static_cast<Named>(&ActorSprite::QCreateScreenOverhead))
                 .def("qCreateScreenOverhead", static_cast<NamedInSection>(&ActorSprite::QCreateScreenOverhead))
                 .def("qCreateOverhead", static_cast<Named>(&ActorSprite::QCreateOverhead))
                 .def("qCreateOverhead", static_cast<NamedInSection>(&ActorSprite::QCreateOverhead))
                 .def("qRemoveOverhead", &ActorSprite::QRemoveOverhead)
                 .def("qClearOverhead", &ActorSprite::QClearOverhead)
                 .def("qSetBalloonX", &ActorSprite::QSetBalloonX)
                 .def("qSetBalloonY", &ActorSprite::QSetBalloonY)
                 .def("qCreateHighlight", &ActorSprite::QCreateHighlight)
                 .def("qRemoveHighlight", &ActorSprite::QRemoveHighlight)
                 .def("qAnimate", &AnimateLoops)
                 .def("qAnimate", &AnimateAtRate)
                 .def("qAnimate", &AnimateBack)
                 .def("qAnimate", &AnimateFull)
                 .def("qAnimateWait", &AnimateWaitLoops)
                 .def("qAnimateWait", &AnimateWaitAtRate)
                 .def("qAnimateWait", &AnimateWaitBack)
                 .def("qAnimateWait", &AnimateWaitFull)
                 .def("qPlaySound", &PlaySoundOnce)
                 .def("qPlaySound", &PlaySoundLooping)
                 .def("qPlaySound", &PlaySoundFrom)
                 .def("qPlaySound", &PlaySoundFromLooping)
                 .def("qStopSound", &ActorSprite::QStopSound)
                 .def("qBlink", &BlinkDefault)
                 .def("qBlink", &BlinkCycles)
                 .def("qBlink", &BlinkBetween)
                 .def("qPop", &ActorSprite::QPop)
                 .def("qPopIn", &ActorSprite::QPopIn)
                 .def("qPopOut", &ActorSprite::QPopOut)
                 .def("qSetVisible", &ActorSprite::QSetVisible)
                 .def("qSetClickable", &ActorSprite::QSetClickable)
                 .def("qSetCurrentFrame", &ActorSprite::QSetCurrentFrame)
                 .def("qButtonAction", static_cast<NamedInSection>(&ActorSprite::QButtonAction))
                 .def("qButtonAction", static_cast<ButtonAt>(&ActorSprite::QButtonAction))];
}
