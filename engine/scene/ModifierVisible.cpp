#include "engine/scene/ModifierVisible.h"

#include "engine/scene/GameNode.h"

namespace Qor2 {

ModifierVisible::ModifierVisible(int32_t mode)
    : m_Mode(mode)
{
}

void ModifierVisible::Update(int32_t)
{
    Finish();
}

// Only the first Finish acts: a node's list finishes a modifier once more
// when it ends the earlier ones, and a flip must not flip back.
void ModifierVisible::Finish()
{
    if (HasFinishedBit())
        return;
    SetFinishedBit();
    GameNode* client = GetClient();
    if (!client)
        return;
    switch (m_Mode) {
    case VISIBLE_HIDE:
        client->SetVisible(false);
        break;
    case VISIBLE_SHOW:
        client->SetVisible(true);
        break;
    default:
        client->SetVisible(!client->IsVisible());
        break;
    }
}

std::string ModifierVisible::ToStringList() const
{
    static const char* const kModeWords[] = { "hide", "show", "flip" };
    const int32_t mode = m_Mode == VISIBLE_HIDE || m_Mode == VISIBLE_SHOW ? m_Mode : VISIBLE_FLIP;
    return Modifier::ToStringList() + kModeWords[mode] + "; ";
}

} // namespace Qor2
