/*
 * Registers B2Sprite with luabind as a script class on top of Qor2::Sprite. Methods that fit as
 * they are get bound by member pointer, overloaded ones through a cast to one exact signature. The
 * small free functions cover the rest: a member pointer carries no default arguments, so a shorter
 * script form needs a function that makes the short call, and the highlight and overhead getters
 * turn a raw pointer into a checked reference. Qor2::Sprite has to be registered before this class
 * for its methods to be inherited.
 */
#include "game/scriptkit/CheckedRef.h"
#include "game/script/ScriptApi.h"
#include "game/world/B2Sprite.h"
#include "game/world/HLObject.h"

#include <luabind/luabind.hpp>

#include <cmath>

namespace {

using Text = const std::string&;

// The script forms whose game operation has defaults; each is one overload
// of its script name.
void AnimateLoops(B2Sprite& self, Text name, int32_t loops)
{
    // Leaves everything after the loop count to the defaults of Animate, so a change to those
    // defaults also changes what two-argument script calls do.
    self.Animate(name, loops);
}

void AnimateAtRate(B2Sprite& self, Text name, int32_t loops, int32_t framesPerSecond)
{
    // The rate is the fourth parameter of Animate, so the flag before it has to be spelled out as
    // false. A script call animate("walk", 2, 12) goes on as Animate("walk", 2, false, 12), with
    // the fifth parameter left at its default.
    self.Animate(name, loops, false, framesPerSecond);
}

void AnimateBack(B2Sprite& self, Text name, int32_t loops, bool returnToDefault, int32_t framesPerSecond)
{
    // Just the fifth parameter, a bool, stays at its default here; scripts that pass all five
    // values reach the member directly.
    self.Animate(name, loops, returnToDefault, framesPerSecond);
}

// The sprite's packed form, which the four-number form would hide.
void SetPackedColor(B2Sprite& self, double argb)
{
    // A double holds every 32-bit value exactly. Casting a negative double straight to an unsigned
    // type is undefined, so the value goes through int64_t and then wraps modulo 2^32: 4294901760
    // gives 0xFFFF0000, and so does -65536, the same bits read as signed. Flooring first matters
    // for negative fractions: -0.5 becomes -1 and so 0xFFFFFFFF, where a bare cast would cut it to
    // 0.
    self.SetColor(static_cast<uint32_t>(static_cast<int64_t>(std::floor(argb))));
}

void PlaySoundOnce(B2Sprite& self, Text name)
{
    self.PlaySound(name);
}

void BlinkDefault(B2Sprite& self)
{
    self.Blink();
}

void Reposition(B2Sprite& self)
{
    self.Reposition();
}

CheckedRef<HLObject> GetHighlight(const B2Sprite& self)
{
    // A null highlight reaches scripts as nil, so they can test the result before using it.
    return MakeCheckedRef(self.GetHighlight());
}

CheckedRef<B2Sprite> GetOverhead(const B2Sprite& self)
{
    return MakeCheckedRef(self.GetOverhead());
}

} // namespace

// Each alias spells out one exact signature. Without the cast to it, the address of an overloaded
// member such as PlaySound is ambiguous and does not compile.
void RegisterScriptB2Sprite(lua_State* raw)
{
    using Named = void (B2Sprite::*)(Text);
    using NamedInSection = void (B2Sprite::*)(Text, Text);
    using SoundLooping = void (B2Sprite::*)(Text, bool);
    using SoundFromLooping = void (B2Sprite::*)(Text, Text, bool);
    using BlinkCycles = void (B2Sprite::*)(int32_t);
    using BlinkBetween = void (B2Sprite::*)(float, float, int32_t);
    using BlinkTimed = void (B2Sprite::*)(float, float, int32_t, int32_t, int32_t, int32_t, int32_t);
    using ButtonAt = void (B2Sprite::*)(Text, Text, float, float);
    using ColorOfFour = void (B2Sprite::*)(float, float, float, float);
    using RepositionAt = void (B2Sprite::*)(float, float);
    using AnimateNamed = void (B2Sprite::*)(const std::string&, int32_t, bool, int32_t, bool);
    // luabind picks among functions of one name by the number and types of the arguments. The
    // animate forms take 2, 3, 4 or 5 values and the blink forms 0, 1, 3 or 7, so the count
    // decides. playSound has two forms with two arguments, told apart by the second: a boolean or
    // a string. A new overload must stay distinguishable in the same way, or the script call
    // becomes ambiguous.
    luabind::module(raw)[luabind::class_<B2Sprite, Qor2::Sprite>("B2Sprite")
                             .def(luabind::constructor<>())
                             .def("getDefaultAnimation", &B2Sprite::GetDefaultAnimation)
                             .def("setDefaultAnimation", &B2Sprite::SetDefaultAnimation)
                             .def("getDefaultSection", &B2Sprite::GetDefaultSection)
                             .def("setDefaultSection", &B2Sprite::SetDefaultSection)
                             .def("getDefaultFrameRate", &B2Sprite::GetDefaultFrameRate)
                             .def("setDefaultFrameRate", &B2Sprite::SetDefaultFrameRate)
                             .def("animate", &AnimateLoops)
                             .def("animate", &AnimateAtRate)
                             .def("animate", &AnimateBack)
                             .def("animate", static_cast<AnimateNamed>(&B2Sprite::Animate))
                             .def("playSound", &PlaySoundOnce)
                             .def("playSound", static_cast<SoundLooping>(&B2Sprite::PlaySound))
                             .def("playSound", static_cast<NamedInSection>(&B2Sprite::PlaySound))
                             .def("playSound", static_cast<SoundFromLooping>(&B2Sprite::PlaySound))
                             .def("stopSound", &B2Sprite::StopSound)
                             .def("createHighlight", &B2Sprite::CreateHighlight)
                             .def("removeHighlight", &B2Sprite::RemoveHighlight)
                             .def("getHighlight", &GetHighlight)
                             .def("createScreenOverhead", static_cast<Named>(&B2Sprite::CreateScreenOverhead))
                             .def("createScreenOverhead", static_cast<NamedInSection>(&B2Sprite::CreateScreenOverhead))
                             .def("createOverhead", static_cast<Named>(&B2Sprite::CreateOverhead))
                             .def("createOverhead", static_cast<NamedInSection>(&B2Sprite::CreateOverhead))
                             .def("removeOverhead", &B2Sprite::RemoveOverhead)
                             .def("clearOverhead", &B2Sprite::ClearOverhead)
                             .def("getOverhead", &GetOverhead)
                             .def("setOverheadX", &B2Sprite::SetOverheadX)
                             .def("getOverheadX", &B2Sprite::GetOverheadX)
                             .def("setOverheadY", &B2Sprite::SetOverheadY)
                             .def("getOverheadY", &B2Sprite::GetOverheadY)
                             .def("setBalloonX", &B2Sprite::SetBalloonX)
                             .def("getBalloonX", &B2Sprite::GetBalloonX)
                             .def("setBalloonY", &B2Sprite::SetBalloonY)
                             .def("getBalloonY", &B2Sprite::GetBalloonY)
                             .def("setOverheadFrameTime", &B2Sprite::SetOverheadFrameTime)
                             .def("getOverheadFrameTime", &B2Sprite::GetOverheadFrameTime)
                             .def("getShadow", &B2Sprite::GetShadow)
                             .def("setShadow", &B2Sprite::SetShadow)
                             .def("isShadow", &B2Sprite::IsShadow)
                             .def("setShadowVisible", &B2Sprite::SetShadowVisible)
                             .def("setShadowX", &B2Sprite::SetShadowX)
                             .def("getShadowX", &B2Sprite::GetShadowX)
                             .def("setShadowY", &B2Sprite::SetShadowY)
                             .def("getShadowY", &B2Sprite::GetShadowY)
                             .def("setAnchorBotY", &B2Sprite::SetAnchorBotY)
                             .def("getAnchorBotY", &B2Sprite::GetAnchorBotY)
                             .def("blink", &BlinkDefault)
                             .def("blink", static_cast<BlinkCycles>(&B2Sprite::Blink))
                             .def("blink", static_cast<BlinkBetween>(&B2Sprite::Blink))
                             .def("blink", static_cast<BlinkTimed>(&B2Sprite::Blink))
                             .def("pop", &B2Sprite::Pop)
                             .def("popIn", &B2Sprite::PopIn)
                             .def("popOut", &B2Sprite::PopOut)
                             .def("reposition", &Reposition)
                             .def("reposition", static_cast<RepositionAt>(&B2Sprite::Reposition))
                             .def("isClickable", &B2Sprite::IsClickable)
                             .def("setClickable", &B2Sprite::SetClickable)
                             .def("buttonAction", static_cast<NamedInSection>(&B2Sprite::ButtonAction))
                             .def("buttonAction", static_cast<ButtonAt>(&B2Sprite::ButtonAction))
                             .def("changeScaleX", &B2Sprite::ChangeScaleX)
                             .def("changeScaleY", &B2Sprite::ChangeScaleY)
                             .def("setLocation", &B2Sprite::SetLocation)
                             .def("setColor", &SetPackedColor)
                             .def("setColor", static_cast<ColorOfFour>(&B2Sprite::SetColor))
                             .def("addSoundAnimation", &B2Sprite::AddSoundAnimation)
                             .def("addLocationAnimation", &B2Sprite::AddLocationAnimation)];
}
