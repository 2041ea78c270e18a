#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/RefCount.h"
#include "engine/core/Task.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <functional>

namespace Qor2 {

class GameNode;
class Graphics;
class Renderer;

// Draws the node tree into the renderer's default drawing context once per
// frame and presents the result.
class TaskRender : public iTask, public BaseObject {
public:
    // The root may be null; the renderer may be gone by the time a frame runs.
    TaskRender(GameNode* root, const boost::weak_ptr<Renderer>& renderer);
    ~TaskRender() override;

    void Update(int32_t elapsedMs) override;
    // Called once, right after the first frame is presented.
    void SetFirstFrameHandler(std::function<void()> handler) { m_FirstFrameHandler = std::move(handler); }

    // Draws a visible, not obsolete node and its subtree: the node's clip,
    // the node itself, then its children under its placement and, as its
    // render flags say, its colour. Whatever was pushed is popped again.
    static void RenderTree(GameNode* node, Graphics& graphics);

private:
    SmartPtr<GameNode> m_Root;
    boost::weak_ptr<Renderer> m_Renderer;
    // The first present is logged: the start-up's end, for timing it.
    bool m_FirstFramePresented = false;
    std::function<void()> m_FirstFrameHandler;
};

} // namespace Qor2
