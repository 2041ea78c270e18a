/*
 * Gives scripts control of the event bar: its pictures, amounts, progress, description text, label
 * output, curtain and animations. Nearly everything binds straight to an EventBar member. The two
 * picture setters go through free functions because scripts and EventBar order the arguments
 * differently.
 */
#include "game/script/ScriptApi.h"
#include "game/shell/EventBar.h"

#include <luabind/luabind.hpp>

namespace {

// Scripts name the section first, then the picture.
void SetSubjectImage(EventBar& self, const std::string& section, const std::string& name)
{
    // Both arguments are strings, so a wrong order would compile and look up the wrong picture. A
    // script's setSubjectImage("bar", "cake") has to arrive as SetSubjectImage("cake", "bar").
    self.SetSubjectImage(name, section);
}

void SetProgressBarImage(EventBar& self, const std::string& section, const std::string& name)
{
    // The same swap as for the subject picture; keep the two alike, since scripts rely on one
    // order for both.
    self.SetProgressBarImage(name, section);
}

} // namespace

void RegisterScriptEventBar(lua_State* raw)
{
    // The script names are fixed by the strings, not by the members, so a member can be renamed
    // freely while a changed string breaks the scripts that call it. Spellings such as
    // "deActivate" and "animateToDeactive" must therefore stay as they are.
    luabind::module(raw)[luabind::class_<EventBar, Qor2::GameNode>("EventBar")
                             .def("setSubjectImage", &SetSubjectImage)
                             .def("setProgressBarImage", &SetProgressBarImage)
                             .def("reset", &EventBar::Reset)
                             .def("getStartAmount", &EventBar::GetStartAmount)
                             .def("getTargetAmount", &EventBar::GetTargetAmount)
                             .def("getProgress", &EventBar::GetProgress)
                             .def("setStartAmount", &EventBar::SetStartAmount)
                             .def("setTargetAmount", &EventBar::SetTargetAmount)
                             .def("setProgress", &EventBar::SetProgress)
                             .def("setDescriptionText", &EventBar::SetDescriptionText)
                             .def("incrementProgress", &EventBar::IncrementProgress)
                             .def("deActivate", &EventBar::DeActivate)
                             .def("animateToDeactive", &EventBar::AnimateToDeactive)
                             .def("animateToActive", &EventBar::AnimateToActive)
                             .def("raiseCurtain", &EventBar::RaiseCurtain)
                             .def("lowerCurtain", &EventBar::LowerCurtain)
                             .def("setLabelOutputInteger", &EventBar::SetLabelOutputInteger)
                             .def("isLabelOutputInteger", &EventBar::IsLabelOutputInteger)
                             .def("setTotalShowed", &EventBar::SetTotalShowed)
                             .def("isTotalShowed", &EventBar::IsTotalShowed)
                             .def("setProgressShowed", &EventBar::SetProgressShowed)
                             .def("isProgressShowed", &EventBar::IsProgressShowed)
                             .def("setOutputAlpha", &EventBar::SetOutputAlpha)
                             .def("getOutputAlpha", &EventBar::GetOutputAlpha)
                             .def("fadeOutputAlphaTo", &EventBar::FadeOutputAlphaTo)];
}
