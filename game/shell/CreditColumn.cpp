#include "game/shell/CreditColumn.h"

#include "engine/core/NumberText.h"
#include "engine/core/PropertyTree.h"
#include "engine/gui/Label.h"
#include "engine/scene/ModifierDelay.h"
#include "engine/scene/ModifierLocation.h"
#include "game/shell/ModifierChain.h"

namespace CreditColumn {

Lines FindLines(const Qor2::GameNode& root)
{
    return FindNumbered<Qor2::Label>(root, "MESSAGE");
}

void AttachLogo(const Qor2::GameNode& root, const Lines& lines)
{
    Qor2::GameNode* logo = root.FindChild("LOGO", true);
    // As a child of the first line the logo travels with it when the column scrolls.
    if (logo && lines.Size() > 0)
        lines[0]->AddChildKeepScreenPosition(logo);
}

void Stack(const Lines& lines, float clipX, float clipY, float clipWidth, float clipHeight, float tighten)
{
    if (lines.Size() == 0)
        return;
    const float x0 = lines[0]->GetX();
    const float y0 = lines[0]->GetY();
    float offset = 0.0f;
    for (int32_t i = 0; i < lines.Size(); ++i) {
        Qor2::Label* line = lines[i];
        line->SetClipRect(clipX, clipY, clipWidth, clipHeight);
        line->SetY(y0 + offset);
        line->SetX(x0);
        offset += line->GetHeight();
        // Lines go in pairs, each pair closing up by tighten: heights of 20 and a tighten of 5
        // place them at 0, 20, 35, 55 and 70 from y0.
        if (i % 2 == 1)
            offset -= tighten;
    }
}

void ScrollUp(const Lines& lines, int32_t delayMs, int32_t durationMs, float distance, bool removeAtEnd)
{
    for (Qor2::Label* line : lines) {
        line->AddModifier(new Qor2::ModifierDelay(delayMs), true);
        // The move starts from wherever the line stands by then.
        AppendModifier(*line,
            new Qor2::ModifierLocationLine(
                durationMs, line->GetX(), line->GetY() - distance, false, Qor2::EASING_LINEAR),
            removeAtEnd ? Qor2::MODIFIER_REMOVE_CLIENT : 0u);
    }
}

float Bottom(const Lines& lines)
{
    if (lines.Size() == 0)
        return 0.0f;
    const Qor2::Label* last = lines[lines.Size() - 1];
    return last->GetY() + last->GetHeight();
}

int32_t ReadInteger(const Qor2::PropertyNode& node, const std::string& key)
{
    return node.HasProperty(key) ? Qor2::StringToInt(node.GetPropertyString(key)) : 0;
}

} // namespace CreditColumn
