/*
 * Builds a hit mask in one of two ways. The constructors that take a node or a file name only note
 * what to read, and Load later has ImageLoader make the matrix for m_Kind. The constructor that
 * takes a frame copies the alpha at once and needs no Load. Either way a mask of kind MASK_BITS is
 * thresholded straight after, because TestBit answers from bits only.
 */
#include "engine/resources/Mask.h"

#include "engine/core/ArchiveMode.h"
#include "engine/core/Paths.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/ResourceData.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/resources/ImageLoader.h"
#include "engine/resources/MaskData.h"

#include <boost/make_shared.hpp>

namespace Qor2 {

Mask::Mask(const boost::shared_ptr<PropertyNode>& node)
    : ResourceObject(node)
{
    if (!node)
        return;
    // The position of a key becomes m_Kind, so the order must not change. The loop runs on after a
    // match, which lets a later key replace both kind and file.
    static const char* const kKindKeys[] = { "alphamask", "bitmask", "colorlut" };
    for (int32_t kind = 0; kind < 3; ++kind) {
        if (node->HasProperty(kKindKeys[kind])) {
            m_Kind = kind;
            SetFile(node->GetPropertyString(kKindKeys[kind]));
        }
    }
    if (node->HasProperty("hitmaskthreshold"))
        m_Threshold = node->GetProperty("hitmaskthreshold")->GetFloat();
}

Mask::Mask(const std::string& fileName)
    : ResourceObject(fileName)
{
}

Mask::Mask(const ImageFrame& frame, int32_t kind, float threshold)
    : ResourceObject(std::string())
    , m_Kind(kind)
    , m_Threshold(threshold)
{
    const boost::shared_ptr<ImageData>& texture = frame.GetData();
    const bool inside = texture && frame.GetSourceX() >= 0 && frame.GetSourceY() >= 0
        && frame.GetSourceX() + frame.GetWidth() <= texture->GetTextureWidth()
        && frame.GetSourceY() + frame.GetHeight() <= texture->GetTextureHeight();
    // The rectangle check comes before the lock so that the loops below read no pixel outside the
    // texture.
    if (!inside || !texture->Lock(true))
        return;
    m_MaskData.reset(new MaskData(frame.GetWidth(), frame.GetHeight(), 8));
    uint8_t* bytes = m_MaskData->GetBits();
    for (int32_t y = 0; y < frame.GetHeight(); ++y) {
        // The address is fetched anew for each row, since a texture row may be longer than a frame
        // row, while the matrix is packed at the frame's width.
        const uint32_t* row = frame.GetPixelAddress(0, y);
        for (int32_t x = 0; x < frame.GetWidth(); ++x)
            bytes[static_cast<size_t>(y) * frame.GetWidth() + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    texture->Unlock();
    if (m_Kind == MASK_BITS)
        ConvertToBits();
    SetLoaded();
}

Mask::~Mask() = default;

bool Mask::Load()
{
    m_MaskData.reset();
    if (m_File.empty()) {
        SetError(RESOURCE_ERROR_FILENAME_EMPTY);
    } else if (!FileExists(m_File)) {
        SetError(RESOURCE_ERROR_FILE_NOT_FOUND);
    } else {
        MemoryBuffer buffer;
        if (g_DefaultArchiveMode != ARCHIVE_FILE)
            LoadResourceData(m_File, buffer, m_ArchiveMode);
        ImageLoader loader(m_File, buffer.GetData(), buffer.GetSize());
        m_MaskData.reset(loader.CreateMaskData(m_Kind));
        if (!m_MaskData)
            SetError(loader.IsTooBig() ? RESOURCE_ERROR_TOO_BIG : RESOURCE_ERROR_UNSPECIFIED);
        else if (m_Kind == MASK_BITS)
            ConvertToBits();
    }
    // Runs after a failure too, so the return value, not the loaded state, tells whether a matrix
    // was made.
    SetLoaded();
    return !HasError();
}

boost::shared_ptr<BaseObject> Mask::GetObject()
{
    return shared_from_this();
}

void Mask::Unload()
{
    ResourceObject::Unload();
    m_MaskData.reset();
}

std::string Mask::ToStringList() const
{
    return ResourceObject::ToStringList() + " Mask";
}

void Mask::ConvertToBits()
{
    if (m_MaskData)
        m_MaskData->ConvertToBits(m_Threshold);
}

bool Mask::TestBit(int32_t x, int32_t y) const
{
    return m_MaskData && m_MaskData->TestBit(x, y);
}

boost::shared_ptr<BaseObject> Mask::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return boost::make_shared<Mask>(node);
}

} // namespace Qor2
