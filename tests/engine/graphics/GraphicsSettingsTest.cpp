/*
 * Checks how drawing settings turn an anchor, pivot, scale, rotation, skew, image offset and owner
 * position into matrices, and how they share shapes between copies. The matrices are cached: a
 * setter that really alters the placement raises a dirty flag, and the next query or
 * UpdateMatrices rebuilds them and lowers it. Many tests therefore bring the flag down first and
 * then watch what a single call does to it. The helpers supply an owner that can move and map
 * picture points to target points, so that placements can be compared as plain coordinates.
 */
#include "engine/graphics/GraphicsSettings.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace Qor2;

namespace {

// Settings owned by something with a position, as a sprite is.
class OwnedSettings : public GraphicsSettings {
public:
    float GetOwnerX() const override { return x; }
    float GetOwnerY() const override { return y; }
    // The settings read the position through the virtual getters and cannot notice that it
    // changed, so the move itself has to mark the matrices dirty. Without that call a move after a
    // rebuild would leave the old placement in use.
    void MoveTo(float newX, float newY)
    {
        x = newX;
        y = newY;
        SetMatrixDirty();
    }

    // Writing these directly skips the dirty mark, which does no harm as long as the matrices have
    // not been built yet.
    float x = 0.0f;
    float y = 0.0f;
};

// The offset shifts the picture when it is drawn and does not change its size: a frame with offset
// (3, 4) puts its corner (0, 0) at (3, 4).
boost::shared_ptr<ImageFrame> MakeFrame(int width, int height, float offsetX = 0, float offsetY = 0)
{
    return boost::make_shared<ImageFrame>(0, 0, width, height, Point_t<float>(offsetX, offsetY));
}

// Maps a point given in picture pixels to the place where it is drawn. The result of GetDrawMatrix
// is dropped, so this suits settings that do have a placement; the cases where it returns false
// are tested on the matrix call directly.
Point_t<float> DrawnAt(GraphicsSettings& settings, float u, float v)
{
    Matrix3x3 matrix;
    settings.GetDrawMatrix(matrix);
    return matrix.Map(Point_t<float>(u, v));
}

} // namespace

TEST(GraphicsSettings, Defaults)
{
    GraphicsSettings settings;
    EXPECT_EQ(settings.GetScaleX(), 1.0f);
    EXPECT_EQ(settings.GetRotation(), 0.0f);
    EXPECT_EQ(settings.GetAnchor().kind, ANCHOR_TOPLEFT);
    EXPECT_TRUE(settings.GetAnchor().roundToPixels);
    EXPECT_TRUE(settings.IsPivotLinkedToAnchor());
    EXPECT_TRUE(settings.IsMatrixDirty());
    EXPECT_TRUE(settings.GetColor().IsOpaqueWhite());
    EXPECT_EQ(settings.GetRenderFlags(), 0x2400u);
    EXPECT_EQ(settings.GetBlendMode(), BLEND_MODE_BLEND);
    EXPECT_EQ(settings.GetImage(), nullptr);
    EXPECT_EQ(settings.GetShape(), nullptr);
    // A new object counts its shape as shared although it has none. ResetSettings differs here, as
    // it leaves the flag down.
    EXPECT_TRUE(settings.IsShapeShared());
    EXPECT_EQ(settings.GetImageWidth(), 0);
    EXPECT_FALSE(settings.IsTransformed());
    // The flag was up a few lines earlier. IsTransformed had to build the matrices to answer, and
    // that lowered it, so the order of these expectations matters.
    EXPECT_FALSE(settings.IsMatrixDirty());
}

TEST(GraphicsSettings, TransformedOnlyBeyondTheTolerance)
{
    // One row sets at most one value away from its neutral state, so a wrong verdict points to a
    // single input.
    struct Case {
        const char* what;
        float ownerX, rotation, scaleY, skewX;
        bool transformed;
    };
    // The rows lie on both sides of the tolerance: 0.0005 is ignored, 0.002 is not. For angles it
    // reaches upwards from zero only. A rotation of 0.0005 is ignored, while -0.0005 becomes about
    // 6.2827 and counts as a real rotation.
    const Case cases[] = {
        { "at the origin", 0, 0, 1, 0, false },
        { "owner at 0.0005", 0.0005f, 0, 1, 0, false },
        { "owner at 0.002", 0.002f, 0, 1, 0, true },
        { "rotation of a full turn", 0, 6.2831855f, 1, 0, false },
        { "rotation 6.2", 0, 6.2f, 1, 0, true },
        { "rotation -0.0005 wraps to just below a full turn", 0, -0.0005f, 1, 0, true },
        { "rotation 0.0005", 0, 0.0005f, 1, 0, false },
        { "scale 1.0005", 0, 0, 1.0005f, 0, false },
        { "scale 1.01", 0, 0, 1.01f, 0, true },
        { "skew 0.01", 0, 0, 1, 0.01f, true },
    };
    for (const Case& c : cases) {
        // A new object per row starts dirty, so the position may be written without MoveTo and
        // nothing carries over from the row before.
        OwnedSettings settings;
        settings.x = c.ownerX;
        settings.SetRotation(c.rotation);
        settings.SetScaleY(c.scaleY);
        settings.SetSkewX(c.skewX);
        EXPECT_EQ(settings.IsTransformed(), c.transformed) << c.what;
        if (!c.transformed) {
            // Values within the tolerance are dropped altogether, not merely reported as small.
            // The owner at 0.0005 gives a translation of exactly 0, which is why these comparisons
            // are exact.
            const Matrix3x3& local = settings.GetLocalMatrix();
            EXPECT_EQ(local.m00, 1.0f) << c.what << ": the matrices are the identity";
            EXPECT_EQ(local.m02, 0.0f) << c.what;
            EXPECT_EQ(settings.GetInverseMatrix().m01, 0.0f) << c.what;
        }
    }
}

TEST(GraphicsSettings, AnchorCentrePlacesTheImage)
{
    OwnedSettings settings;
    settings.SetImageAndSize(MakeFrame(100, 50));
    settings.SetAnchorPointType(ANCHOR_CENTER);
    settings.MoveTo(200, 100);
    // The centre of a 100 x 50 picture is (50, 25), and the anchor lands on the owner's position:
    // 200 - 50 = 150 and 100 - 25 = 75.
    EXPECT_EQ(DrawnAt(settings, 0, 0), Point_t<float>(150, 75));
    EXPECT_EQ(DrawnAt(settings, 100, 50), Point_t<float>(250, 125));

    // The pivot follows the anchor: a half turn keeps the centre in place.
    settings.SetRotation(3.14159265f);
    // Turning (150, 75) by half a turn about (200, 100) gives (250, 125), where the opposite
    // corner was before. The float value of pi is not exact, hence the tolerance.
    const Point_t<float> corner = DrawnAt(settings, 0, 0);
    EXPECT_NEAR(corner.x, 250.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 125.0f, 1e-3f);
    const Point_t<float> centre = DrawnAt(settings, 50, 25);
    EXPECT_NEAR(centre.x, 200.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 100.0f, 1e-3f);
}

TEST(GraphicsSettings, ImageOffsetAndUntransformedDrawMatrix)
{
    GraphicsSettings settings;
    Matrix3x3 matrix;
    EXPECT_FALSE(settings.GetDrawMatrix(matrix)) << "nothing to place";
    settings.SetImage(MakeFrame(10, 10, 3, 4));
    EXPECT_TRUE(settings.GetDrawMatrix(matrix)) << "the drawing offset alone moves it";
    // With the anchor at the top left and the owner at the origin, the frame's offset is all that
    // remains in the matrix.
    EXPECT_EQ(matrix.Map(Point_t<float>(0, 0)), Point_t<float>(3, 4));

    GraphicsSettings cancelled;
    cancelled.SetImage(MakeFrame(10, 10, 2, 2));
    cancelled.SetAnchorPoint(2, 2);
    Matrix3x3 untouched;
    // The anchor moves the picture by -2 and the offset by +2 on both axes. The sum is what
    // counts, so the call reports that there is nothing to apply.
    EXPECT_FALSE(cancelled.GetDrawMatrix(untouched)) << "anchor and offset cancel out";
}

TEST(GraphicsSettings, PivotScalesAboutItsOwnPoint)
{
    OwnedSettings settings;
    settings.SetImageAndSize(MakeFrame(40, 20));
    // Choosing a pivot by hand breaks the link to the anchor, which stays at the top left.
    settings.SetPivotPointType(ANCHOR_BOTTOMRIGHT);
    EXPECT_FALSE(settings.IsPivotLinkedToAnchor());
    settings.SetScale(2);
    settings.MoveTo(10, 10);
    EXPECT_EQ(settings.GetPivotOffset(), Point_t<float>(40, 20));
    EXPECT_EQ(DrawnAt(settings, 40, 20), Point_t<float>(50, 30)) << "the pivot stays where it is";
    // Scaling by 2 about (40, 20) sends (0, 0) to (-40, -20), and the owner's (10, 10) then makes
    // it (-30, -10).
    EXPECT_EQ(DrawnAt(settings, 0, 0), Point_t<float>(-30, -10));

    // A matrix multiplied by its inverse must give the identity. The translation terms get a wider
    // tolerance than the scale, since they are computed from larger numbers.
    const Matrix3x3 roundTrip(settings.GetInverseMatrix(), settings.GetLocalMatrix());
    EXPECT_NEAR(roundTrip.m00, 1.0f, 1e-6f);
    EXPECT_NEAR(roundTrip.m02, 0.0f, 1e-4f);
    EXPECT_NEAR(roundTrip.m12, 0.0f, 1e-4f);
}

TEST(GraphicsSettings, LinkedPivotFollowsTheAnchorUntilUnlinked)
{
    GraphicsSettings settings;
    settings.SetImage(MakeFrame(40, 20));
    settings.SetAnchorPointType(ANCHOR_BOTTOM);
    EXPECT_EQ(settings.GetPivot().kind, ANCHOR_BOTTOM);
    // The bottom anchor is the middle of the lower edge: half of 40, and the full 20. The linked
    // pivot takes over both the kind and the offset.
    EXPECT_EQ(settings.GetPivot().offset, Point_t<float>(20, 20));

    settings.SetPivotPointType(ANCHOR_CENTER);
    // The pivot was set by hand just before, so this moves the anchor alone and the pivot keeps
    // (20, 10).
    settings.SetAnchorPointType(ANCHOR_TOPRIGHT);
    EXPECT_EQ(settings.GetAnchor().offset, Point_t<float>(40, 0));
    EXPECT_EQ(settings.GetPivot().kind, ANCHOR_CENTER);
    EXPECT_EQ(settings.GetPivot().offset, Point_t<float>(20, 10));

    settings.SetPivotLinkedToAnchor(true);
    EXPECT_EQ(settings.GetPivot().kind, ANCHOR_CENTER) << "linking recomputes nothing";
    // The first anchor change after linking again is what overwrites the pivot, with the kind as
    // well as the offset.
    settings.SetAnchorPoint(5, 6);
    EXPECT_EQ(settings.GetPivot().kind, ANCHOR_CUSTOM);
    EXPECT_EQ(settings.GetPivot().offset, Point_t<float>(5, 6));
}

TEST(GraphicsSettings, DirtyOnlyOnRealChanges)
{
    GraphicsSettings settings;
    // Rebuilds the matrices and reports that the flag is down. It runs before a change under test,
    // so that a raised flag can come from that change alone.
    auto clean = [&] {
        settings.UpdateMatrices();
        return !settings.IsMatrixDirty();
    };
    ASSERT_TRUE(clean());

    settings.SetAnchorPoint(5, 5);
    EXPECT_TRUE(settings.IsMatrixDirty());
    ASSERT_TRUE(clean());
    settings.SetAnchorPoint(5, 5);
    EXPECT_FALSE(settings.IsMatrixDirty()) << "the same custom anchor again";

    settings.SetScaleX(2);
    ASSERT_TRUE(clean());
    settings.SetScaleX(2);
    EXPECT_FALSE(settings.IsMatrixDirty());
    // The x scale is already 2, so the flag can rise only because y goes from 1 to 2.
    settings.SetScale(2);
    EXPECT_TRUE(settings.IsMatrixDirty()) << "through the y scale";

    // None of these may cost a rebuild: the rotation and skew are set to the values they already
    // have, and colour, blend mode and flips are not part of the matrices. The unary plus turns
    // the lambdas, which have different types, into plain function pointers so that one list can
    // hold them.
    for (auto change : { +[](GraphicsSettings& s) { s.SetRotation(s.GetRotation()); },
             +[](GraphicsSettings& s) { s.SetSkewY(s.GetSkewY()); },
             +[](GraphicsSettings& s) { s.SetColor(0x80FF0000); }, +[](GraphicsSettings& s) { s.SetAlpha(0.1f); },
             +[](GraphicsSettings& s) { s.SetBlendMode(BLEND_MODE_ADDITIVE); },
             +[](GraphicsSettings& s) { s.SetFlipHorizontal(true); } }) {
        ASSERT_TRUE(clean());
        change(settings);
        EXPECT_FALSE(settings.IsMatrixDirty());
    }

    ASSERT_TRUE(clean());
    settings.SetAnchorPointValue(AnchorPoint(ANCHOR_CUSTOM, Point_t<float>(5, 5)));
    EXPECT_FALSE(settings.IsMatrixDirty()) << "the same record";
    settings.SetAnchorPointValue(AnchorPoint(ANCHOR_CUSTOM, Point_t<float>(5, 6)));
    EXPECT_TRUE(settings.IsMatrixDirty());

    ASSERT_TRUE(clean());
    // This call also unlinks the pivot, so the same call repeated below compares values and finds
    // no change.
    settings.SetPivotPoint(5, 6);
    EXPECT_TRUE(settings.IsMatrixDirty()) << "a linked pivot is always rewritten";
    ASSERT_TRUE(clean());
    settings.SetPivotPoint(5, 6);
    EXPECT_FALSE(settings.IsMatrixDirty());
    settings.SetPivotPointValue(AnchorPoint(ANCHOR_CUSTOM, Point_t<float>(5, 6)));
    EXPECT_FALSE(settings.IsMatrixDirty());
    // The offset is the same and only the kind differs, which is enough to count as a change.
    settings.SetPivotPointValue(AnchorPoint(ANCHOR_CENTER, Point_t<float>(5, 6)));
    EXPECT_TRUE(settings.IsMatrixDirty());
}

TEST(GraphicsSettings, ImageChangesMarkDirtyOnlyWhenTheOffsetMoves)
{
    GraphicsSettings settings;
    const auto first = MakeFrame(10, 10, 1, 1);
    settings.SetImage(first);
    settings.UpdateMatrices();
    // The size doubles but the offset stays (1, 1), and the matrix depends on the offset. The next
    // frame moves it by one pixel in y and raises the flag.
    settings.SetImage(MakeFrame(20, 20, 1, 1));
    EXPECT_FALSE(settings.IsMatrixDirty()) << "same drawing offset";
    settings.SetImage(MakeFrame(20, 20, 1, 2));
    EXPECT_TRUE(settings.IsMatrixDirty());
    settings.UpdateMatrices();
    settings.SetImage(nullptr);
    EXPECT_TRUE(settings.IsMatrixDirty()) << "no image counts as offset (0, 0)";
    EXPECT_EQ(settings.GetImageHeight(), 0);
}

TEST(GraphicsSettings, ColourSetters)
{
    GraphicsSettings settings;
    settings.SetColor(0x80FF8000);
    EXPECT_EQ(settings.GetColor().GetPacked(), 0x80FF8000u);
    // Color takes alpha first, so 0.1 is the alpha that must be ignored. Blue becomes 0xFF, red
    // and green become 0, and the 0x80 set before survives.
    settings.SetColorRGB(Color(0.1f, 0, 0, 1));
    EXPECT_FLOAT_EQ(settings.GetAlpha(), 128.0f / 255.0f) << "alpha stays";
    EXPECT_EQ(settings.GetColor().GetPacked(), 0x800000FFu);
    settings.SetAlpha(1.0f);
    EXPECT_EQ(settings.GetColor().GetPacked(), 0xFF0000FFu);
    settings.SetColorValue(Color(0, 1, 1, 1));
    EXPECT_EQ(settings.GetColor().GetPacked(), 0x00FFFFFFu);
    // The two flips are separate bits: clearing the vertical one must leave the horizontal one
    // set.
    settings.SetFlipVertical(true);
    settings.SetFlipHorizontal(true);
    settings.SetFlipVertical(false);
    EXPECT_EQ(settings.GetFlipFlags(), static_cast<uint32_t>(FLIP_HORIZONTAL));
}

TEST(GraphicsSettings, SharedShapeIsReplacedNotReshaped)
{
    GraphicsSettings first;
    first.SetShapeRect(RectF(0, 0, 10, 10));
    EXPECT_FALSE(first.IsShapeShared());
    // A plain pointer adds no reference, so the counts checked below are those of the settings
    // alone. It stays valid because the first object keeps this polygon to the end.
    PolygonF* own = first.GetShape();
    first.SetShapeRect(RectF(0, 0, 20, 20));
    EXPECT_EQ(first.GetShape(), own) << "an unshared shape is reshaped in place";

    GraphicsSettings second;
    second.CopySettings(first);
    EXPECT_EQ(second.GetShape(), own);
    EXPECT_TRUE(second.IsShapeShared());
    EXPECT_EQ(own->GetRefCount(), 2);
    // The second object borrowed the polygon, so it takes a new one and lets go of the old, whose
    // count falls from 2 to 1. Reshaping in place would have changed what the first one shows.
    second.SetShapeRect(RectF(0, 0, 5, 5));
    EXPECT_NE(second.GetShape(), own);
    EXPECT_EQ(own->GetRefCount(), 1);
    EXPECT_EQ(first.GetShape()->GetBounds(), RectF(0, 0, 20, 20));
    EXPECT_EQ(second.GetShape()->GetBounds(), RectF(0, 0, 5, 5));
}

// The source of a copy still has its flag cleared, yet must not reshape the
// polygon the copy now shows.
TEST(GraphicsSettings, SourceOfACopyLeavesTheCopysShapeAlone)
{
    GraphicsSettings first;
    first.SetShapeRect(RectF(0, 0, 10, 10));
    GraphicsSettings copy(first);
    // The polygon has two holders at this point, so the flag of the source cannot be the only
    // thing that decides whether reshaping in place is allowed.
    first.SetShapeRect(RectF(0, 0, 30, 30));
    EXPECT_EQ(copy.GetShape()->GetBounds(), RectF(0, 0, 10, 10));
    EXPECT_EQ(first.GetShape()->GetBounds(), RectF(0, 0, 30, 30));
    EXPECT_NE(first.GetShape(), copy.GetShape());
}

TEST(GraphicsSettings, CopySettingsTakesEverythingButTheMatrices)
{
    OwnedSettings source;
    source.SetImageAndSize(MakeFrame(40, 20, 1, 2));
    source.SetAnchorPointType(ANCHOR_CENTER);
    // Setting the pivot by hand unlinks it, so the copy has to carry a cleared link as well as the
    // offset.
    source.SetPivotPoint(3, 4);
    source.SetRotation(0.5f);
    source.SetScaleX(2);
    source.SetSkewY(0.1f);
    source.SetColor(0x40102030);
    source.SetFactorX(3);
    source.SetFlipVertical(true);
    source.SetBlendMode(BLEND_MODE_MULTIPLY);
    source.SetRenderFlags(0x8200);
    source.SetDrawMode(2);
    source.MoveTo(100, 100);
    // Leaves the source clean. If the copy took over its flag together with the other settings,
    // the dirty check below would fail.
    source.UpdateMatrices();

    OwnedSettings copy;
    // The position belongs to the owner and is not a setting, so it must outlast the copy.
    copy.MoveTo(7, 8);
    copy.CopySettings(source);
    EXPECT_TRUE(copy.IsMatrixDirty());
    EXPECT_EQ(copy.GetImage(), source.GetImage());
    EXPECT_EQ(copy.GetShape(), source.GetShape());
    EXPECT_EQ(copy.GetAnchor().offset, Point_t<float>(20, 10));
    EXPECT_EQ(copy.GetPivot().offset, Point_t<float>(3, 4));
    EXPECT_FALSE(copy.IsPivotLinkedToAnchor());
    EXPECT_EQ(copy.GetRotation(), 0.5f);
    EXPECT_EQ(copy.GetScaleX(), 2.0f);
    EXPECT_EQ(copy.GetSkewY(), 0.1f);
    EXPECT_EQ(copy.GetColor().GetPacked(), 0x40102030u);
    EXPECT_EQ(copy.GetFactorX(), 3.0f);
    EXPECT_EQ(copy.GetFlipFlags(), static_cast<uint32_t>(FLIP_VERTICAL));
    EXPECT_EQ(copy.GetBlendMode(), BLEND_MODE_MULTIPLY);
    EXPECT_EQ(copy.GetRenderFlags(), 0x8200u);
    EXPECT_EQ(copy.GetDrawMode(), 2);
    EXPECT_NE(copy.GetLocalMatrix().m02, source.GetLocalMatrix().m02) << "placed at its own owner's position";

    // Copying onto itself must not drop the shared polygon or image on the way.
    copy.CopySettings(copy);
    EXPECT_EQ(copy.GetColor().GetPacked(), 0x40102030u) << "copying onto itself changes nothing";
    EXPECT_EQ(copy.GetShape(), source.GetShape());
}

TEST(GraphicsSettings, CopyConstructionKeepsTheMatrices)
{
    OwnedSettings source;
    source.MoveTo(30, 40);
    source.SetRotation(1.0f);
    source.SetShapeRect(RectF(0, 0, 4, 4));
    const float m02 = source.GetLocalMatrix().m02;
    // Copies just the settings part of the object. The getters that report (30, 40) stay behind
    // with the derived class, so the next rebuild places the copy at the origin.
    GraphicsSettings copy(source);
    EXPECT_TRUE(copy.IsMatrixDirty());
    EXPECT_TRUE(copy.IsShapeShared());
    EXPECT_EQ(copy.GetShape(), source.GetShape());
    EXPECT_EQ(copy.GetRotation(), 1.0f);
    copy.UpdateMatrices();
    EXPECT_NE(copy.GetLocalMatrix().m02, m02) << "bare settings have their owner at the origin";
}

TEST(GraphicsSettings, ResetRestoresTheDefaults)
{
    GraphicsSettings settings;
    settings.SetImageAndSize(MakeFrame(10, 10));
    settings.SetAnchorPointType(ANCHOR_CENTER);
    settings.SetPivotPointType(ANCHOR_BOTTOM);
    settings.SetScale(3);
    settings.SetColor(0x12345678);
    settings.SetRenderFlags(0);
    // The last argument switches off rounding to pixels, the one value here that a reset must not
    // bring back to its default.
    AnchorPoint unrounded(ANCHOR_CUSTOM, Point_t<float>(1.5f, 1.5f), false);
    settings.SetAnchorPointValue(unrounded);
    settings.UpdateMatrices();

    EXPECT_TRUE(settings.ResetSettings());
    EXPECT_EQ(settings.GetImage(), nullptr);
    EXPECT_EQ(settings.GetShape(), nullptr);
    EXPECT_FALSE(settings.IsShapeShared());
    EXPECT_EQ(settings.GetScaleY(), 1.0f);
    EXPECT_EQ(settings.GetAnchor().kind, ANCHOR_TOPLEFT);
    EXPECT_EQ(settings.GetAnchor().offset, Point_t<float>(0, 0));
    EXPECT_FALSE(settings.GetAnchor().roundToPixels) << "the rounding flag keeps its value";
    EXPECT_TRUE(settings.IsPivotLinkedToAnchor());
    EXPECT_TRUE(settings.IsMatrixDirty());
    EXPECT_TRUE(settings.GetColor().IsOpaqueWhite());
    EXPECT_EQ(settings.GetRenderFlags(), 0x2400u);
}

TEST(GraphicsSettings, TransformedShape)
{
    OwnedSettings settings;
    PolygonF shape;
    // Without a shape the call returns false and the output polygon remains empty.
    EXPECT_FALSE(settings.GetTransformedShape(shape));
    EXPECT_EQ(shape.GetPointCount(), 0);

    settings.SetImageAndSize(MakeFrame(40, 20));
    settings.SetAnchorPointType(ANCHOR_CENTER);
    settings.MoveTo(100, 50);
    ASSERT_TRUE(settings.GetTransformedShape(shape));
    // The centre anchor (20, 10) lies on (100, 50), so the rectangle starts at (80, 40). The
    // result goes into the caller's polygon.
    EXPECT_EQ(shape.GetBounds(), RectF(80, 40, 40, 20));
    EXPECT_EQ(settings.GetShape()->GetBounds(), RectF(0, 0, 40, 20)) << "the own shape stays as it is";

    // A quarter turn about the centre swaps width and height, and (100, 50) stays inside. The
    // polygon filled before is used again, so its old points must be replaced.
    settings.SetRotation(3.14159265f / 2);
    ASSERT_TRUE(settings.GetTransformedShape(shape));
    EXPECT_NEAR(shape.GetBounds().width, 20.0f, 1e-3f);
    EXPECT_NEAR(shape.GetBounds().height, 40.0f, 1e-3f);
    EXPECT_TRUE(shape.Contains(100, 50));
}
