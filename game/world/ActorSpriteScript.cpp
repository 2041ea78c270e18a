/*
 * Makes the say commands of ActorSprite callable from Lua through luabind. A script call such as
 * qSay reaches the member function, which queues a message task on the sprite and returns without
 * waiting for the balloon. The class is bound with its three bases, so scripts can also use what
 * is registered for those.
 */
#include "game/script/ScriptApi.h"
#include "game/world/ActorSprite.h"

#include <luabind/luabind.hpp>

namespace {

// Stands in for the default ms: a member pointer carries no default arguments, so Lua could
// otherwise call the longer overload only with all seven.
void SayChoiceOfFour(ActorSprite& self, const std::string& text, const std::string& choice1, const std::string& choice2,
    const std::string& choice3, const std::string& choice4, const std::string& extra)
{
    self.QSayChoice(text, choice1, choice2, choice3, choice4, extra);
}

} // namespace

void RegisterScriptActorSprite(lua_State* raw)
{
    using ChoiceOfTwo
        = void (ActorSprite::*)(const std::string&, const std::string&, const std::string&, const std::string&);
    using TimedChoice = void (ActorSprite::*)(const std::string&, const std::string&, const std::string&,
        const std::string&, const std::string&, const std::string&, int32_t);
    // The three qSayChoice entries share one name and differ in argument count: four strings, six
    // strings, or six strings and a time.
    luabind::module(raw)[luabind::class_<ActorSprite, luabind::bases<B2Sprite, Actor, ActorTarget>>("ActorSprite")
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
                             .def("qSayAskDifficulty", &ActorSprite::QSayAskDifficulty)];
}
