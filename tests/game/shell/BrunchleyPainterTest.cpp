/*
 * Paints nine-piece frames into an in-memory texture and reads single pixels back to tell which
 * piece ended up where. SetUp writes the piece pictures and a resource manifest, starts the
 * application and registers the game's types, so that Paint can create the painter through the
 * object factory. Tests combine Pieces and Definition into a painter definition, hand it to Paint
 * and check the returned texture. The last test leaves pixels aside and checks the size of a
 * dialog that holds such a painter.
 */
#include "tests/engine/gui/DialogTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/graphics/Image.h"
#include "game/shell/BrunchleyPainter.h"
#include "game/shell/DialogBrunchley.h"
#include "game/app/GameTypes.h"

#include <gtest/gtest.h>

namespace {

using GraphicsTesting::MemoryTexture;
using Qor2::Image;

constexpr uint32_t kCorner = 0xFF990000u;
constexpr uint32_t kEdge = 0xFF007700u;
// The alpha is zero, so a pixel that was only made opaque reads 0xFF123456 and still shows its old
// colour, unlike one covered by a piece.
constexpr uint32_t kUnpainted = 0x00123456u;
// The sides differ, so mixing up width and height would change the expected pixels.
constexpr int kWidth = 100;
constexpr int kHeight = 80;

// Every centre pixel tells where it came from.
uint32_t CenterPixel(int x, int y)
{
    // The column goes into the green byte and the row into the blue one, so both must stay below
    // 256. For example, column 66 and row 76 give 0xFF00424C.
    return 0xFF000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y);
}

// Frame pieces in section "frame": 16 x 16 corners; edges 16 thick and 10
// long, see-through ("clear") or opaque ("solid"); a 200 x 200 centre whose
// pixels encode their place, and a small 20 x 10 one.
class GamePainter : public ResourceTesting::ApplicationFixture<DialogTesting::DialogApplication> {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        std::vector<uint32_t> center;
        // Rows run outside and columns inside, so the pixel for (x, y) lands at index y * 200 + x.
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x)
                center.push_back(CenterPixel(x, y));
        }
        WriteRgba("frame/center.png", 200, 200, center);
        // The pixel counts have to match the picture sizes: 20 x 10 = 200, 16 x 16 = 256 and 10 x
        // 16 = 160.
        WriteRgba("frame/small.png", 20, 10, std::vector<uint32_t>(200, 0xFF0000FFu));
        WriteRgba("frame/corner.png", 16, 16, std::vector<uint32_t>(256, kCorner));
        for (const char* look : { "clear", "solid" }) {
            const uint32_t colour = std::string(look) == "solid" ? kEdge : 0x00FFFFFFu;
            WriteRgba(std::string("frame/") + look + "_across.png", 10, 16, std::vector<uint32_t>(160, colour));
            WriteRgba(std::string("frame/") + look + "_down.png", 16, 10, std::vector<uint32_t>(160, colour));
        }
        std::string images;
        // These ids are the names that Pieces puts together, so a renamed piece has to change in
        // both places.
        for (const char* name :
            { "center", "small", "corner", "clear_across", "clear_down", "solid_across", "solid_down" })
            images += std::string("<Image id=\"") + name + "\" file=\"frame/" + name + ".png\" padding=\"false\"/>";
        TestSupport::WriteTextFile(m_Folder + "/resources.xml",
            "<root><Vector id=\"Sections\"><Section name=\"frame\">" + images + "</Section></Vector></root>");
        StartApplication();
        // The types go into the running application's factory, so this has to follow
        // StartApplication and come before a test calls Paint.
        RegisterGameTypes(*m_Application->GetObjectFactory());
    }

    // A painter definition of the game's type over nine piece names.
    static boost::shared_ptr<Qor2::PropertyNode> Definition(
        const std::vector<std::string>& pieces, int offsetX, int offsetY)
    {
        auto node = SceneTesting::MakeDefinition("BrunchleyPainter",
            { { "section", "frame" }, { "sides_offset_x", std::to_string(offsetX) },
                { "sides_offset_y", std::to_string(offsetY) } });
        node->SetName("painter");
        const auto images = node->AddVector("images");
        // The values carry no names of their own, so their order alone tells which place a piece
        // takes. An empty name is still added, because leaving it out would shift the pieces after
        // it.
        for (const std::string& piece : pieces)
            images->AddValue(new Qor2::PropertyValue("", piece, true));
        return node;
    }

    static std::vector<std::string> Pieces(
        const std::string& corner, const std::string& edges, const std::string& center)
    {
        // The nine places run row by row from the top left. The "_across" pieces form the top and
        // bottom edges, the "_down" pieces the left and right ones, and the centre is the fifth
        // entry.
        return { corner, edges + "_across", corner, edges + "_down", center, edges + "_down", corner, edges + "_across",
            corner };
    }

    // Paints a kWidth x kHeight picture that starts as kUnpainted.
    boost::shared_ptr<MemoryTexture> Paint(const boost::shared_ptr<Qor2::PropertyNode>& definition)
    {
        // The cast gives null when the factory makes nothing or another type. EXPECT_TRUE does not
        // stop the test, so the painting below is guarded and the canvas then comes back
        // unpainted.
        const auto painter = boost::dynamic_pointer_cast<BrunchleyPainter>(
            m_Application->GetObjectFactory()->CreateShared(definition));
        EXPECT_TRUE(painter) << "the factory's \"BrunchleyPainter\"";
        auto texture = boost::make_shared<MemoryTexture>("canvas", kWidth, kHeight, kWidth, kHeight);
        for (uint32_t& pixel : texture->pixels)
            pixel = kUnpainted;
        if (painter) {
            EXPECT_TRUE(painter->Paint(Image::MakeShared(new Image(1, 1, texture))));
        }
        return texture;
    }
};

// One offset serves both axes. The inner rectangle starts at the edge thickness less the offset,
// 16 - 10 = 6 in the second case, and the centre picture is cropped evenly around its middle.
struct InsetCase {
    const char* name;
    int offset;
    // The inner rectangle's first column and row, and the centre pixel
    // copied to that corner.
    int inner;
    int centerX;
    int centerY;
};

class GamePainterInsets : public GamePainter, public ::testing::WithParamInterface<InsetCase> { };

// See-through edges let the bands and the inner rectangle show.
TEST_P(GamePainterInsets, BandsAreClearAndTheCentreFillsTheInnerRectangle)
{
    const InsetCase& c = GetParam();
    const auto texture = Paint(Definition(Pieces("corner", "clear", "center"), c.offset, c.offset));
    const int inner = c.inner;
    const int middleY = kHeight / 2;
    const int middleX = kWidth / 2;
    // With offset 0 this is canvas pixel (16, 40), 24 rows below the inner rectangle's top, so it
    // must hold centre pixel (66, 76 + 24 = 100).
    EXPECT_EQ(texture->At(inner, middleY), CenterPixel(c.centerX, c.centerY + middleY - inner))
        << "the middle of the centre picture, from the inner rectangle's left side";
    EXPECT_EQ(texture->At(middleX, inner), CenterPixel(c.centerX + middleX - inner, c.centerY));
    EXPECT_EQ(texture->At(inner - 1, middleY) >> 24, 0u) << "left band";
    // The right band begins at column 100 - 16 = 84 for offset 0, which makes column 83 the last
    // one of the inner rectangle. The two checks pin the border to a single pixel.
    EXPECT_EQ(texture->At(kWidth - inner, middleY) >> 24, 0u) << "right band";
    EXPECT_EQ(texture->At(kWidth - inner - 1, middleY) >> 24, 0xFFu) << "inner rectangle's last column";
    EXPECT_EQ(texture->At(middleX, inner - 1) >> 24, 0u) << "top band";
    EXPECT_EQ(texture->At(middleX, kHeight - inner) >> 24, 0u) << "bottom band";
    EXPECT_EQ(texture->At(middleX, kHeight - inner - 1) >> 24, 0xFFu);
    EXPECT_EQ(texture->At(0, 0), kCorner);
    EXPECT_EQ(texture->At(kWidth - 1, kHeight - 1), kCorner);
}

// Offset 0 leaves an inner rectangle of 100 - 32 = 68 by 80 - 32 = 48, so the copy starts at
// centre pixel (66, 76). Offset 10 leaves 88 by 68 and starts at (56, 66).
INSTANTIATE_TEST_SUITE_P(Offsets, GamePainterInsets,
    ::testing::Values(InsetCase { "EdgesAbutTheCentre", 0, 16, (200 - 68) / 2, (200 - 48) / 2 },
        InsetCase { "CentreReachesTenPixelsUnderTheEdges", 10, 6, (200 - 88) / 2, (200 - 68) / 2 }),
    [](const ::testing::TestParamInfo<InsetCase>& info) { return std::string(info.param.name); });

TEST_F(GamePainter, WithoutCornersTheEdgesRunFromSideToSide)
{
    // Both kinds of solid edge share kEdge, so the four checks show that an edge reaches each
    // corner, not which of the two it is.
    const auto texture = Paint(Definition(Pieces("", "solid", "center"), 0, 0));
    for (const auto& corner : { std::make_pair(0, 0), std::make_pair(kWidth - 1, 0), std::make_pair(0, kHeight - 1),
             std::make_pair(kWidth - 1, kHeight - 1) })
        EXPECT_EQ(texture->At(corner.first, corner.second), kEdge) << corner.first << "," << corner.second;
}

// Centred in the inner rectangle (68 x 48 at 16, 16), the 20 x 10 picture
// covers 40..59 x 35..44; the rest of the rectangle is only made opaque.
TEST_F(GamePainter, ASmallCentreIsCopiedWithinItself)
{
    // The start follows from 16 + (68 - 20) / 2 = 40 and 16 + (48 - 10) / 2 = 35.
    const auto texture = Paint(Definition(Pieces("corner", "clear", "small"), 0, 0));
    EXPECT_EQ(texture->At(40, 35), 0xFF0000FFu);
    EXPECT_EQ(texture->At(59, 44), 0xFF0000FFu);
    // The four points lie one pixel beyond the left, right, top and bottom sides of the small
    // picture.
    for (const auto& outside :
        { std::make_pair(39, 35), std::make_pair(60, 35), std::make_pair(40, 34), std::make_pair(40, 45) })
        EXPECT_EQ(texture->At(outside.first, outside.second), kUnpainted | 0xFF000000u)
            << outside.first << "," << outside.second;

    const auto bare = Paint(Definition(Pieces("corner", "clear", ""), 0, 0));
    EXPECT_EQ(bare->At(40, 35), kUnpainted | 0xFF000000u) << "without a centre the alpha fill alone";
}

TEST_F(GamePainter, AGameDialogKeepsTheSizeItAsksFor)
{
    auto definition
        = SceneTesting::MakeDefinition("DialogBrunchley", { { "minwidth", "300" }, { "minheight", "150" } });
    definition->Add(Definition(Pieces("corner", "solid", "center"), 0, 0));
    Qor2::SmartPtr<DialogBrunchley> dialog = new DialogBrunchley(definition, boost::weak_ptr<Qor2::SceneManager>());
    ASSERT_TRUE(boost::dynamic_pointer_cast<BrunchleyPainter>(dialog->GetPainter()));
    // Corners of 16 and edge pieces of 10 add up to widths such as 292 or 302 and heights such as
    // 142 or 152, so 301 and 151 would not survive rounding to whole pieces. Both also lie just
    // above the minimum size.
    dialog->SetWidth(301.0f);
    dialog->SetHeight(151.0f);
    EXPECT_FLOAT_EQ(dialog->GetWidth(), 301.0f) << "the engine's frame would round to whole edge tiles";
    EXPECT_FLOAT_EQ(dialog->GetHeight(), 151.0f);
}

} // namespace
