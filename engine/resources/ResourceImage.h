#pragma once
#include "engine/core/Factory.h"
#include "engine/core/QorVector.h"
#include "engine/resources/ResourceObject.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Qor2 {

class Image;
class ImageFrame;
class Renderer;

// Where one frame's block of the picture went in its texture.
struct ImageCopyCoords {
    int32_t sourceX = 0;
    int32_t sourceY = 0;
    int32_t destX = 0;
    int32_t destY = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A picture file cut into a grid of equal frames, each uploaded into a
// texture of the renderer, optionally with a hit-mask picture merged into
// the alpha channel. The picture is kept under the empty image name.
class ResourceImage : public ResourceObject, public boost::enable_shared_from_this<ResourceImage> {
public:
    // Padding modes.
    static constexpr int32_t kPadNone = 0;
    static constexpr int32_t kPadBorder = 1;
    static constexpr int32_t kPadAsRenderer = 2;
    // Use-alpha modes.
    static constexpr int32_t kAlphaOff = 0;
    static constexpr int32_t kAlphaOn = 1;
    static constexpr int32_t kAlphaFromPicture = 2;

    ResourceImage(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<Renderer>& renderer);
    ResourceImage(const std::string& fileName, const std::string& maskName, int32_t frameCount, int32_t columnCount,
        int32_t padding, const boost::weak_ptr<Renderer>& renderer);
    ~ResourceImage() override;

    bool Load() override;
    boost::shared_ptr<BaseObject> GetObject() override;
    // Keeps everything while another user has changed the pixels since the
    // load (HasLockedTextures); otherwise back to not loaded.
    void Unload() override;
    // The same picture with the same mask.
    bool IsSameSource(const ResourceObject& other) const override;
    // A "file" of extension "xml" names an image-sheet description, which
    // this engine does not load: it moves to the sheet file.
    virtual void CheckSheetFile();
    std::string ToStringList() const override;

    // The picture; empty before a load and after a failed one.
    boost::shared_ptr<Image> GetFirstImage() const;
    boost::shared_ptr<Image> GetImage(const std::string& name) const;
    // True when a texture of a frame carries the mark of pixels changed by
    // someone else since the load.
    bool HasLockedTextures() const;

    const std::string& GetMask() const { return m_Mask; }
    const std::string& GetSheetFile() const { return m_SheetFile; }
    int32_t GetFrameCount() const { return m_FrameCount; }
    int32_t GetColumnCount() const { return m_ColumnCount; }
    int32_t GetPadding() const { return m_Padding; }
    bool GetSeparateFrames() const { return m_SeparateFrames; }
    int32_t GetUseAlpha() const { return m_UseAlpha; }

    class _Factory : public SharedFactory {
    public:
        explicit _Factory(const boost::weak_ptr<Renderer>& renderer)
            : m_Renderer(renderer)
        {
        }
        boost::shared_ptr<BaseObject> Create(boost::shared_ptr<PropertyNode> node) override;

    private:
        boost::weak_ptr<Renderer> m_Renderer;
    };

private:
    void ReadImageProperties(const PropertyNode& node);
    // The error of the load, RESOURCE_ERROR_NONE when it worked.
    int32_t LoadFrames();
    bool MergeMask(const QorVector<boost::shared_ptr<ImageFrame>>& frames, const QorVector<ImageCopyCoords>& coords,
        int32_t pictureWidth, int32_t pictureHeight, bool pad);

    boost::weak_ptr<Renderer> m_Renderer;
    std::string m_Mask;
    std::string m_SheetFile;
    std::map<std::string, boost::shared_ptr<Image>> m_Images;
    int32_t m_FrameCount = 1;
    int32_t m_ColumnCount = 1;
    int32_t m_Padding = kPadAsRenderer;
    bool m_SeparateFrames = false;
    int32_t m_UseAlpha = kAlphaFromPicture;
};

} // namespace Qor2
