/*
 * Keeps a listener's input flags and its pending input state in step, and takes it off the global
 * list on destruction.
 */
#include "engine/scene/InputListener.h"

#include "engine/core/Application.h"
#include "engine/scene/InputHandler.h"

namespace Qor2 {

iInputListener::~iInputListener()
{
    if (const boost::shared_ptr<InputHandler> handler = AppInputHandler())
        handler->RemoveGlobalListener(this);
}

void iInputListener::SetClickable(bool clickable)
{
    if (clickable == m_Clickable)
        return;
    m_Clickable = clickable;
    if (!clickable)
        CancelInput();
}

void iInputListener::SetClickableState(bool clickable)
{
    // The child flag is written even when SetClickable returns early.
    SetClickable(clickable);
    m_ChildInput = clickable;
}

} // namespace Qor2
