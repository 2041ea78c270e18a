#pragma once
#include "engine/core/QorVector.h"
#include "engine/scene/GameNode.h"

#include <cstdint>
#include <string>

namespace Qor2 {
class Label;
class PropertyNode;
} // namespace Qor2

// What the credits overlay and the credits dialog share: a column of
// numbered lines ("MESSAGE0", "MESSAGE1", ... up to the first number
// missing) with the logo ("LOGO") riding on the first line, stacked and
// scrolled up together.
namespace CreditColumn {

using Lines = Qor2::QorVector<Qor2::Label*>;

// The nodes of class T named prefix + 0, 1, ... below root, stopping at the
// first number with none.
template <class T> Qor2::QorVector<T*> FindNumbered(const Qor2::GameNode& root, const std::string& prefix)
{
    Qor2::QorVector<T*> found;
    for (int32_t number = 0;; ++number) {
        T* node = dynamic_cast<T*>(root.FindChild(prefix + std::to_string(number), true));
        if (!node)
            return found;
        found.PushBack(node);
    }
}

// The lines "MESSAGE0", "MESSAGE1", ...
Lines FindLines(const Qor2::GameNode& root);

// Makes "LOGO" a child of the first line where it stands on the screen;
// nothing without a logo or a first line.
void AttachLogo(const Qor2::GameNode& root, const Lines& lines);

// Puts every line under the one before it from the first line's place, each
// clipped to the rectangle (in its parent's coordinates). After each odd
// line the next moves up by tighten pixels.
void Stack(const Lines& lines, float clipX, float clipY, float clipWidth, float clipHeight, float tighten);

// Each line waits delayMs, then moves up by distance over durationMs; with
// removeAtEnd, it is removed once there.
void ScrollUp(const Lines& lines, int32_t delayMs, int32_t durationMs, float distance, bool removeAtEnd);

// Where the column's bottom is: the last line's bottom; 0 without lines.
float Bottom(const Lines& lines);

// An integer key of a definition, as text through the engine's integer
// reading; 0 when missing.
int32_t ReadInteger(const Qor2::PropertyNode& node, const std::string& key);

} // namespace CreditColumn
