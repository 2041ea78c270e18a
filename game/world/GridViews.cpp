/*
 * Paints the developer views of the walk grid. ShowVisualGrid has to come first: it gives the
 * sprite the image that DrawVisualGrid then fills, and without one DrawVisualGrid does nothing.
 * From then on the base sprite's drawing in Render shows that picture, while the tooltip is built
 * anew on each call from the mouse position and the cell found there.
 */
#include "game/world/Grid.h"

#include "engine/core/Application.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/RectF.h"
#include "engine/graphics/WindowHelpers.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/Label.h"
#include "engine/gui/SceneManager.h"
#include "engine/gui/SceneTransition.h"
#include "game/shell/ResourceLookup.h"
#include "game/world/Level.h"

#include <array>

namespace {

constexpr int32_t kVisualWidth = kGridColumns * kGridCellSize;
constexpr int32_t kVisualHeight = kGridRows * kGridCellSize;
constexpr const char* kMarkerSection = "sceneeditor";
// Indexed by a cell's type number, so the order has to follow GridNodeType; a new kind needs its
// name at the same place.
constexpr std::array<const char*, GRIDNODE_TYPE_COUNT> kMarkers { "GRIDNODE_DEFAULT", "GRIDNODE_INACTIVE",
    "GRIDNODE_BLOCKED", "GRIDNODE_WORKER", "GRIDNODE_QUEUE", "GRIDNODE_ENTRYANDEXIT", "GRIDNODE_CLEANER",
    "GRIDNODE_ENTERTAIN", "GRIDNODE_ENTERTAINHOME", "GRIDNODE_STAIRS", "GRIDNODE_ENTRY", "GRIDNODE_EXIT" };
constexpr float kTooltipOffset = 2.0f;
constexpr float kTooltipPadding = 4.0f;
constexpr float kTooltipGrey = 0.5f;
constexpr float kTooltipAlpha = 196.0f / 255.0f;

bool IsTransitionShown()
{
    const boost::shared_ptr<Qor2::SceneManager> scenes = Qor2::AppSceneManager();
    // The cast gives null both for no shown scene and for a scene of another class, so either
    // counts as no transition.
    return scenes && dynamic_cast<Qor2::SceneTransition*>(scenes->GetShownScene());
}

} // namespace

void Grid::ShowVisualGrid()
{
    if (GetResourceImage())
        return;
    const boost::shared_ptr<Qor2::Renderer> renderer = Qor2::AppRenderer();
    if (!renderer)
        return;
    SetResourceImage(renderer->CreateRenderImage("Visual Grid", kVisualWidth, kVisualHeight, true, true));
}

void Grid::DrawVisualGrid()
{
    const boost::shared_ptr<Qor2::Image> picture = GetResourceImage();
    const boost::shared_ptr<Qor2::Graphics> graphics = picture ? picture->CreateGraphics() : nullptr;
    if (!graphics)
        return;
    std::array<Qor2::SmartPtr<Qor2::Sprite>, GRIDNODE_TYPE_COUNT> markers;
    for (size_t type = 0; type < markers.size(); ++type) {
        // Each kind's marker is looked up once here, not once per cell. A kind whose image is
        // missing keeps an empty slot, and its cells stay unpainted.
        if (const boost::shared_ptr<Qor2::Image> marker = FindImage(kMarkers[type], kMarkerSection))
            markers[type] = new Qor2::Sprite(0.0f, 0.0f, marker);
    }
    graphics->Begin();
    for (const boost::shared_ptr<GridNode>& node : m_Nodes) {
        const int32_t type = node->GetGridNodeType();
        // The type comes from the layout as a plain number and is stored unchecked, so its range
        // is tested before it serves as an index.
        if (type < 0 || type >= GRIDNODE_TYPE_COUNT || !markers[static_cast<size_t>(type)])
            continue;
        // The markers stand at 0, 0 and the translation moves them: cell (3, 2) is painted at 48,
        // 32. The height level is left out, so the picture stays a flat map.
        graphics->PushTranslation(node->GetScreenStartX(), node->GetScreenStartY());
        markers[static_cast<size_t>(type)]->Render(*graphics);
        graphics->PopMatrix();
    }
    graphics->End();
}

std::string Grid::GetDebugText(float screenX, float screenY) const
{
    const GridNode* node = GetNodeAt(screenX, screenY);
    if (!node)
        return std::string();
    return "X = " + std::to_string(node->GetGridX()) + ", Y = " + std::to_string(node->GetGridY());
}

void Grid::Render(Qor2::Graphics& graphics)
{
    Qor2::Sprite::Render(graphics);
    const Level* level = GetRunningLevel();
    if (level && level->IsDebugView() && !IsTransitionShown())
        RenderDebugTooltip(graphics);
}

void Grid::RenderDebugTooltip(Qor2::Graphics& graphics)
{
    // The label is made at the first drawing and then reused; while the font cannot be found, each
    // drawing tries again.
    if (!m_DebugLabel) {
        const boost::shared_ptr<Qor2::Font> font = FindFont("FONT_TOOLTIP", "default");
        if (!font)
            return;
        m_DebugLabel = new Qor2::Label(0.0f, 0.0f, 0.0f, 0.0f, 0, font);
        m_DebugLabel->SetColorRGB(Qor2::Color(1.0f, 0.0f, 0.0f, 0.0f));
    }
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    Qor2::GetMousePosition(Qor2::AppGameWindow().get(), mouseX, mouseY);
    const float x = static_cast<float>(mouseX);
    const float y = static_cast<float>(mouseY);
    // The text is set before the box is filled, because the box takes its width from it. The label
    // starts 2 pixels inside the box and the padding adds 4, which leaves 2 on the far side.
    m_DebugLabel->SetText(GetDebugText(x, y));
    m_DebugLabel->SetPosition(x + kTooltipOffset, y + kTooltipOffset);

    graphics.ResetSettings();
    graphics.SetColorRGB(Qor2::Color(1.0f, kTooltipGrey, kTooltipGrey, kTooltipGrey));
    graphics.SetAlpha(kTooltipAlpha);
    graphics.FillRect(Qor2::RectF(
        x, y, m_DebugLabel->GetTextWidth() + kTooltipPadding, m_DebugLabel->GetLineHeight() + kTooltipPadding));
    m_DebugLabel->Render(graphics);
}
