/*
 * Keeps a dialog's background picture matched to its size and painted, then draws the dialog.
 * Render calls PaintBackground first, so the sprite drawing that follows finds the picture ready,
 * with the optional shade laid down in between. The painter's dirty flag carries the need to
 * repaint from one drawing to the next.
 */
#include "engine/core/Application.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/AbstractPainter.h"
#include "engine/gui/Dialog.h"

namespace Qor2 {

void Dialog::PaintBackground()
{
    if (!m_Painter)
        return;
    boost::shared_ptr<Image> picture = GetResourceImage();
    // A picture that is still loading is painted once it is there.
    if (picture && (!picture->GetData() || picture->GetWidth() == 0 || picture->GetHeight() == 0))
        return;
    if (!picture || static_cast<float>(picture->GetWidth()) != GetWidth()
        || static_cast<float>(picture->GetHeight()) != GetHeight()) {
        const boost::shared_ptr<Renderer> renderer = AppRenderer();
        if (!renderer)
            return;
        // Fractions are cut off before the check, so a width of 0.5 becomes 0 and no picture is
        // made.
        const int32_t width = static_cast<int32_t>(GetWidth());
        const int32_t height = static_cast<int32_t>(GetHeight());
        if (width <= 0 || height <= 0)
            return;
        picture = m_Software ? renderer->CreateImage(kBackgroundImageName, width, height, false)
                             : renderer->CreateRenderImage(kBackgroundImageName, width, height, true, false);
        // A picture without a texture would shrink the dialog to nothing.
        if (!picture || !picture->GetData())
            return;
        SetResourceImage(picture);
        // A new picture has no frame in it yet, so even a painter that was up to date must paint
        // again.
        m_Painter->SetDirty(true);
    }
    if (m_Painter->IsDirty() && picture && picture->GetData()) {
        if (m_Painter->Paint(picture))
            m_Painter->SetDirty(false);
    }
}

void Dialog::Render(Graphics& graphics)
{
    PaintBackground();
    if (m_ShadeColor.alpha > 0.0f) {
        graphics.ResetSettings();
        Color shade = m_ShadeColor;
        // The shade fades with the dialog: 0.5 at a dialog alpha of 0.5 is drawn at 0.25.
        shade.alpha *= GetAlpha();
        shade.dirty = true;
        graphics.SetColorValue(shade);
        // The shade covers the whole target, wherever the dialog sits.
        graphics.AppendMatrix(Matrix3x3());
        const boost::shared_ptr<iRenderTarget>& target = graphics.GetTarget();
        if (target)
            graphics.FillRect(
                RectF(0.0f, 0.0f, static_cast<float>(target->GetWidth()), static_cast<float>(target->GetHeight())));
        // Popped even without a target, so the sprite is drawn under the matrix that was there
        // before.
        graphics.PopMatrix();
    }
    Sprite::Render(graphics);
}

} // namespace Qor2
