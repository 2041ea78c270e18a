/*
 * Keeps a painter's section and list of image names, and fetches the pictures only when one is
 * first asked for. GetImage runs LoadImages, which does nothing while the loaded flag is set; a
 * new section or a newly read list clears the flag, so the next request fetches again.
 */
#include "engine/gui/AbstractPainter.h"

#include "engine/core/Application.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/resources/ResourceManager.h"

namespace Qor2 {

AbstractPainter::AbstractPainter(const boost::shared_ptr<PropertyNode>& node)
{
    if (node)
        ReadProperties(node);
}

AbstractPainter::~AbstractPainter() = default;

void AbstractPainter::ReadProperties(const boost::shared_ptr<PropertyNode>& node)
{
    if (node->HasProperty("section"))
        SetSection(node->GetPropertyString("section"));
    // A list in the node replaces the old names as a whole; without one they stay.
    if (const boost::shared_ptr<PropertyVector> images = node->GetPropertyVector("images")) {
        m_ImageNames.Clear();
        for (int32_t i = 0; i < images->GetCount(); ++i) {
            const AbstractProperty* item = images->ItemAt(i);
            // A missing item still takes a place, as an empty name, so later images keep their
            // indices.
            m_ImageNames.PushBack(item ? item->GetText() : std::string());
        }
        m_ImagesLoaded = false;
    }
}

void AbstractPainter::SetSection(const std::string& section)
{
    m_Section = section;
    m_Dirty = true;
    m_ImagesLoaded = false;
}

void AbstractPainter::SetImageName(int32_t index, const std::string& name)
{
    if (index < 0)
        return;
    // Fills the gap with empty names: index 3 on a list of one adds three entries.
    while (m_ImageNames.Size() <= index)
        m_ImageNames.PushBack(std::string());
    m_ImageNames[index] = name;
}

void AbstractPainter::LoadImages()
{
    if (m_ImagesLoaded)
        return;
    m_Images.Clear();
    const boost::shared_ptr<ResourceManager> resources = AppResourceManager();
    for (int32_t i = 0; i < m_ImageNames.Size(); ++i) {
        boost::shared_ptr<Image> picture;
        if (resources && !m_ImageNames[i].empty())
            picture = resources->GetImage(m_ImageNames[i], m_Section);
        // A null picture is stored too, which keeps pictures and names at the same indices.
        m_Images.PushBack(picture);
    }
    m_ImagesLoaded = true;
}

boost::shared_ptr<Image> AbstractPainter::GetImage(int32_t index)
{
    LoadImages();
    if (index < 0 || index >= m_Images.Size())
        return boost::shared_ptr<Image>();
    return m_Images[index];
}

} // namespace Qor2
