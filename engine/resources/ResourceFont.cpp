/*
 * Turns a font description into a BitmapFont. Load reads the "font" node, loads the main picture,
 * creates the font and then has ReadLayers add the layers, each with a picture of its own.
 * LoadPicture serves both and reports its failures through this resource's error state. Problems
 * in the description are collected on the font while it is built and judged once at the end.
 */
#include "engine/resources/ResourceFont.h"

#include "engine/core/NumberText.h"
#include "engine/core/Paths.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/ResourceImage.h"
#include "platform/FileSystem.h"

#include <boost/make_shared.hpp>

namespace Qor2 {

ResourceFont::ResourceFont(const boost::shared_ptr<PropertyNode>& node, const boost::weak_ptr<Renderer>& renderer)
    : ResourceObject(node)
    , m_Renderer(renderer)
{
}

ResourceFont::ResourceFont(const std::string& fileName, const boost::weak_ptr<Renderer>& renderer)
    : ResourceObject(fileName)
    , m_Renderer(renderer)
{
}

ResourceFont::~ResourceFont() = default;

bool ResourceFont::Load()
{
    // The old font goes first, so a failed reload does not leave it behind.
    m_Loaded = false;
    m_Font.reset();
    PropertyStore description;
    description.SetArchiveMode(m_ArchiveMode);
    const boost::shared_ptr<PropertyNode> fontNode
        = description.LoadFile(m_File, m_ArchiveMode) ? description.GetPropertyNode("font") : nullptr;
    if (!fontNode) {
        DebugPrintf("Font description %s did not load or has no node \"font\"\n", m_File.c_str());
        SetError(RESOURCE_ERROR_SUB_RESOURCE);
        SetLoaded();
        return false;
    }
    const std::string folder = GetFolderOfPath(m_File);
    const boost::shared_ptr<PropertyNode> imageNode = fontNode->GetPropertyNode("image");
    const boost::shared_ptr<Image> mainPicture = imageNode ? LoadPicture(*imageNode, folder) : nullptr;
    // The font has to exist before ReadLayers, which adds layers and notes problems on it. It is
    // created even when there is no main picture.
    m_Font = boost::make_shared<BitmapFont>(*fontNode, mainPicture);
    ReadLayers(*fontNode, folder);
    // Asked only after the layers are read, so that problems noted there count as well.
    if (!m_Font->GetDescriptionProblem().empty()) {
        // A description that lacks what it must give would draw garbage.
        DebugPrintf("Font description %s is malformed: %s\n", m_File.c_str(), m_Font->GetDescriptionProblem().c_str());
        m_Font.reset();
        SetError(RESOURCE_ERROR_INVALID_FORMAT);
    }
    SetLoaded();
    // A picture that failed to load makes this false but leaves m_Font in place, so GetObject can
    // still return a font after a failed Load.
    return !HasError();
}

void ResourceFont::ReadLayers(const PropertyNode& fontNode, const std::string& folder)
{
    const boost::shared_ptr<PropertyVector> layers = fontNode.GetPropertyVector("layers");
    if (!layers)
        return;
    for (int32_t i = 0; i < layers->GetCount(); ++i) {
        const boost::shared_ptr<PropertyNode> node = layers->GetItemNode(i);
        if (!node)
            continue;
        // The layer is still built, with padding 0 if that is missing; the noted problem makes
        // Load drop the whole font afterwards.
        if (!node->HasProperty("color") || !node->HasProperty("padding"))
            m_Font->NoteProblem("a layer without \"color\" or \"padding\"");
        Color color;
        color.SetARGB(static_cast<uint32_t>(StringToInt(node->GetPropertyString("color"))));
        const boost::shared_ptr<PropertyValue> padding = node->GetPropertyValue("padding");
        const auto layer
            = boost::make_shared<FontLayer>(LoadPicture(*node, folder), padding ? padding->GetFloat() : 0.0f, color);
        if (const boost::shared_ptr<PropertyVector> chars = node->GetPropertyVector("chars")) {
            for (int32_t j = 0; j < chars->GetCount(); ++j) {
                const boost::shared_ptr<PropertyNode> entry = chars->GetItemNode(j);
                if (!entry)
                    continue;
                // Skipping the entry also protects the lines below, which use the values of "sx"
                // and "sy" without a null check.
                if (!entry->HasProperty("c") || !entry->HasProperty("sx") || !entry->HasProperty("sy")) {
                    m_Font->NoteProblem("a layer character without \"c\", \"sx\" or \"sy\"");
                    continue;
                }
                const std::string text = entry->GetPropertyString("c");
                // Text that starts with '#' is read as a number, other text by its first code
                // point: "AB" stands for 65. Empty text gives 0.
                const uint32_t codePoint = !text.empty() && text[0] == '#'
                    ? static_cast<uint32_t>(StringToInt(text))
                    : (text.empty() ? 0 : UTF8String(text).CodePointAt(0));
                // A second entry for the same code point replaces the first.
                layer->chars[codePoint] = Point_t<float>(
                    entry->GetPropertyValue("sx")->GetFloat(), entry->GetPropertyValue("sy")->GetFloat());
            }
        }
        m_Font->AddLayer(layer);
    }
}

boost::shared_ptr<Image> ResourceFont::LoadPicture(const PropertyNode& node, const std::string& folder)
{
    const bool hasImage = node.HasProperty("image");
    const bool hasMask = node.HasProperty("mask");
    // Naming neither picture nor mask is allowed: the result is null and no error is set.
    if (!hasImage && !hasMask)
        return boost::shared_ptr<Image>();
    const std::string image = hasImage ? Platform::JoinPath(folder, node.GetPropertyString("image")) : std::string();
    const std::string mask = hasMask ? Platform::JoinPath(folder, node.GetPropertyString("mask")) : std::string();
    // The resource is a local used just for loading; the returned pointer keeps the image alive
    // after it is gone. Both paths are relative to the folder of the font description.
    ResourceImage picture(image, mask, 1, 1, ResourceImage::kPadNone, m_Renderer);
    picture.SetArchiveMode(m_ArchiveMode);
    picture.Load();
    if (picture.HasError()) {
        // Passes the picture's error on to the font, since the local resource and its error state
        // end here.
        SetError(picture.GetError());
        return boost::shared_ptr<Image>();
    }
    return picture.GetFirstImage();
}

boost::shared_ptr<BaseObject> ResourceFont::GetObject()
{
    // Null before Load, after Unload, and when the description was missing or malformed.
    return m_Font;
}

void ResourceFont::Unload()
{
    ResourceObject::Unload();
    m_Font.reset();
}

bool ResourceFont::IsSameSource(const ResourceObject& other) const
{
    const ResourceFont* font = dynamic_cast<const ResourceFont*>(&other);
    // Two fonts without a file name do not count as the same source. Only the file is compared,
    // not the renderer.
    return font && !m_File.empty() && font->m_File == m_File;
}

std::string ResourceFont::ToStringList() const
{
    return std::string("Object: ") + (m_Font ? "not 0" : "NULL") + "; " + ResourceObject::ToStringList();
}

boost::shared_ptr<BaseObject> ResourceFont::_Factory::Create(boost::shared_ptr<PropertyNode> node)
{
    // Each font made here gets the factory's renderer as a weak pointer, so a font does not keep
    // the renderer alive.
    return boost::make_shared<ResourceFont>(node, m_Renderer);
}

} // namespace Qor2
