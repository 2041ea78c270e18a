/*
 * Checks how pictures are recognised, decoded and copied into textures and masks, and how colour
 * spreads into transparent pixels. Most pictures are encoded in memory, given to a loader as bytes
 * and read back from an in-memory texture. The conversion cases go through CopyRow twice, as a
 * plain and as a mask picture; the block cases go through WriteBlocks twice, written while the
 * rows are decoded and copied from the decoded whole. The spread is compared with a slow
 * reference, SpreadOnePixelAtATime. A loader opens and decodes on demand, so many tests copy
 * straight away without calling Open or Decode.
 */
#include "engine/resources/ImageLoader.h"
#include "engine/resources/MaskData.h"
#include "tests/engine/graphics/RecordingRenderer.h"
#include "tests/engine/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using GraphicsTesting::MemoryTexture;
using SampleImages::PngPicture;

// The top byte is zero, so an expected mask pixel is simply the mask's alpha placed above these 24
// bits: alpha 0x80 gives 0x80ABCDEF.
constexpr uint32_t kMaskColor = 0x00ABCDEF;

// The pixels are taken from the texture even when the copy failed, so a test has to look at copied
// before it trusts the rest.
struct DecodedPixels {
    bool copied = false;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels;
};

// Decodes the bytes from memory and copies the whole picture (one row of
// `width` pixels) into a texture without border.
DecodedPixels CopyRow(const std::vector<uint8_t>& bytes, int width, bool maskPicture)
{
    DecodedPixels result;
    Qor2::ImageLoader loader("memory.png", bytes.data(), static_cast<int64_t>(bytes.size()));
    MemoryTexture texture("row", width, 1, width, 1);
    // The two zeros after the texture are the destination corner, and the first false asks for no
    // border, which is why the texture can be exactly one row of the picture's width.
    result.copied
        = loader.CopyToImageData(0, 0, width, 1, texture, 0, 0, false, maskPicture, kMaskColor, result.hasAlpha, true);
    result.pixels = texture.pixels;
    return result;
}

// The rows are raw packed samples, so their number of bytes must fit the colour type, depth and
// width: two RGBA pixels of 8 bits need 8 bytes, two palette pixels of 4 bits need one. Callers
// that want more than one row set the height afterwards.
PngPicture Picture(int colorType, int bitDepth, int width, std::vector<uint8_t> rows)
{
    PngPicture picture;
    picture.width = width;
    picture.height = 1;
    picture.colorType = colorType;
    picture.bitDepth = bitDepth;
    picture.rows = std::move(rows);
    return picture;
}

// Both expected lists hold two pixels, since the pictures are two wide; the test reads mask[0] and
// mask[1] directly, so a new case needs at least two mask entries.
struct ConversionCase {
    const char* name;
    PngPicture picture;
    std::vector<uint32_t> normal;
    bool normalHasAlpha;
    std::vector<uint32_t> mask;
};

// Two palette entries, 0x112233 and 0x445566, of which the first is marked fully transparent. The
// expected pixels still have alpha 0xFF for it, which pins down that palette transparency does not
// reach the texture.
PngPicture PalettePicture(int bitDepth, std::vector<uint8_t> rows)
{
    PngPicture picture = Picture(SampleImages::PNG_PALETTE, bitDepth, 2, std::move(rows));
    picture.palette = { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66 };
    picture.paletteAlpha = { 0 };
    return picture;
}

// A mask's alpha comes from the picture's alpha channel if it has one, and otherwise from red. The
// "rgba" case has red 0x10 and alpha 0x80 and gives 0x80ABCDEF; the "rgb" case has red 0x10 and no
// alpha and gives 0x10ABCDEF.
std::vector<ConversionCase> ConversionCases()
{
    // Small samples are packed from the high bits down: the palette byte 0x10 is index 1, then
    // index 0, and the grey byte 0x80 is a set bit, then a clear one, so white, then black.
    // Samples of 16 bits keep their high byte: 0x1234, 0x5678, 0x9ABC become 0x12569A.
    return {
        { "rgba", Picture(SampleImages::PNG_RGBA, 8, 2, { 0x10, 0x20, 0x30, 0x80, 1, 2, 3, 0xFF }),
            { 0x80102030, 0xFF010203 }, true, { 0x80ABCDEF, 0xFFABCDEF } },
        { "rgba_opaque", Picture(SampleImages::PNG_RGBA, 8, 2, { 1, 2, 3, 0xFF, 4, 5, 6, 0xFF }),
            { 0xFF010203, 0xFF040506 }, false, { 0xFFABCDEF, 0xFFABCDEF } },
        { "rgb", Picture(SampleImages::PNG_RGB, 8, 2, { 0x10, 0x20, 0x30, 0xFF, 0x20, 0x30 }),
            { 0xFF102030, 0xFFFF2030 }, false, { 0x10ABCDEF, 0xFFABCDEF } },
        { "grey", Picture(SampleImages::PNG_GREY, 8, 2, { 0x40, 0xFF }), { 0xFF404040, 0xFFFFFFFF }, false,
            { 0x40ABCDEF, 0xFFABCDEF } },
        { "palette_with_transparency_chunk", PalettePicture(8, { 0, 1 }), { 0xFF112233, 0xFF445566 }, false,
            { 0x11ABCDEF, 0x44ABCDEF } },
        { "palette_4_bits", PalettePicture(4, { 0x10 }), { 0xFF445566, 0xFF112233 }, false,
            { 0x44ABCDEF, 0x11ABCDEF } },
        { "grey_1_bit", Picture(SampleImages::PNG_GREY, 1, 2, { 0x80 }), { 0xFFFFFFFF, 0xFF000000 }, false,
            { 0xFFABCDEF, 0x00ABCDEF } },
        { "grey_alpha", Picture(SampleImages::PNG_GREY_ALPHA, 8, 2, { 0x40, 0x80, 0x90, 0xFF }),
            { 0x80404040, 0xFF909090 }, true, { 0x80ABCDEF, 0xFFABCDEF } },
        { "rgb_16_bits",
            Picture(SampleImages::PNG_RGB, 16, 2, { 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0, 0, 0, 0, 0 }),
            { 0xFF12569A, 0xFF000000 }, false, { 0x12ABCDEF, 0x00ABCDEF } },
    };
}

class ImageLoaderConversion : public ::testing::TestWithParam<ConversionCase> { };

// The same bytes are decoded by two separate loaders, so the mask run cannot lean on anything left
// over from the normal one.
TEST_P(ImageLoaderConversion, PixelsArriveAsEngineArgb)
{
    const ConversionCase& c = GetParam();
    const std::vector<uint8_t> bytes = SampleImages::EncodePng(c.picture);
    ASSERT_FALSE(bytes.empty());

    const DecodedPixels normal = CopyRow(bytes, c.picture.width, false);
    ASSERT_TRUE(normal.copied);
    EXPECT_EQ(normal.pixels, c.normal);
    EXPECT_EQ(normal.hasAlpha, c.normalHasAlpha);

    const DecodedPixels mask = CopyRow(bytes, c.picture.width, true);
    ASSERT_TRUE(mask.copied);
    EXPECT_EQ(mask.pixels, c.mask);
    // The flag is worked out from the expected mask pixels because it describes the alpha that was
    // written, not the file's format: the "rgb" case has no alpha as a plain picture, but its mask
    // alpha 0x10 sets the flag.
    EXPECT_EQ(mask.hasAlpha, (c.mask[0] >> 24) < 255 || (c.mask[1] >> 24) < 255);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, ImageLoaderConversion, ::testing::ValuesIn(ConversionCases()),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// Compares the four bytes one by one, alpha included, so that a difference in one channel cannot
// carry into the next. The bytes become signed before the subtraction, as an unsigned difference
// would wrap: 0xC5 against 0xC8 is 3 apart.
bool Near(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF))
            > tolerance)
            return false;
    }
    return true;
}

// JPEG is lossy, so the colours are compared with a tolerance, and the pictures are of one even
// colour to keep the loss small. The samples 200, 40, 40 are 0xC8, 0x28, 0x28.
TEST(ImageLoader, JpegPicturesArriveAsOpaqueRgbAlsoWhenGrey)
{
    std::vector<uint8_t> samples;
    for (int i = 0; i < 8; ++i)
        samples.insert(samples.end(), { 200, 40, 40 });
    const DecodedPixels red = CopyRow(SampleImages::EncodeJpeg(8, 1, 3, samples, 95), 8, false);
    ASSERT_TRUE(red.copied);
    EXPECT_TRUE(Near(red.pixels[3], 0xFFC82828, 12)) << std::hex << red.pixels[3];
    EXPECT_FALSE(red.hasAlpha);

    const DecodedPixels grey = CopyRow(SampleImages::EncodeJpeg(8, 1, 1, std::vector<uint8_t>(8, 0x80), 95), 8, false);
    ASSERT_TRUE(grey.copied);
    EXPECT_TRUE(Near(grey.pixels[3], 0xFF808080, 4)) << std::hex << grey.pixels[3];

    const DecodedPixels mask = CopyRow(SampleImages::EncodeJpeg(8, 1, 1, std::vector<uint8_t>(8, 0x80), 95), 8, true);
    EXPECT_TRUE(Near(mask.pixels[3], 0x80ABCDEF, 4)) << "a mask picture's alpha is the red value";
    EXPECT_TRUE(mask.hasAlpha);
}

// A JPEG has to start with FF D8 and also carry its JFIF or EXIF name. In a JFIF file that name
// begins at byte 6, so replacing the J there is enough to have the picture turned down.
TEST(ImageLoader, RecognisesPicturesByTheirFirstBytes)
{
    const std::vector<uint8_t> jpeg = SampleImages::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 9), 90);
    // Makes sure that byte 6 exists before it is overwritten below.
    ASSERT_GT(jpeg.size(), 11u);
    std::vector<uint8_t> notJfif = jpeg;
    notJfif[6] = 'X';
    const std::vector<uint8_t> garbage = { 0xFF, 0xD8, 1, 2, 3 };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool opens;
    };
    // The text is 12 bytes long, so it is not merely a short buffer, and the last case has the
    // right PNG signature but no header chunk after it.
    const Case cases[] = {
        { "jfif", jpeg, true },
        { "ff_d8_without_jfif_or_exif", notJfif, false },
        { "short_jpeg_start", garbage, false },
        { "text", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!' }, false },
        { "png_signature_alone", { 0x89, 'P', 'N', 'G', 13, 10, 26, 10 }, false },
    };
    for (const Case& c : cases) {
        Qor2::ImageLoader loader("x", c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(loader.Open(), c.opens) << c.name;
    }
    // Without a buffer the loader turns to the path, so this covers a file that cannot be found.
    Qor2::ImageLoader empty("does/not/exist.png", nullptr, 0);
    EXPECT_FALSE(empty.Open());
}

// A cut JPEG counts as decoded, unlike the cut PNG in the next test. The size is asked for first,
// without a call to Open, and must still be known from what is left of the data.
TEST(ImageLoader, TruncatedJpegFromMemoryDecodesToItsEnd)
{
    std::vector<uint8_t> samples;
    for (int i = 0; i < 64 * 64; ++i)
        samples.push_back(static_cast<uint8_t>(i));
    std::vector<uint8_t> jpeg = SampleImages::EncodeJpeg(64, 64, 1, samples, 90);
    // Keeps the first six tenths, which cuts the picture off in its data while the start with the
    // size stays.
    jpeg.resize(jpeg.size() * 6 / 10);
    Qor2::ImageLoader loader("cut.jpg", jpeg.data(), static_cast<int64_t>(jpeg.size()));
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(loader.GetSize(width, height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    EXPECT_TRUE(loader.Decode());
}

// Opening reads the header, while Decode has to get through all the data, so a picture cut in half
// passes the first step and fails the second.
TEST(ImageLoader, TruncatedOrCorruptPngFailsWithoutHarm)
{
    std::vector<uint8_t> png = SampleImages::EncodePng(ResourceTesting::CountingGreyPicture(64, 64));
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    Qor2::ImageLoader cut("cut.png", truncated.data(), static_cast<int64_t>(truncated.size()));
    EXPECT_TRUE(cut.Open()) << "the header is whole";
    EXPECT_FALSE(cut.Decode());
    EXPECT_FALSE(cut.IsPng()) << "a failed decode closes the loader";

    std::vector<uint8_t> corrupt = png;
    // The signature and the header chunk take the first 33 bytes and the end chunk the last 12;
    // starting at 60 and stopping 20 short leaves both whole, so the damage lies between them. The
    // subtraction is unsigned and needs a file of more than 20 bytes.
    for (size_t i = 60; i < corrupt.size() - 20; i += 7)
        corrupt[i] ^= 0x5A;
    Qor2::ImageLoader damaged("bad.png", corrupt.data(), static_cast<int64_t>(corrupt.size()));
    MemoryTexture texture("t", 64, 64, 64, 64);
    bool hasAlpha = false;
    // The copy decodes on demand, so the failure has to come back through its result.
    EXPECT_FALSE(damaged.CopyToImageData(0, 0, 64, 64, texture, 0, 0, false, false, 0, hasAlpha, true));
}

TEST(ImageLoader, PicturesClaimingAnAbsurdSizeAreRefused)
{
    PngPicture picture = ResourceTesting::CountingGreyPicture(4, 4);
    std::vector<uint8_t> png = SampleImages::EncodePng(picture);
    // Width and height in the header chunk, patched to 60000 x 60000.
    png[16] = 0;
    png[17] = 0;
    // PNG stores these numbers with the high byte first, so 00 00 EA 60 is 0xEA60, which is 60000.
    png[18] = 0xEA;
    png[19] = 0x60;
    png[20] = 0;
    png[21] = 0;
    png[22] = 0xEA;
    png[23] = 0x60;
    Qor2::ImageLoader loader("huge.png", png.data(), static_cast<int64_t>(png.size()));
    EXPECT_FALSE(loader.Open());
}

// The 2 x 2 block goes to (1, 1), which leaves a ring one pixel wide for the border in the 4 x 4
// texture. The texture is filled beforehand with a value that is not in the picture, so a border
// pixel left unwritten would show.
TEST(ImageLoader, PaddedBlockRepeatsItsEdgesAndCorners)
{
    const std::vector<uint32_t> argb = { 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004 };
    const std::vector<uint8_t> png = SampleImages::EncodePng(SampleImages::MakeRgbaPicture(2, 2, argb));
    Qor2::ImageLoader loader("p.png", png.data(), static_cast<int64_t>(png.size()));
    MemoryTexture texture("t", 4, 4, 4, 4);
    std::fill(texture.pixels.begin(), texture.pixels.end(), 0x12345678u);
    bool hasAlpha = false;
    ASSERT_TRUE(loader.CopyToImageData(0, 0, 2, 2, texture, 1, 1, true, false, 0, hasAlpha, true));
    const std::vector<uint32_t> expected = {
        0xFF000001, 0xFF000001, 0xFF000002, 0xFF000002, //
        0xFF000001, 0xFF000001, 0xFF000002, 0xFF000002, //
        0xFF000003, 0xFF000003, 0xFF000004, 0xFF000004, //
        0xFF000003, 0xFF000003, 0xFF000004, 0xFF000004, //
    };
    EXPECT_EQ(texture.pixels, expected);
}

// The block has to be 3 x 3 here, because the spread leaves a 2 x 2 block alone. Its first and
// last pixels are transparent with the hidden colours 1 and 2, and the others are opaque red, so a
// border pixel tells whether it was taken before or after the spread.
TEST(ImageLoader, PaddedBorderRepeatsTransparentEdgesAsTheyWereBeforeTheSpread)
{
    const std::vector<uint32_t> argb = { 0x00000001, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
        0xFFFF0000, 0xFFFF0000, 0x00000002 };
    const std::vector<uint8_t> png = SampleImages::EncodePng(SampleImages::MakeRgbaPicture(3, 3, argb));
    Qor2::ImageLoader loader("p.png", png.data(), static_cast<int64_t>(png.size()));
    MemoryTexture texture("t", 5, 5, 5, 5);
    bool hasAlpha = false;
    ASSERT_TRUE(loader.CopyToImageData(0, 0, 3, 3, texture, 1, 1, true, false, 0, hasAlpha, true));
    EXPECT_TRUE(hasAlpha);
    EXPECT_EQ(texture.At(1, 1), 0x00FF0000u) << "the block's corner took its neighbour's colour";
    EXPECT_EQ(texture.At(3, 3), 0x00FF0000u);
    // The three border pixels that repeat the top-left corner: diagonal, above and left. They keep
    // the hidden colour 1, although the corner itself turned to transparent red.
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 } })
        EXPECT_EQ(texture.At(x, y), 0x00000001u) << x << "," << y;
    for (const auto& [x, y] : { std::pair { 4, 4 }, { 3, 4 }, { 4, 3 } })
        EXPECT_EQ(texture.At(x, y), 0x00000002u) << x << "," << y;
}

// The first block ends at column 2 + 3 = 5 of a picture 4 wide, the second at column 1 + 4 = 5 of
// the texture. The third fits by itself, but its border would start at -1.
TEST(ImageLoader, BlocksOutsideThePictureOrTheTextureAreRefused)
{
    const std::vector<uint8_t> png = SampleImages::EncodePng(ResourceTesting::CountingGreyPicture(4, 4));
    Qor2::ImageLoader loader("g.png", png.data(), static_cast<int64_t>(png.size()));
    MemoryTexture texture("t", 4, 4, 4, 4);
    bool hasAlpha = false;
    EXPECT_FALSE(loader.CopyToImageData(2, 0, 3, 1, texture, 0, 0, false, false, 0, hasAlpha, true))
        << "past the picture";
    EXPECT_FALSE(loader.CopyToImageData(0, 0, 4, 4, texture, 1, 0, false, false, 0, hasAlpha, true))
        << "past the texture";
    EXPECT_FALSE(loader.CopyToImageData(0, 0, 4, 4, texture, 0, 0, true, false, 0, hasAlpha, true)) << "border outside";
    EXPECT_FALSE(loader.CopyToImageData(-1, 0, 2, 2, texture, 0, 0, false, false, 0, hasAlpha, true));
    // A refused block must not write anything, not even the part that would have fitted.
    EXPECT_EQ(texture.pixels, std::vector<uint32_t>(16, 0u));
    // A lock that fails must fail the copy, yet leave the loader usable: the next copy goes
    // through the same loader.
    texture.failLocks = true;
    EXPECT_FALSE(loader.CopyToImageData(0, 0, 2, 2, texture, 0, 0, false, false, 0, hasAlpha, true));
    texture.failLocks = false;
    EXPECT_TRUE(loader.CopyToImageData(0, 0, 4, 4, texture, 0, 0, false, false, 0, hasAlpha, true));
    // Index 5 is row 1, column 1, and the picture counts its pixels from 0, so the grey value
    // there is 5.
    EXPECT_EQ(texture.pixels[5], 0xFF050505u);
}

// A soft-edged shape with transparent corners, in colours that differ pixel
// by pixel.
PngPicture ShapePicture(int width, int height)
{
    std::vector<uint32_t> argb;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distances are measured from the middle in half pixels, which keeps them whole
            // numbers for odd sizes too.
            const int dx = 2 * x - width;
            const int dy = 2 * y - height;
            const int distance = dx * dx + dy * dy;
            // In a 30 x 30 picture the limits are 450 and 900: at row 15, column 5 gives 20 * 20 =
            // 400 and is opaque, column 1 gives 28 * 28 = 784 and has alpha 90, and column 0 gives
            // 900 and is transparent.
            const uint32_t alpha = distance < width * width / 2 ? 255u : (distance < width * width ? 90u : 0u);
            argb.push_back(alpha << 24 | static_cast<uint32_t>(x * 7) << 16 | static_cast<uint32_t>(y * 5) << 8 | 0x3C);
        }
    }
    return SampleImages::MakeRgbaPicture(width, height, argb);
}

// An interlaced PNG brings its pixels in several passes over the picture, so a row is not finished
// when it first appears; writing during decoding has to cope with that.
PngPicture Interlaced(PngPicture picture)
{
    picture.interlaced = true;
    return picture;
}

// The bytes per pixel must agree with the colour type and depth, such as 6 for RGB of 16 bits and
// 2 for grey with alpha of 8 bits. Steps of 13 wrap at 256 and, as 13 is odd, run through all byte
// values before repeating.
PngPicture CountingPicture(int colorType, int bitDepth, int width, int height, int bytesPerPixel)
{
    PngPicture picture = Picture(colorType, bitDepth, width, {});
    picture.height = height;
    for (int i = 0; i < width * height * bytesPerPixel; ++i)
        picture.rows.push_back(static_cast<uint8_t>(i * 13));
    return picture;
}

// Twelve indices of one byte make a picture 2 wide and 6 high, which the three rows of the block
// case cut into blocks of 2 x 2.
PngPicture PaletteColumn()
{
    PngPicture picture = PalettePicture(8, { 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1 });
    picture.height = 6;
    return picture;
}

// Columns and rows tell into how many frames the picture is cut. The division drops the remainder,
// so a picture 37 wide in two columns gives frames of 18 and one column that belongs to neither.
struct BlockCase {
    const char* name;
    PngPicture picture;
    int columns;
    int rows;
    bool pad;
    bool maskPicture;
    bool useAlpha;
};

// The flags stand in the order of the blocks, with the one for the block outside the texture last.
struct WrittenBlocks {
    bool decoded = false;
    std::vector<uint32_t> pixels;
    std::vector<bool> hasAlpha;
};

// The case's frames, each in its own cell of one texture with a column and
// a row to spare, plus a block that lies outside the texture; written as the
// rows are decoded, or copied block by block from the whole decoded picture.
WrittenBlocks WriteBlocks(const std::vector<uint8_t>& png, const BlockCase& c, bool asRowsAreDecoded)
{
    // A picture of 37 x 29 in 2 x 2 padded frames gives blocks of 18 x 14, cells of 20 x 16 and a
    // texture of 41 x 33.
    const int border = c.pad ? 1 : 0;
    const int blockWidth = c.picture.width / c.columns;
    const int blockHeight = c.picture.height / c.rows;
    const int cellWidth = blockWidth + 2 * border;
    const int cellHeight = blockHeight + 2 * border;
    const int textureWidth = c.columns * cellWidth + 1;
    const int textureHeight = c.rows * cellHeight + 1;
    MemoryTexture texture("t", textureWidth, textureHeight, textureWidth, textureHeight);
    // Marks the texture so that a pixel written outside the cells, into the spare column or row,
    // differs from one left alone.
    std::fill(texture.pixels.begin(), texture.pixels.end(), 0x12345678u);
    std::vector<Qor2::ImageLoader::BlockCopy> blocks;
    for (int row = 0; row < c.rows; ++row) {
        for (int column = 0; column < c.columns; ++column) {
            // The border shifts the block inside its cell: with cells 20 wide, the second column
            // starts at 1 + 20 = 21 and its left border lies at 20.
            blocks.push_back({ column * blockWidth, row * blockHeight, blockWidth, blockHeight, &texture,
                border + column * cellWidth, border + row * cellHeight, false });
        }
    }
    // Starts one past the last column, so neither way may write it; it must not keep the other
    // blocks from being written either.
    blocks.push_back({ 0, 0, blockWidth, blockHeight, &texture, textureWidth, 0, false });

    WrittenBlocks written;
    Qor2::ImageLoader loader("blocks.png", png.data(), static_cast<int64_t>(png.size()));
    if (asRowsAreDecoded) {
        // The result tells whether the picture was decoded, not whether all blocks were placed:
        // the tests expect true despite the block outside the texture.
        written.decoded = loader.CopyBlocksToImageData(blocks, c.pad, c.maskPicture, kMaskColor, c.useAlpha);
    } else {
        written.decoded = loader.Decode();
        // The results of the single copies are not kept; a block refused here but written the
        // other way shows up in the compared pixels.
        for (Qor2::ImageLoader::BlockCopy& block : blocks) {
            loader.CopyToImageData(block.sourceX, block.sourceY, block.width, block.height, texture, block.destX,
                block.destY, c.pad, c.maskPicture, kMaskColor, block.hasAlpha, c.useAlpha);
        }
    }
    written.pixels = texture.pixels;
    for (const Qor2::ImageLoader::BlockCopy& block : blocks)
        written.hasAlpha.push_back(block.hasAlpha);
    return written;
}

// The two ways have to agree to the pixel and in their flags. The cases vary what could set them
// apart: leftover columns and rows, borders, the spread, mask pictures, interlacing and formats
// that need converting.
TEST(ImageLoader, BlocksWrittenAsTheRowsAreDecodedMatchBlocksCopiedFromTheWholePicture)
{
    const std::vector<BlockCase> cases = {
        { "frames_with_remainders", ShapePicture(37, 29), 2, 2, true, false, true },
        { "wide_frames", ShapePicture(70, 20), 3, 1, true, false, true },
        { "unpadded_without_spread", ShapePicture(33, 33), 2, 3, false, false, false },
        { "mask_picture", ShapePicture(30, 30), 2, 1, true, true, true },
        { "one_frame", ShapePicture(200, 3), 1, 1, true, false, true },
        { "interlaced", Interlaced(ShapePicture(37, 29)), 2, 2, true, false, true },
        { "rgb_16_bits", CountingPicture(SampleImages::PNG_RGB, 16, 9, 7, 6), 2, 2, true, false, true },
        { "grey_alpha", CountingPicture(SampleImages::PNG_GREY_ALPHA, 8, 9, 7, 2), 1, 2, true, false, true },
        { "palette", PaletteColumn(), 1, 3, true, false, true },
    };
    for (const BlockCase& c : cases) {
        const std::vector<uint8_t> png = SampleImages::EncodePng(c.picture);
        ASSERT_FALSE(png.empty()) << c.name;
        const WrittenBlocks rows = WriteBlocks(png, c, true);
        const WrittenBlocks whole = WriteBlocks(png, c, false);
        EXPECT_TRUE(rows.decoded) << c.name;
        EXPECT_TRUE(whole.decoded) << c.name;
        EXPECT_EQ(rows.pixels, whole.pixels) << c.name;
        EXPECT_EQ(rows.hasAlpha, whole.hasAlpha) << c.name;
    }
}

// The block takes only the top 8 of 64 rows, but the call must still fail, so the rest of the
// picture has to be decoded as well. Afterwards the loader is closed and the texture may not stay
// locked.
TEST(ImageLoader, ADamagedPictureFailsAlsoWhenWrittenAsItsRowsAreDecoded)
{
    const std::vector<uint8_t> png = SampleImages::EncodePng(ShapePicture(64, 64));
    // The data damaged near its end, past the rows that the block takes.
    std::vector<uint8_t> damaged = png;
    for (size_t i = damaged.size() - 40; i < damaged.size() - 20; ++i)
        damaged[i] ^= 0x5A;
    Qor2::ImageLoader loader("bad.png", damaged.data(), static_cast<int64_t>(damaged.size()));
    MemoryTexture texture("t", 8, 8, 8, 8);
    std::vector<Qor2::ImageLoader::BlockCopy> blocks = { { 0, 0, 8, 8, &texture, 0, 0, false } };
    EXPECT_FALSE(loader.CopyBlocksToImageData(blocks, false, false, 0, true));
    EXPECT_FALSE(loader.IsPng());
    EXPECT_FALSE(texture.IsLocked());
}

class ImageLoaderFiles : public ResourceTesting::DataFolderFixture { };

// Two masks come from one loader, so making the first must leave it usable. Row 1, column 2 of a
// picture 3 wide counts 3 + 2 = 5, and column 1 counts 4, which as a colour is 0xFF040404. The
// caller owns the masks, and an unknown kind gives null.
TEST_F(ImageLoaderFiles, ReadsAPlainFileWhenNoBufferIsGiven)
{
    WritePng("pictures/grey.png", ResourceTesting::CountingGreyPicture(3, 2));
    Qor2::ImageLoader loader("pictures/grey.png", nullptr, 0);
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(loader.GetSize(width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    std::unique_ptr<Qor2::MaskData> bytes(loader.CreateMaskData(Qor2::MASK_ALPHA));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->GetByte(2, 1), 5);
    std::unique_ptr<Qor2::MaskData> words(loader.CreateMaskData(Qor2::MASK_COLOR_TABLE));
    ASSERT_TRUE(words);
    EXPECT_EQ(words->GetWord(1, 1), 0xFF040404u);
    EXPECT_FALSE(loader.CreateMaskData(7));
}

TEST(ImageLoader, MasksComeFromPngPicturesOnly)
{
    const std::vector<uint8_t> jpeg = SampleImages::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 200), 90);
    Qor2::ImageLoader loader("m.jpg", jpeg.data(), static_cast<int64_t>(jpeg.size()));
    EXPECT_FALSE(loader.CreateMaskData(Qor2::MASK_ALPHA));

    // Here the picture has an alpha channel, so the bytes are its alpha, 0x7F, whereas the grey
    // picture above gave its grey value. The colour table keeps the whole pixel.
    const std::vector<uint8_t> rgba
        = SampleImages::EncodePng(SampleImages::MakeRgbaPicture(2, 1, { 0x7F102030, 0xFF405060 }));
    Qor2::ImageLoader png("m.png", rgba.data(), static_cast<int64_t>(rgba.size()));
    std::unique_ptr<Qor2::MaskData> alpha(png.CreateMaskData(Qor2::MASK_BITS));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->GetBitsPerEntry(), 8) << "the loader gives bytes; the mask thresholds them";
    EXPECT_EQ(alpha->GetByte(0, 0), 0x7F);
    std::unique_ptr<Qor2::MaskData> colours(png.CreateMaskData(Qor2::MASK_COLOR_TABLE));
    EXPECT_EQ(colours->GetWord(0, 0), 0x7F102030u);
}

// A pixel is visible when its top byte is not zero; the spread may change the lower 24 bits of the
// others but leaves their alpha at zero.
constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;

// Takes the block by value, so the caller's copy stays as it was and can serve as the expected
// result. The block must hold width times height pixels.
std::vector<uint32_t> Spread(std::vector<uint32_t> pixels, int width, int height)
{
    Qor2::SpreadColorIntoTransparentPixels(pixels.data(), width, width, height);
    return pixels;
}

// The middle pixel has red on its left, blue on its right and green above and below, so the result
// shows which neighbour was asked first.
TEST(SpreadColor, InnerPixelTakesItsLeftNeighbourFirst)
{
    const std::vector<uint32_t> block = { kGreen, kGreen, kGreen, kRed, kClear, kBlue, kGreen, kGreen, kGreen };
    const std::vector<uint32_t> spread = Spread(block, 3, 3);
    EXPECT_EQ(spread[4], 0x00FF0000u) << "red, still transparent";
}

// The transparent pixel of the 2 x 2 block has red beside it and below it and still stays as it
// is, while a single row of three is filled at both ends.
TEST(SpreadColor, SmallBlocksAreLeftAloneAndThinOnesAreNot)
{
    const std::vector<uint32_t> twoByTwo = { kClear, kRed, kRed, kRed };
    EXPECT_EQ(Spread(twoByTwo, 2, 2), twoByTwo);
    EXPECT_EQ(Spread({ kClear, kRed, kClear }, 3, 1), (std::vector<uint32_t> { 0x00FF0000, kRed, 0x00FF0000 }));
}

TEST(SpreadColor, AFilledPixelNeverPassesItsColourOn)
{
    // The left corner comes first and finds no visible neighbour; the pixel
    // next to it then takes blue, but stays transparent.
    EXPECT_EQ(Spread({ kClear, kClear, kBlue, kClear }, 4, 1),
        (std::vector<uint32_t> { kClear, 0x000000FF, kBlue, 0x000000FF }));
}

// Each transparent pixel takes the first visible neighbour in its
// position's order, as the block was before any pixel changed.
std::vector<uint32_t> SpreadOnePixelAtATime(const std::vector<uint32_t>& block, int width, int height)
{
    // Neighbours are read from the untouched block and results go into this copy; with one buffer,
    // a filled pixel could hand its colour on. This reference has no exception for small blocks,
    // so it does not match the real spread on a 2 x 2 block.
    std::vector<uint32_t> spread = block;
    // Positions outside the block count as not visible, and the bounds are tested before the index
    // is formed.
    auto visibleAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && (block[static_cast<size_t>(y * width + x)] >> 24) != 0;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (visibleAt(x, y))
                continue;
            // The first and last pixel of an inner row look above, right, left, below. All others,
            // including those in the top and bottom rows, look left, right, above, below.
            const bool rowEnd = (x == 0 || x == width - 1) && y > 0 && y < height - 1;
            const std::vector<std::pair<int, int>> order = rowEnd
                ? std::vector<std::pair<int, int>> { { x, y - 1 }, { x + 1, y }, { x - 1, y }, { x, y + 1 } }
                : std::vector<std::pair<int, int>> { { x - 1, y }, { x + 1, y }, { x, y - 1 }, { x, y + 1 } };
            for (const auto& [nx, ny] : order) {
                if (visibleAt(nx, ny)) {
                    spread[static_cast<size_t>(y * width + x)]
                        = block[static_cast<size_t>(ny * width + nx)] & 0xFFFFFFu;
                    // Only the first visible neighbour counts. A pixel that finds none keeps its
                    // own hidden colour.
                    break;
                }
            }
        }
    }
    return spread;
}

TEST(SpreadColor, WideBlocksAgreeWithAPixelByPixelSpread)
{
    // Runs of visible and of transparent pixels of every length around the
    // eight pixels the spread steps over at once.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (const auto& [width, height] :
        { std::pair { 3, 40 }, { 9, 9 }, { 17, 5 }, { 40, 1 }, { 64, 33 }, { 150, 7 } }) {
        std::vector<uint32_t> block(static_cast<size_t>(width * height));
        bool visible = false;
        for (uint32_t& pixel : block) {
            // The top four bits are zero about once in 16 draws, so runs average some 16 pixels,
            // with shorter and longer ones among them, and they carry on across row ends.
            if (next() >> 28 == 0)
                visible = !visible;
            // Any alpha from 1 to 255 counts as visible.
            pixel = (visible ? (1u + next() % 255u) << 24 : 0u) | (next() >> 8);
        }
        EXPECT_EQ(Spread(block, width, height), SpreadOnePixelAtATime(block, width, height)) << width << "x" << height;
    }
}

TEST(SpreadColor, CornersAndEdgesUseTheirOwnNeighbourOrder)
{
    // Top-right corner: left before below.
    EXPECT_EQ(Spread({ kGreen, kRed, kClear, kGreen, kGreen, kBlue }, 3, 2)[2], 0x00FF0000u);
    // Left edge of an inner row: above before right.
    const std::vector<uint32_t> column = { kBlue, kGreen, kClear, kRed, kGreen, kGreen };
    // Index 2 is the first pixel of the middle row, with blue above and red to its right. In the
    // order of an inner pixel, red would have come first.
    EXPECT_EQ(Spread(column, 2, 3)[2], 0x000000FFu);
}

} // namespace
