#pragma once
#include "engine/scene/GameNode.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Qor2 {
class Image;
class Sound;
class Sprite;
} // namespace Qor2

// The game's scenes and panels run on with data that lacks a component,
// picture, sound, constant or script function: the step that needed it is
// skipped. Each lookup here logs a missing name once per run, so a frame
// loop does not flood the log.

// Logs "<what> is missing; its step is skipped." once per run and text.
void ReportMissingSceneData(const std::string& what);

// A run begins when the game makes its scenes: from then on each missing
// name is reported afresh.
void ForgetReportedSceneData();

// The picture or sound of the section; empty after the report.
boost::shared_ptr<Qor2::Image> FindSceneImage(const std::string& name, const std::string& section);
boost::shared_ptr<Qor2::Sound> FindSceneSound(const std::string& name, const std::string& section);

// A new sprite at (x, y) showing the section's picture; without the picture
// (reported) an empty sprite stands in, so the scene keeps its nodes and
// the timing of their modifiers.
Qor2::Sprite* NewSceneSprite(const std::string& image, const std::string& section, float x = 0.0f, float y = 0.0f);

// The first node of that name below root, depth first, as a T; null after
// the report when there is none or it is of another kind.
template <class T> T* FindSceneChild(const Qor2::GameNode* root, const std::string& name)
{
    T* found = root ? dynamic_cast<T*>(root->FindChild(name, true)) : nullptr;
    if (!found)
        ReportMissingSceneData("The component " + name + (root ? " of " + root->GetName() : std::string()));
    return found;
}
