#pragma once
#include "engine/graphics/Polygon.h"

namespace Qor2 {

class Graphics;

// A node that draws itself. The render walk calls Render under the parent's
// transform and colour; the node applies its own placement and colour.
class iRenderable {
public:
    virtual ~iRenderable() = default;
    virtual void Render(Graphics& graphics) = 0;
};

// A node that may cut itself and its subtree to an area.
class iClippable {
public:
    virtual ~iClippable() = default;
    // The area in the parent's coordinates outside which nothing of the
    // node's subtree is drawn; null when the node does not clip.
    virtual PolygonF* GetClipPolygon() const = 0;
};

} // namespace Qor2
