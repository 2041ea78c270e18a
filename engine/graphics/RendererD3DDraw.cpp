/*
 * Turns slices of batched vertices into device draw calls and makes the textures and targets they
 * draw with. DrawSlice is the centre: it sets blending, texture and texture stage for a slice,
 * then draws from the vertex and index buffers already bound to the device. The members keep the
 * blend, stage and texture state last written and the device hears of a change only, so code that
 * writes these states by another way must bring the members into line. Without a device the
 * drawing calls do nothing and the Create methods return an empty pointer, while SetTexture and
 * SetRenderTarget still inform the base class.
 */
#include "engine/graphics/RendererD3D.h"

#include "engine/graphics/BufferD3D.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ImageDataBufferD3D.h"
#include "engine/graphics/ImageDataD3D.h"
#include "engine/graphics/VertexBufferSlice.h"
#include "engine/graphics/ImageManager.h"
#include "platform/SoftDevice.h"

#include <algorithm>

namespace Qor2 {
namespace {

using Platform::BlendFactor;
using Platform::TextureArg;
using Platform::TextureOp;

// Alpha is zero but the colour channels are full: halfway between opaque white and this value
// filtering gives half-transparent white, where transparent black would give a grey fringe.
constexpr uint32_t kTransparentWhite = 0x00FFFFFF;

// Holds the four stage states that differ between setups, so that WriteStageSetup can compare them
// one by one.
struct StageSetup {
    TextureOp colorOp;
    TextureArg colorArg1;
    TextureOp alphaOp;
    TextureArg alphaArg1;
};

// By setup number: alpha only, modulate, no texture. The second arguments
// are the diffuse colour throughout.
constexpr StageSetup kStageSetups[] = {
    { TextureOp::SelectArg1, TextureArg::Diffuse, TextureOp::Modulate, TextureArg::Texture },
    { TextureOp::Modulate, TextureArg::Texture, TextureOp::Modulate, TextureArg::Texture },
    { TextureOp::SelectArg1, TextureArg::Diffuse, TextureOp::SelectArg1, TextureArg::Diffuse },
};

// The picture and one more column and row of its texture (where the texture
// is larger) become transparent white, so that filtering at the picture's
// edge blends towards nothing.
void ClearPicture(ImageData& texture)
{
    // A texture that cannot be locked keeps its contents, and the caller is not told.
    if (!texture.Lock(false))
        return;
    // A picture 100 wide in a texture 128 wide clears 101 columns; one that fills all 128 clears
    // 128, as the minimum keeps the writes inside the texture.
    const int32_t width = std::min(texture.GetWidth() + 1, texture.GetTextureWidth());
    const int32_t height = std::min(texture.GetHeight() + 1, texture.GetTextureHeight());
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = texture.GetPixelPointer(0, y);
        std::fill(row, row + width, kTransparentWhite);
    }
    texture.Unlock();
}

} // namespace

// The caller passes the member that belongs to the state as cached; it is compared and updated
// here. A member paired with the wrong state would make later changes be skipped.
void RendererD3D::SetBlendState(Platform::RenderState state, BlendFactor factor, BlendFactor& cached)
{
    if (factor == cached)
        return;
    cached = factor;
    m_Device->SetRenderState(state, factor);
}

void RendererD3D::SetSeparateAlphaState(bool on)
{
    // Without the capability the request becomes false, which is also the member's initial value,
    // so such a device is not sent this state from here.
    on = on && HasSeparateAlphaBlending();
    if (on == m_SeparateAlpha)
        return;
    m_SeparateAlpha = on;
    m_Device->SetRenderState(Platform::RenderState::SeparateAlphaBlendEnable, on ? 1u : 0u);
}

void RendererD3D::ApplyBlendMode(int32_t mode)
{
    if (!m_Device || mode < BLEND_MODE_BLEND)
        return;
    // Modes 7 and above leave the factors as they are.
    if (mode > 6) {
        SetSeparateAlphaState(false);
        return;
    }
    // Indexed by mode, 0 to 6; the two checks above keep other values out. In mode 3 the source
    // multiplies what is there, and modes 4 and 5 replace it.
    static const struct {
        BlendFactor source;
        BlendFactor dest;
    } kFactors[] = {
        { BlendFactor::SourceAlpha, BlendFactor::InvSourceAlpha },
        { BlendFactor::SourceAlpha, BlendFactor::One },
        { BlendFactor::One, BlendFactor::One },
        { BlendFactor::DestColor, BlendFactor::Zero },
        { BlendFactor::One, BlendFactor::Zero },
        { BlendFactor::One, BlendFactor::Zero },
        { BlendFactor::SourceAlpha, BlendFactor::InvSourceAlpha },
    };
    // Going from mode 0 to mode 1 writes the destination factor alone, since both use SourceAlpha
    // as the source.
    SetBlendState(Platform::RenderState::SrcBlend, kFactors[mode].source, m_SourceBlend);
    SetBlendState(Platform::RenderState::DestBlend, kFactors[mode].dest, m_DestBlend);
    // Mode 6 has the colour factors of mode 0, so without separate alpha blending the two draw
    // alike. The alpha factor is written before the separate state is switched on, and stays
    // behind unused when another mode switches it off.
    const bool separate = mode == 6 && HasSeparateAlphaBlending();
    if (separate)
        SetBlendState(Platform::RenderState::SrcBlendAlpha, BlendFactor::SourceAlpha, m_SourceBlendAlpha);
    SetSeparateAlphaState(separate);
}

// The blend factors are left alone, so switching blending on again resumes with those last set by
// ApplyBlendMode.
void RendererD3D::SetBlendingEnabled(bool enabled)
{
    if (!m_Device || enabled == m_AlphaBlending)
        return;
    m_AlphaBlending = enabled;
    m_Device->SetRenderState(Platform::RenderState::AlphaBlendEnable, enabled ? 1u : 0u);
}

// Writes the states in which the new setup differs from the current one. From modulate to alpha
// only, just the two colour states change; from modulate to no texture, all four do. With force
// all four are written whatever the member says, for when the device's own states cannot be relied
// on to match it.
void RendererD3D::WriteStageSetup(int32_t setup, bool force)
{
    if (!force && setup == m_StageSetup)
        return;
    const StageSetup& from = kStageSetups[m_StageSetup];
    const StageSetup& to = kStageSetups[setup];
    using Platform::TextureStageState;
    if (force || from.colorOp != to.colorOp)
        m_Device->SetTextureStageState(0, TextureStageState::ColorOp, to.colorOp);
    if (force || from.colorArg1 != to.colorArg1)
        m_Device->SetTextureStageState(0, TextureStageState::ColorArg1, to.colorArg1);
    if (force || from.alphaOp != to.alphaOp)
        m_Device->SetTextureStageState(0, TextureStageState::AlphaOp, to.alphaOp);
    if (force || from.alphaArg1 != to.alphaArg1)
        m_Device->SetTextureStageState(0, TextureStageState::AlphaArg1, to.alphaArg1);
    m_StageSetup = setup;
}

// An alpha-only texture shapes the vertex colour: colour comes from the diffuse value alone, and
// alpha is the product of both.
void RendererD3D::SetTextureStages(const ImageData* texture)
{
    if (!texture)
        WriteStageSetup(STAGE_NO_TEXTURE, false);
    else
        WriteStageSetup(texture->IsAlphaOnly() ? STAGE_ALPHA_ONLY : STAGE_MODULATE, false);
}

void RendererD3D::SetRenderTarget(const boost::shared_ptr<iRenderTarget>& target)
{
    BufferD3D* buffer = dynamic_cast<BufferD3D*>(target.get());
    // A target whose surface was released and made again must be set anew,
    // even when it is the current one.
    std::shared_ptr<Platform::SoftSurface> bound;
    if (m_Device)
        m_Device->GetRenderTarget(0, bound);
    // After a release the buffer's surface is null or a new one and so differs from the bound
    // surface. A null target, or one that is not a BufferD3D, does not count as stale.
    const bool stale = buffer && buffer->GetSurface() != bound;
    if (target == GetCurrentRenderTarget() && !stale)
        return;
    if (buffer) {
        // The surface must exist before it can be bound. If it cannot be restored, the device
        // keeps its previous target.
        if (!buffer->GetSurface())
            buffer->RestoreDeviceSurface();
        if (buffer->GetSurface() && m_Device)
            m_Device->SetRenderTarget(0, buffer->GetSurface());
        // A picture over the back buffer draws where the frames are kept.
        const auto defaultTarget = boost::dynamic_pointer_cast<BufferD3D>(GetDefaultRenderTarget());
        // CreateBackBufferTarget makes such targets: a different object on the same surface, so
        // drawing to it overwrites the kept frame and the next one cannot build on those pixels.
        if (target != GetDefaultRenderTarget() && defaultTarget && buffer->GetSurface() == defaultTarget->GetSurface())
            ForgetFramePixels();
    }
    Renderer::SetRenderTarget(target);
}

void RendererD3D::SetTexture(const boost::shared_ptr<ImageData>& texture)
{
    // A current texture is held, so the same address is the same picture;
    // no texture is cast anew, as the renderer's release forgets the current
    // one without passing here.
    if (!texture || texture.get() != GetCurrentTexture().get())
        m_CurrentTextureD3D = dynamic_cast<ImageDataD3D*>(texture.get());
    // Compared by device texture: a render image released and rebuilt since
    // it was set has a new one.
    if (m_Device) {
        // Stays null for a null texture and for a picture that is not an ImageDataD3D, which
        // unbinds the stage below.
        std::shared_ptr<Platform::SoftTexture> deviceTexture
            = m_CurrentTextureD3D ? m_CurrentTextureD3D->GetTexture() : nullptr;
        if (deviceTexture != m_BoundTexture) {
            m_Device->SetTexture(0, deviceTexture);
            // Holding a reference keeps the bound texture alive, so a new texture cannot turn up
            // at its address and pass for it in the comparison.
            m_BoundTexture = std::move(deviceTexture);
        }
    }
    // Comes last, because the check at the top needs the previous current texture; called first,
    // it would make a new picture look unchanged and skip the cast.
    Renderer::SetTexture(texture);
}

void RendererD3D::Clear(const Color& color)
{
    if (!m_Device)
        return;
    Color packed = color;
    // The flags name the colour target alone, so the depth and stencil values are mere fill-in
    // arguments.
    m_Device->Clear(0, nullptr, Platform::ClearFlags::Target, packed.GetPacked(), 1.0f, 0);
}

void RendererD3D::LimitDrawing(const std::vector<Platform::Rect>* rects)
{
    if (!m_Device)
        return;
    // Null lifts the limit, whereas an empty list is still handed over as a region.
    if (rects)
        m_Device->SetDrawRegion(*rects);
    else
        m_Device->ClearDrawRegion();
}

void RendererD3D::DrawSlice(const VertexBufferSlice& slice)
{
    if (!m_Device || m_DeviceLost)
        return;
    // A clear needs neither blending nor texture, so it leaves those states as the previous slice
    // set them.
    if (slice.kind == SLICE_CLEAR) {
        Clear(slice.color);
        return;
    }
    ApplyBlendMode(slice.blendMode);
    SetBlendingEnabled(slice.blending);
    using Platform::PrimitiveType;
    if (slice.kind == SLICE_TRIANGLES) {
        // The texture is bound before the stage setup is chosen, and both come before the draw
        // call, which uses the states in force at that moment.
        SetTexture(slice.GetTexture());
        SetTextureStages(slice.GetTexture().get());
        switch (slice.primitive) {
        case PRIMITIVE_LIST:
            // Three indices make a triangle, so 12 indices give 4. This is the one case that reads
            // the index buffer.
            m_Device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, slice.firstVertex, slice.vertexCount,
                slice.firstIndex, slice.indexCount / 3);
            break;
        case PRIMITIVE_STRIP:
            // After the first two vertices each further one adds a triangle: 6 vertices give 4,
            // for a strip and a fan alike.
            m_Device->DrawPrimitive(PrimitiveType::TriangleStrip, slice.firstVertex, slice.vertexCount - 2);
            break;
        case PRIMITIVE_FAN:
            m_Device->DrawPrimitive(PrimitiveType::TriangleFan, slice.firstVertex, slice.vertexCount - 2);
            break;
        default:
            break;
        }
        return;
    }
    if (slice.kind == SLICE_LINES) {
        // Outlines carry no texture: left bound, the previous picture would
        // tint them.
        SetTexture(nullptr);
        // The stage must follow the texture to the setup without one, so that colour and alpha
        // both come from the vertices. Below, 8 vertices make 4 separate lines as a list but 7
        // joined ones as a strip.
        SetTextureStages(nullptr);
        if (slice.primitive == PRIMITIVE_LIST)
            m_Device->DrawPrimitive(PrimitiveType::LineList, slice.firstVertex, slice.vertexCount / 2);
        else if (slice.primitive == PRIMITIVE_STRIP)
            m_Device->DrawPrimitive(PrimitiveType::LineStrip, slice.firstVertex, slice.vertexCount - 1);
    }
}

boost::shared_ptr<ImageData> RendererD3D::CreateImageData(
    const std::string& name, int32_t width, int32_t height, bool clear)
{
    if (!m_Device || width < 1 || height < 1 || !FitsMaxTextureSize(width, height))
        return {};
    int32_t textureWidth = width;
    int32_t textureHeight = height;
    // May change both sizes. The image keeps the picture's size and the texture's apart, and the
    // texture is created with the adjusted one.
    AdjustTextureSize(textureWidth, textureHeight);
    std::shared_ptr<Platform::SoftTexture> texture;
    // In the managed pool the contents survive a device reset, unlike those of the default pool
    // used for render images.
    if (!Platform::Succeeded(m_Device->CreateTexture(
            textureWidth, textureHeight, 1, 0, Platform::Format::A8R8G8B8, Platform::Pool::Managed, texture)))
        return {};
    const boost::shared_ptr<ImageData> data(
        new ImageDataD3D(name, width, height, textureWidth, textureHeight, GetImageManager(), std::move(texture)));
    if (clear)
        ClearPicture(*data);
    if (GetImageManager())
        GetImageManager()->AddTexture(data);
    return data;
}

boost::shared_ptr<ImageData> RendererD3D::CreateRenderImageData(
    const std::string& name, int32_t width, int32_t height, bool hasAlpha, bool clear)
{
    // Checked before anything is created; callers must be ready for an empty pointer here and
    // after a failed device call.
    if (!m_Device || HasNoRenderTargets() || width < 1 || height < 1 || !FitsMaxTextureSize(width, height))
        return {};
    int32_t textureWidth = width;
    int32_t textureHeight = height;
    AdjustTextureSize(textureWidth, textureHeight);
    const Platform::Format format = hasAlpha ? Platform::Format::A8R8G8B8 : Platform::Format::X8R8G8B8;
    std::shared_ptr<Platform::SoftTexture> texture;
    // Direct3D takes render targets in the default pool only, and resources there must be released
    // before the device is reset.
    if (!Platform::Succeeded(m_Device->CreateTexture(
            textureWidth, textureHeight, 1, Platform::Usage::RenderTarget, format, Platform::Pool::Default, texture))
        || !texture)
        return {};
    std::shared_ptr<Platform::SoftSurface> copy;
    std::shared_ptr<Platform::SoftSurface> target;
    // The copy in system memory has the size and format of the texture, as Direct3D asks when a
    // render target is read back.
    if (!Platform::Succeeded(m_Device->CreateOffscreenPlainSurface(
            textureWidth, textureHeight, format, Platform::Pool::SystemMemory, copy))
        || !Platform::Succeeded(texture->GetSurfaceLevel(0, target)))
        return {};
    const boost::shared_ptr<ImageDataBufferD3D> image(
        new ImageDataBufferD3D(GetSelf(), name, width, height, textureWidth, textureHeight, GetImageManager(),
            std::move(texture), std::move(target), std::move(copy), format));
    image->SetHasAlpha(hasAlpha);
    if (clear)
        ClearPicture(*image);
    if (GetImageManager())
        GetImageManager()->AddRenderTexture(image);
    return image;
}

// Wraps the surface bound as target 0 at the moment of the call, so the back buffer must be the
// current target then. The image shares that surface instead of owning a texture, which is why
// null is passed for it, and it takes its size from the default target.
boost::shared_ptr<iRenderTarget> RendererD3D::CreateBackBufferTarget()
{
    const boost::shared_ptr<iRenderTarget> defaultTarget = GetDefaultRenderTarget();
    if (!m_Device || !defaultTarget)
        return {};
    std::shared_ptr<Platform::SoftSurface> backBuffer;
    if (!Platform::Succeeded(m_Device->GetRenderTarget(0, backBuffer)) || !backBuffer)
        return {};
    const int32_t width = defaultTarget->GetWidth();
    const int32_t height = defaultTarget->GetHeight();
    const Platform::Format format = backBuffer->GetDescription().format;
    std::shared_ptr<Platform::SoftSurface> copy;
    if (!Platform::Succeeded(
            m_Device->CreateOffscreenPlainSurface(width, height, format, Platform::Pool::SystemMemory, copy)))
        return {};
    const boost::shared_ptr<ImageDataBufferD3D> image(new ImageDataBufferD3D(GetSelf(), "BackBuffer", width, height,
        width, height, GetImageManager(), nullptr, std::move(backBuffer), std::move(copy), format));
    if (GetImageManager())
        GetImageManager()->AddRenderTexture(image);
    return image;
}

} // namespace Qor2
