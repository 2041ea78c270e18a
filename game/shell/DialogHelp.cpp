/*
 * Shows one of a fixed set of stacked pages at a time and lets two arrow buttons turn them. The
 * constructor wires the buttons and collects the page sprites; the static handlers turn their
 * untyped target back into the dialog and go through TurnTo, which checks the range before it
 * changes m_Page. ShowPage then derives every page's alpha and both arrows' state from m_Page, so
 * it has to run after each change of it.
 */
#include "game/shell/DialogHelp.h"

#include "engine/core/PlatformHelpers.h"
#include "engine/gui/Button.h"
#include "engine/scene/ModifierDelay.h"
#include "game/shell/BrunchleyPlayer.h"

#include <string>

namespace {

constexpr const char* kPageNames[] = { "BACK_1", "BACK_2" };

} // namespace

DialogHelp::DialogHelp(
    const boost::shared_ptr<Qor2::PropertyNode>& node, const boost::weak_ptr<Qor2::SceneManager>& sceneManager)
    : DialogBrunchley(node, sceneManager)
{
    // The handlers get this back as a bare void pointer, so it is cast to GameNode first to fix
    // which base the address belongs to.
    void* self = static_cast<Qor2::GameNode*>(this);
    m_PrevButton = dynamic_cast<Qor2::Button*>(SetComponentHandler("BUTTON_PREV", self, &OnPrev));
    m_NextButton = dynamic_cast<Qor2::Button*>(SetComponentHandler("BUTTON_NEXT", self, &OnNext));
    m_OkButton = dynamic_cast<Qor2::Button*>(SetComponentHandler("BUTTON_OK", self, &CloseSelf));
    if (!m_PrevButton || !m_NextButton || !m_OkButton)
        Qor2::DebugPrintf("Dialog %s: a page or OK button is missing.\n", GetName().c_str());
    for (const char* name : kPageNames) {
        auto* page = dynamic_cast<Qor2::Sprite*>(FindChild(name, true));
        if (!page)
            Qor2::DebugPrintf("Dialog %s: no page %s.\n", GetName().c_str(), name);
        // A missing page is stored as null too, so that an index in m_Pages stays equal to the
        // page number.
        m_Pages.push_back(page);
    }
}

bool DialogHelp::Activate()
{
    const bool centred = DialogBrunchley::Activate();
    if (BrunchleyPlayer* player = GetCurrentPlayer())
        ++player->m_Statistics.m_NumHelp;
    ShowPage();
    // The fade-in waits behind the delay; FadeIn makes the dialog clear now.
    AddModifier(new Qor2::ModifierDelay(kFadeInDelayMs), true);
    FadeIn();
    return centred;
}

void DialogHelp::ShowPage()
{
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        if (m_Pages[i])
            m_Pages[i]->SetAlpha(static_cast<int32_t>(i) == m_Page ? 1.0f : 0.0f);
    }
    if (m_PrevButton)
        m_PrevButton->SetEnabled(m_Page != 0);
    // With two pages, page 0 leaves the arrow enabled, and page 1 disables it because 1 + 1 equals
    // the count.
    if (m_NextButton)
        m_NextButton->SetEnabled(m_Page == 0 || m_Page + 1 != m_PageCount);
}

void DialogHelp::TurnTo(int32_t page)
{
    // A step off either end, such as a request for page 2 of two, leaves the current page as it
    // is.
    if (page < 0 || page >= m_PageCount)
        return;
    m_Page = page;
    ShowPage();
}

DialogHelp* DialogHelp::FromHelpTarget(void* target)
{
    return dynamic_cast<DialogHelp*>(FromTarget(target));
}

int32_t DialogHelp::OnPrev(void* dialog, void*)
{
    if (DialogHelp* self = FromHelpTarget(dialog))
        self->TurnTo(self->m_Page - 1);
    return 0;
}

int32_t DialogHelp::OnNext(void* dialog, void*)
{
    if (DialogHelp* self = FromHelpTarget(dialog))
        self->TurnTo(self->m_Page + 1);
    return 0;
}

Qor2::BaseObject* DialogHelp::_Factory::Create(boost::shared_ptr<Qor2::PropertyNode> node)
{
    return new DialogHelp(node, Qor2::GetApplicationSceneManager());
}
