/*
 * Loads bitmap fonts from XML descriptions and checks their layers, glyph cells and errors.
 * Description builds the XML text, and the fixture's Load writes it to a file, makes the resource
 * through its factory and loads it, so a test supplies little more than the layers. The pictures a
 * layer names are looked up in the description's folder. A missing picture leaves a font that
 * lacks only that picture, whereas a bad description leaves no font at all. The last test loads
 * the generated font of the sample data.
 */
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/ResourceFont.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/resources/FontTestSupport.h"
#include "tests/engine/resources/ResourceTestSupport.h"

#include <boost/make_shared.hpp>

namespace {

using GraphicsTesting::RecordingRenderer;
using Qor2::ResourceFont;

// A description in "fonts" naming its pictures relative to that folder.
std::string Description(const std::string& layers, const std::string& extra = std::string())
{
    // The id has to be "font": a description whose Font node has another id ends in an error, as
    // one of the cases below shows.
    return "<root><Font id=\"font\" spacewidth=\"4\">" + extra + FontTesting::SimpleGlyphs() + "<Vector id=\"layers\">"
        + layers + "</Vector></Font></root>";
}

class ResourceFontTest : public ResourceTesting::DataFolderFixture {
protected:
    void SetUp() override
    {
        // The base runs first because the Write helpers used below belong to it.
        DataFolderFixture::SetUp();
        m_Renderer = boost::make_shared<RecordingRenderer>();
        WritePng("fonts/fill.png", ResourceTesting::CountingGreyPicture(32, 16));
        WriteRgba("fonts/shadow.png", 32, 16, ResourceTesting::DistinctPixels(32, 16));
    }

    boost::shared_ptr<ResourceFont> Load(const std::string& description)
    {
        // Each call overwrites the same file, so a test can load several descriptions in turn
        // while the pictures from SetUp stay in place.
        WriteBytes("fonts/font.xml", std::vector<uint8_t>(description.begin(), description.end()));
        auto node = boost::make_shared<Qor2::PropertyNode>("FONT", "Font");
        node->AddValue(new Qor2::PropertyValue("file", "fonts/font.xml", true));
        ResourceFont::_Factory factory(m_Renderer);
        auto font = boost::dynamic_pointer_cast<ResourceFont>(factory.Create(node));
        EXPECT_TRUE(font);
        // EXPECT_TRUE does not end the function, so a null font has to be kept from the call.
        // Load's result is not checked here because some tests want it to fail; they look at the
        // error code.
        if (font)
            font->Load();
        return font;
    }

    boost::shared_ptr<RecordingRenderer> m_Renderer;
};

TEST_F(ResourceFontTest, LoadsLayersFromTheDescriptionsFolder)
{
    // The colours are given as alpha, red, green, blue, once with "#" and once with "0x". The
    // first has alpha 0xFF and red 0x10, the second alpha 0x80, which is 128 / 255.
    const auto resource = Load(Description("<Layer mask=\"fill.png\" color=\"#FF102030\" padding=\"1\">"
                                           "<Vector id=\"chars\"><Char c=\"A\" sx=\"3\" sy=\"4\"/></Vector></Layer>"
                                           "<Layer image=\"shadow.png\" color=\"0x80000000\" padding=\"2.5\"/>"));
    ASSERT_TRUE(resource->IsLoaded());
    EXPECT_FALSE(resource->HasError()) << resource->Describe();
    const auto font = boost::dynamic_pointer_cast<Qor2::BitmapFont>(resource->GetObject());
    ASSERT_TRUE(font);
    ASSERT_EQ(font->GetLayerCount(), 2);
    const auto fill = font->GetLayer(0);
    ASSERT_TRUE(fill->picture);
    EXPECT_TRUE(Qor2::BitmapFont::IsMaskOnlyPicture(fill->picture));
    EXPECT_FLOAT_EQ(fill->color.red, 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(fill->color.alpha, 1.0f);
    EXPECT_FLOAT_EQ(fill->chars.at('A').x, 3.0f);
    EXPECT_FLOAT_EQ(font->GetLayer(1)->color.alpha, 128 / 255.0f);
    // The layers ask for 1 and 2.5, and the font as a whole reports 2.5.
    EXPECT_FLOAT_EQ(font->GetPadding(), 2.5f);
    EXPECT_FALSE(font->HasFullColorPicture()) << "the first layer is a mask";
    EXPECT_EQ(font->GetLastLayerColor(), font->GetLayer(1)->color);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(resource->ToStringList().rfind("Object: not 0; ", 0), 0u) << resource->ToStringList();

    resource->Unload();
    EXPECT_FALSE(resource->IsLoaded());
    // The resource lets go of its font although the test still holds it through its own pointer.
    EXPECT_FALSE(resource->GetObject());
    EXPECT_NE(resource->ToStringList().find("Object: NULL; "), std::string::npos);
}

// The quad's texture coordinates cover the padded cell: the layer's own
// position when the layer has a table, else the glyph's with the cell index
// times twice the padding.
TEST_F(ResourceFontTest, GlyphQuadsCoverThePaddedCell)
{
    const auto resource = Load(Description("<Layer mask=\"fill.png\" color=\"#FFFFFFFF\" padding=\"1\"/>"));
    const auto font = resource->GetFont();
    ASSERT_TRUE(font);
    // EditGlyph gives a reference into the font, so the new source and cell apply to the next quad
    // that is built.
    Qor2::FontGlyph& glyph = font->EditGlyph('V');
    // With padding 1 the cell starts at u = 4 + 2 * 2 * 1 = 8 and v = 0 + 1 * 2 * 1 = 2. The quad
    // measures 13 by 16, so its far corner is at 8 + 13 = 21 and 2 + 16 = 18.
    glyph.source = Qor2::Point_t<float>(4.0f, 0.0f);
    glyph.cell = Qor2::Point_t<int>(2, 1);
    const auto layer = font->GetLayer(0);
    // Texture coordinates are fractions of the texture, whose size may differ from the picture's,
    // so the divisors come from the texture.
    const float width = static_cast<float>(layer->picture->GetData()->GetTextureWidth());
    const float height = static_cast<float>(layer->picture->GetData()->GetTextureHeight());
    Qor2::PolygonF quad;
    font->BuildGlyphQuad(quad, 'V', *layer);
    ASSERT_EQ(quad.GetPointCount(), 4);
    EXPECT_FLOAT_EQ(quad.GetPoint(2).x, 13.0f);
    EXPECT_FLOAT_EQ(quad.GetPoint(2).y, 16.0f);
    EXPECT_FLOAT_EQ(quad.GetPoint(0).u, 8.0f / width);
    EXPECT_FLOAT_EQ(quad.GetPoint(0).v, 2.0f / height);
    EXPECT_FLOAT_EQ(quad.GetPoint(2).u, 21.0f / width);
    EXPECT_FLOAT_EQ(quad.GetPoint(2).v, 18.0f / height);

    // The layer is shared with the font, so its table can be filled afterwards. A position from
    // the table is taken as it stands: u starts at 1, with nothing added for the cell index.
    layer->chars['V'] = Qor2::Point_t<float>(1.0f, 1.0f);
    font->BuildGlyphQuad(quad, 'V', *layer);
    EXPECT_FLOAT_EQ(quad.GetPoint(0).u, 1.0f / width);
    // A character the layer's table lacks keeps the glyph's own cell.
    font->BuildGlyphQuad(quad, 'A', *layer);
    EXPECT_FLOAT_EQ(quad.GetPoint(0).u, 0.0f);
}

TEST_F(ResourceFontTest, AMissingPictureKeepsTheFontAndItsError)
{
    const auto resource = Load(Description("<Layer mask=\"nothing.png\" color=\"#FFFFFFFF\" padding=\"1\"/>"));
    EXPECT_TRUE(resource->IsLoaded());
    EXPECT_EQ(resource->GetError(), Qor2::RESOURCE_ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(resource->GetFont());
    // The layer remains in the list with a null picture, so code that walks the layers has to
    // check the pointer.
    ASSERT_EQ(resource->GetFont()->GetLayerCount(), 1);
    EXPECT_FALSE(resource->GetFont()->GetLayer(0)->picture);
}

TEST_F(ResourceFontTest, ABrokenDescriptionLeavesNoFont)
{
    struct Case {
        const char* name;
        std::string text;
        int32_t error;
    };
    // Text that does not parse or has no node "font" counts as a failed sub-resource. A Font node
    // that is found but lacks its characters, or a layer its colour, is a wrong format.
    const Case cases[] = {
        { "not XML", "<root><Font id=\"font\">", Qor2::RESOURCE_ERROR_SUB_RESOURCE },
        { "no node font", "<root><Font id=\"other\"/></root>", Qor2::RESOURCE_ERROR_SUB_RESOURCE },
        { "no chars", "<root><Font id=\"font\"/></root>", Qor2::RESOURCE_ERROR_INVALID_FORMAT },
        { "layer without colour", Description("<Layer padding=\"1\"/>"), Qor2::RESOURCE_ERROR_INVALID_FORMAT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto resource = Load(c.text);
        EXPECT_TRUE(resource->IsLoaded());
        EXPECT_EQ(resource->GetError(), c.error);
        EXPECT_FALSE(resource->GetObject());
    }
    auto absent = boost::make_shared<ResourceFont>("fonts/none.xml", m_Renderer);
    absent->Load();
    EXPECT_EQ(absent->GetError(), Qor2::RESOURCE_ERROR_SUB_RESOURCE);
}

TEST_F(ResourceFontTest, SameSourceMeansTheSameDescription)
{
    // Slashes and backslashes compare as equal. An empty name matches nothing, not even the same
    // object.
    const ResourceFont a("fonts/a.xml", m_Renderer);
    const ResourceFont b("fonts\\a.xml", m_Renderer);
    const ResourceFont c("fonts/c.xml", m_Renderer);
    const ResourceFont empty("", m_Renderer);
    EXPECT_TRUE(a.IsSameSource(b));
    EXPECT_FALSE(a.IsSameSource(c));
    EXPECT_FALSE(empty.IsSameSource(empty));
}

// The sample data's font, as the build rasterises it.
TEST(SampleFont, LoadsWithBothLayersAndTheCharactersLabelsNeed)
{
    // Resource files are named relative to the data folder.
    const std::string startFolder = Qor2::Platform::GetCurrentFolder();
    ASSERT_TRUE(Qor2::Platform::SetCurrentFolder(TestSupport::SourceFolder() + "/data"));
    auto renderer = boost::make_shared<RecordingRenderer>();
    ResourceFont resource("generated/fonts/preloading/FONT_UI.xml", renderer);
    resource.Load();
    // The folder is put back before the first assertion on the font, since a failing ASSERT leaves
    // the test at once and later tests would run in the wrong folder.
    Qor2::Platform::SetCurrentFolder(startFolder);
    ASSERT_FALSE(resource.HasError()) << resource.Describe();
    const auto font = resource.GetFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetLayerCount(), 2);
    EXPECT_FALSE(font->HasFullColorPicture());
    // The three hexadecimal values are code points beyond ASCII, so the font's table must reach
    // past plain letters and signs.
    for (uint32_t c : { uint32_t('A'), uint32_t('z'), uint32_t('#'), uint32_t(','), 0x2026u, 0x2019u, 0xB0u })
        EXPECT_TRUE(font->HasChar(c)) << c;
    EXPECT_GT(font->GetTextWidth("Brunchley", 0.0f, Qor2::FONT_MEASURE_NEXT), 50.0f);
    EXPECT_LT(font->GetTextWidth("AV", 0.0f, Qor2::FONT_MEASURE_NEXT),
        font->GetTextWidth("A", 0.0f, Qor2::FONT_MEASURE_NEXT) + font->GetGlyph('V').advance)
        << "kerning pulls V under A";
}

} // namespace
