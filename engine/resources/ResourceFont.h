#pragma once
#include "engine/core/Factory.h"
#include "engine/resources/ResourceObject.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace Qor2 {

class BitmapFont;
class Image;
class Renderer;

// A bitmap font named in a resource description: its "file" is the font
// description, whose pictures load as image resources of the font's own.
// A failed picture leaves the font without it and records the picture's
// error; a description that does not load leaves no font.
class ResourceFont : public ResourceObject {
public:
    ResourceFont(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<Renderer>& renderer);
    // A font of one description file, for code that needs no section.
    ResourceFont(const std::string& fileName, const boost::weak_ptr<Renderer>& renderer);
    ~ResourceFont() override;

    bool Load() override;
    // The font; empty before a load and after a failed one.
    boost::shared_ptr<BaseObject> GetObject() override;
    void Unload() override;
    // Another font of the same (non-empty) description file.
    bool IsSameSource(const ResourceObject& other) const override;
    std::string ToStringList() const override;

    const boost::shared_ptr<BitmapFont>& GetFont() const { return m_Font; }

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
    // The picture of a picture node ("image", "mask"), loaded at once; empty
    // when the node names none or it failed (the error is then the font's).
    boost::shared_ptr<Image> LoadPicture(const PropertyNode& node, const std::string& folder);
    void ReadLayers(const PropertyNode& fontNode, const std::string& folder);

    boost::weak_ptr<Renderer> m_Renderer;
    boost::shared_ptr<BitmapFont> m_Font;
};

} // namespace Qor2
