#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/QorVector.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Qor2 {

class Image;
class PropertyNode;

// Paints a dialog's background picture from named images of one resource
// section. The pictures are fetched once; the dirty flag tells the dialog
// that its picture must be painted again.
class AbstractPainter : public BaseObject {
public:
    // node may be null.
    explicit AbstractPainter(const boost::shared_ptr<PropertyNode>& node);
    AbstractPainter(const AbstractPainter&) = delete;
    AbstractPainter& operator=(const AbstractPainter&) = delete;
    ~AbstractPainter() override;

    // Paints the whole picture; true on success, which clears the dirty flag.
    virtual bool Paint(const boost::shared_ptr<Image>& picture) = 0;
    // Fetches the pictures first; empty beyond the names or where a picture
    // is missing.
    virtual boost::shared_ptr<Image> GetImage(int32_t index);
    // The size a dialog asking for width (height) gets with auto-enlarge.
    virtual float FitWidth(float width) = 0;
    virtual float FitHeight(float height) = 0;

    // "section" and "images", each only when present.
    void ReadProperties(const boost::shared_ptr<PropertyNode>& node);
    // Fetches the pictures of the names from the section, once: what is not
    // loaded at that time stays missing until the section is set again.
    void LoadImages();

    bool IsDirty() const { return m_Dirty; }
    void SetDirty(bool dirty) { m_Dirty = dirty; }
    bool AreImagesLoaded() const { return m_ImagesLoaded; }
    void SetImagesLoaded(bool loaded) { m_ImagesLoaded = loaded; }
    const std::string& GetSection() const { return m_Section; }
    void SetSection(const std::string& section);
    int32_t GetImageNameCount() const { return m_ImageNames.Size(); }
    const std::string& GetImageName(int32_t index) const { return m_ImageNames[index]; }
    // Replaces one name (growing the list when needed); LoadImages must run
    // again for the picture to change.
    void SetImageName(int32_t index, const std::string& name);

protected:
    bool m_Dirty = true;
    bool m_ImagesLoaded = false;
    std::string m_Section;
    QorVector<std::string> m_ImageNames;
    QorVector<boost::shared_ptr<Image>> m_Images;
};

} // namespace Qor2
