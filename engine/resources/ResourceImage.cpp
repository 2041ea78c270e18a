/*
 * Cuts one picture file into a grid of equal frames and puts them into renderer textures, either
 * all in one or one texture per frame. The constructors settle file, mask and grid counts; Load
 * then runs LoadFrames, which sizes the grid, creates and locks the textures, lets ImageLoader
 * decode into them and wraps the frames in an Image. When both a picture and a mask are named,
 * MergeMask then writes the mask into the alpha of the same textures. FinishTexture clears the
 * changed mark after the resource's own writes, and Load and Unload rely on that mark to leave
 * pixels alone that others have changed.
 */
#include "engine/resources/ResourceImage.h"

#include "engine/core/ArchiveMode.h"
#include "engine/core/NumberText.h"
#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/ResourceData.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/ImageLoader.h"
#include "engine/resources/Mask.h"
#include "engine/resources/MaskData.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <vector>

namespace Qor2 {
namespace {

// Pixels of a mask picture are white; their alpha is the picture's value.
constexpr uint32_t kMaskPictureColor = 0x00FFFFFF;
constexpr float kMergeThreshold = 0.5f;

// A count of 0 or less would divide by zero; it counts as 1.
int32_t AtLeastOne(int32_t count)
{
    return count > 0 ? count : 1;
}

// No picture holds more frames, rows or columns than it has pixels across;
// bounded, the sums and products of the counts stay in range.
constexpr int32_t kMostFrames = 4096;

// Just the upper bound is applied here; zero and negative counts pass through, so a count needs
// AtLeastOne before it divides. Two counts of at most 4096 have a product of at most 16,777,216,
// well inside int32_t.
int32_t ReadCount(const PropertyNode& node, const char* key, const std::string& file)
{
    const int32_t count = StringToInt(node.GetPropertyString(key));
    if (count <= kMostFrames)
        return count;
    DebugPrintf(
        "The picture %s: \"%s\" %d is more than %d; %d is used\n", file.c_str(), key, count, kMostFrames, kMostFrames);
    return kMostFrames;
}

// Called once the texture is unlocked, as the last step of a write, so that the mark is cleared
// after the writes it must not count.
void FinishTexture(ImageData& texture, bool hasAlpha, bool alphaOnly)
{
    texture.SetHasAlpha(hasAlpha);
    texture.SetAlphaOnly(alphaOnly);
    // Our own writes do not count as someone else's changes.
    texture.SetLockedMark(false);
}

} // namespace

ResourceImage::ResourceImage(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<Renderer>& renderer)
    : ResourceObject(node)
    , m_Renderer(renderer)
{
    if (node)
        ReadImageProperties(*node);
    // CheckSheetFile is virtual, but a call from a constructor runs this class's version, even for
    // an object of a derived class.
    CheckSheetFile();
}

ResourceImage::ResourceImage(const std::string& fileName, const std::string& maskName, int32_t frameCount,
    int32_t columnCount, int32_t padding, const boost::weak_ptr<Renderer>& renderer)
    : ResourceObject(fileName)
    , m_Renderer(renderer)
    , m_Mask(NormalizeRelativePath(maskName))
    , m_FrameCount(frameCount)
    , m_ColumnCount(columnCount)
    , m_Padding(padding)
{
    CheckSheetFile();
}

ResourceImage::~ResourceImage() = default;

// The order matters: "columncount" also sets the frame count, as for a strip of one row, and
// "rowcount" or "framecount" then correct it. Six columns alone give 6 frames; with 2 rows they
// give 12. A property the node lacks leaves its member as it was.
void ResourceImage::ReadImageProperties(const PropertyNode& node)
{
    // Normalised like every file name, so a data path with back-slashes
    // names the same file here.
    if (node.HasProperty("mask"))
        m_Mask = NormalizeRelativePath(node.GetPropertyString("mask"));
    if (node.HasProperty("padding"))
        m_Padding = node.GetPropertyBool("padding") ? kPadBorder : kPadNone;
    if (node.HasProperty("separateframes"))
        m_SeparateFrames = node.GetPropertyBool("separateframes");
    if (node.HasProperty("columncount")) {
        m_ColumnCount = ReadCount(node, "columncount", m_File);
        m_FrameCount = m_ColumnCount;
    }
    const bool hasRowCount = node.HasProperty("rowcount");
    const int32_t rowCount = hasRowCount ? AtLeastOne(ReadCount(node, "rowcount", m_File)) : 1;
    if (node.HasProperty("framecount")) {
        m_FrameCount = ReadCount(node, "framecount", m_File);
        // Rounded up, so that the last row may be short: 10 frames in 3 rows give (10 + 2) / 3 = 4
        // columns. This replaces a "columncount" read above.
        if (hasRowCount)
            m_ColumnCount = (m_FrameCount + rowCount - 1) / rowCount;
    } else if (hasRowCount) {
        m_FrameCount = rowCount * AtLeastOne(m_ColumnCount);
    }
    if (node.HasProperty("usealphachannel"))
        m_UseAlpha = node.GetPropertyBool("usealphachannel") ? kAlphaOn : kAlphaOff;
}

void ResourceImage::CheckSheetFile()
{
    if (!m_File.empty() && GetFileExtension(m_File) == "xml") {
        // The move leaves m_File empty, so IsSameSource never matches such a resource and
        // LoadFrames has to test the sheet file first.
        m_SheetFile = m_File;
        m_File.clear();
    }
}

bool ResourceImage::Load()
{
    // Textures with pixels changed by others are not replaced: the load is skipped and the frames
    // in place stay.
    if (!HasLockedTextures()) {
        const int32_t error = LoadFrames();
        if (error != RESOURCE_ERROR_NONE)
            SetError(error);
    }
    // Marked loaded after a failure too; the error is what tells the two outcomes apart.
    SetLoaded();
    return !HasError();
}

int32_t ResourceImage::LoadFrames()
{
    // Tested before the source is chosen: with m_File emptied by CheckSheetFile, a mask name would
    // otherwise be loaded as the picture.
    if (!m_SheetFile.empty())
        return RESOURCE_ERROR_PREREQUISITES;
    const std::string& source = m_File.empty() ? m_Mask : m_File;
    if (source.empty())
        return RESOURCE_ERROR_FILENAME_EMPTY;
    if (!FileExists(source))
        return RESOURCE_ERROR_FILE_NOT_FOUND;
    // The resource holds the renderer weakly, so it can be gone by now; the local pointer keeps it
    // alive until the load ends.
    const boost::shared_ptr<Renderer> renderer = m_Renderer.lock();
    if (!renderer)
        return RESOURCE_ERROR_PREREQUISITES;

    MemoryBuffer buffer;
    if (g_DefaultArchiveMode != ARCHIVE_FILE)
        LoadResourceData(source, buffer, m_ArchiveMode);
    ImageLoader loader(source, buffer.GetData(), buffer.GetSize());
    int32_t width = 0;
    int32_t height = 0;
    if (!loader.GetSize(width, height))
        return loader.IsTooBig() ? RESOURCE_ERROR_TOO_BIG : RESOURCE_ERROR_INVALID_FORMAT;

    const int32_t frameCount = AtLeastOne(m_FrameCount);
    const int32_t columns = AtLeastOne(m_ColumnCount);
    // Rounded up: 10 frames in 4 columns need (10 + 3) / 4 = 3 rows, the last with 2 frames.
    const int32_t rows = (frameCount + columns - 1) / columns;
    const bool pad = m_Padding == kPadAsRenderer ? renderer->IsAlwaysPad() : m_Padding == kPadBorder;
    const int32_t border = pad ? 1 : 0;
    // Each cell is its block plus a border on both sides. A picture 130 wide in 4 columns with
    // padding gives a total of 138, cells of 34 and blocks of 32; the 2 pixels left over on the
    // right belong to no frame.
    const int32_t totalWidth = width + 2 * border * columns;
    const int32_t totalHeight = height + 2 * border * rows;
    const int32_t cellWidth = totalWidth / columns;
    const int32_t cellHeight = totalHeight / rows;
    const int32_t blockWidth = width / columns;
    const int32_t blockHeight = height / rows;
    // More columns or rows than pixels round a block down to 0, and such a grid cannot be cut.
    if (blockWidth <= 0 || blockHeight <= 0)
        return RESOURCE_ERROR_INVALID_FORMAT;

    bool separate = m_SeparateFrames;
    // A single texture for all frames is given up when it exceeds the renderer's limit; the load
    // fails for size just when one cell does not fit either.
    if (!renderer->FitsMaxTextureSize(totalWidth, totalHeight)) {
        if (!renderer->FitsMaxTextureSize(cellWidth, cellHeight))
            return RESOURCE_ERROR_TOO_BIG;
        separate = true;
    }
    // Textures are cleared, so the cells' unused corners and remainders
    // never show old memory. Every texture is made before the picture is
    // decoded, so that its rows go straight into them.
    boost::shared_ptr<ImageData> shared;
    if (!separate) {
        shared = renderer->CreateImageData(source, totalWidth, totalHeight, true);
        if (!shared || !shared->Lock(false))
            return RESOURCE_ERROR_OUT_OF_MEMORY;
    }
    const bool maskPicture = m_File.empty();
    // In separate textures each frame starts at the border, so the step is 0. In a shared one,
    // cells of 34 with a border of 1 put the blocks at x = 1, 35, 69 and 103.
    const int32_t stepX = separate ? 0 : cellWidth;
    const int32_t stepY = separate ? 0 : cellHeight;
    // frames and coords grow in step, because MergeMask pairs them by index. blocks holds bare
    // texture pointers, so the textures must stay owned elsewhere until the loop over blocks below
    // is done.
    QorVector<boost::shared_ptr<ImageFrame>> frames;
    QorVector<ImageCopyCoords> coords;
    std::vector<ImageLoader::BlockCopy> blocks;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            // The last row can be short; its cells past the frame count get no frame.
            if (row * columns + column >= frameCount)
                continue;
            boost::shared_ptr<ImageData> texture = shared;
            if (separate) {
                texture = renderer->CreateImageData(source, cellWidth, cellHeight, true);
                // A frame without its own texture is left out.
                if (!texture || !texture->Lock(false))
                    continue;
            }
            ImageCopyCoords copy;
            copy.sourceX = column * blockWidth;
            copy.sourceY = row * blockHeight;
            copy.destX = border + column * stepX;
            copy.destY = border + row * stepY;
            copy.width = blockWidth;
            copy.height = blockHeight;
            coords.PushBack(copy);
            frames.PushBack(boost::make_shared<ImageFrame>(
                copy.destX, copy.destY, blockWidth, blockHeight, Point_t<float>(0.0f, 0.0f), texture));
            blocks.push_back(
                { copy.sourceX, copy.sourceY, blockWidth, blockHeight, texture.get(), copy.destX, copy.destY, false });
        }
    }
    const bool decoded
        = loader.CopyBlocksToImageData(blocks, pad, maskPicture, kMaskPictureColor, m_UseAlpha != kAlphaOff);
    bool anyAlpha = false;
    // Runs before decoded is looked at, so that the textures are unlocked after a failed decode
    // too. A shared texture counts as having alpha as soon as one of its blocks has.
    for (const ImageLoader::BlockCopy& block : blocks) {
        anyAlpha = anyAlpha || block.hasAlpha;
        if (separate) {
            block.texture->Unlock();
            FinishTexture(*block.texture, block.hasAlpha, maskPicture);
        }
    }
    if (shared) {
        shared->Unlock();
        FinishTexture(*shared, anyAlpha, maskPicture);
    }
    if (!decoded)
        return RESOURCE_ERROR_INVALID_FORMAT;
    // An explicit mode overrides what the decode found, so it has to follow FinishTexture, which
    // set the flag from the pixels.
    if (m_UseAlpha != kAlphaFromPicture) {
        for (const boost::shared_ptr<ImageFrame>& frame : frames)
            frame->GetData()->SetHasAlpha(m_UseAlpha == kAlphaOn);
    }
    // Empty when no separate texture could be made and locked.
    if (frames.IsEmpty())
        return RESOURCE_ERROR_INVALID_FORMAT;
    // The Image can be stored before the mask is merged, because MergeMask writes into the very
    // textures its frames use.
    m_Images[std::string()] = Image::MakeShared(new Image(frames));
    if (!m_File.empty() && !m_Mask.empty() && !MergeMask(frames, coords, width, height, pad))
        return RESOURCE_ERROR_SUB_RESOURCE;
    return RESOURCE_ERROR_NONE;
}

// Reads the mask at each frame's source position and writes at the frame's place in its texture.
// The texture is locked once per frame, even where several frames share one.
bool ResourceImage::MergeMask(const QorVector<boost::shared_ptr<ImageFrame>>& frames,
    const QorVector<ImageCopyCoords>& coords, int32_t pictureWidth, int32_t pictureHeight, bool pad)
{
    Mask mask(m_Mask);
    mask.SetKind(MASK_ALPHA);
    mask.SetThreshold(kMergeThreshold);
    mask.SetArchiveMode(ARCHIVE_DEFAULT);
    mask.Load();
    const MaskData* data = mask.GetMaskData();
    // The mask is read with the picture's coordinates, so it must cover the
    // whole picture.
    if (mask.HasError() || !data || data->GetWidth() < pictureWidth || data->GetHeight() < pictureHeight)
        return false;
    for (int32_t i = 0; i < frames.Size(); ++i) {
        ImageData& texture = *frames[i]->GetData();
        const ImageCopyCoords& copy = coords[i];
        if (!texture.Lock(false))
            return false;
        for (int32_t y = 0; y < copy.height; ++y) {
            uint32_t* row = texture.GetPixelPointer(copy.destX, copy.destY + y);
            for (int32_t x = 0; x < copy.width; ++x) {
                const uint32_t alpha = data->GetByte(copy.sourceX + x, copy.sourceY + y);
                // Replaces the alpha byte and keeps the colour: mask value 0x80 on pixel
                // 0xFF336699 gives 0x80336699.
                row[x] = alpha << 24 | (row[x] & 0x00FFFFFFu);
            }
        }
        // The width + 2 pixels from destX - 1 take in both corners; for a block of 32 at x = 1
        // they are pixels 0 to 33. Without pad there is no border, and these writes would hit
        // neighbouring frames or leave the texture.
        if (pad) {
            // The border copied the picture's own alpha; the merged frame
            // ends transparent at its rim, corners included.
            uint32_t* above = texture.GetPixelPointer(copy.destX - 1, copy.destY - 1);
            uint32_t* below = texture.GetPixelPointer(copy.destX - 1, copy.destY + copy.height);
            for (int32_t x = 0; x < copy.width + 2; ++x) {
                above[x] &= 0x00FFFFFFu;
                below[x] &= 0x00FFFFFFu;
            }
            for (int32_t y = 0; y < copy.height; ++y) {
                *texture.GetPixelPointer(copy.destX - 1, copy.destY + y) &= 0x00FFFFFFu;
                *texture.GetPixelPointer(copy.destX + copy.width, copy.destY + y) &= 0x00FFFFFFu;
            }
        }
        texture.Unlock();
        // The picture itself may have had no alpha, so the flag is set anew; just kAlphaOff keeps
        // it off.
        FinishTexture(texture, m_UseAlpha != kAlphaOff, false);
    }
    return true;
}

// Hands out the resource itself, not its picture. The object must be owned by a shared_ptr, as
// _Factory makes it; otherwise shared_from_this throws.
boost::shared_ptr<BaseObject> ResourceImage::GetObject()
{
    return shared_from_this();
}

void ResourceImage::Unload()
{
    // Returns before the base Unload, so the resource keeps its loaded state along with its
    // frames.
    if (HasLockedTextures())
        return;
    ResourceObject::Unload();
    m_Images.clear();
}

bool ResourceImage::IsSameSource(const ResourceObject& other) const
{
    const ResourceImage* image = dynamic_cast<const ResourceImage*>(&other);
    // Resources without a picture file never match, not even when their masks are equal.
    return image && image->m_Mask == m_Mask && !m_File.empty() && image->m_File == m_File;
}

std::string ResourceImage::ToStringList() const
{
    std::string text = ResourceObject::ToStringList();
    const boost::shared_ptr<Image> image = GetFirstImage();
    const boost::shared_ptr<ImageFrame> frame = image ? image->GetFirstFrame() : nullptr;
    // The size is that of the first frame, for example 32x32, not of the whole picture.
    if (m_Loaded && frame)
        text += std::to_string(frame->GetWidth()) + "x" + std::to_string(frame->GetHeight());
    return text;
}

boost::shared_ptr<Image> ResourceImage::GetFirstImage() const
{
    return m_Images.empty() ? boost::shared_ptr<Image>() : m_Images.begin()->second;
}

boost::shared_ptr<Image> ResourceImage::GetImage(const std::string& name) const
{
    const auto found = m_Images.find(name);
    return found == m_Images.end() ? boost::shared_ptr<Image>() : found->second;
}

bool ResourceImage::HasLockedTextures() const
{
    // One marked frame is enough. Before the first load the map is empty and the answer is false,
    // so Load goes ahead.
    for (const auto& entry : m_Images) {
        for (int32_t i = 0; i < entry.second->GetFrameCount(); ++i) {
            const boost::shared_ptr<ImageFrame> frame = entry.second->GetFrame(i);
            if (frame && frame->GetData() && frame->GetData()->HasLockedMark())
                return true;
        }
    }
    return false;
}

boost::shared_ptr<BaseObject> ResourceImage::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    return boost::make_shared<ResourceImage>(node, m_Renderer);
}

} // namespace Qor2
