// Icons of food and drinks: the kitchens' products and dishes, and the cups,
// bowls and cakes that decorations hold. Each is drawn bold enough to read
// at 24 pixels, in a colour the picture's line may change.
#include "tools/sample_images/IconKit.h"
#include "tools/sample_images/Styles.h"

#include <cmath>

namespace SamplePictures {
namespace {

// The outline is made by painting a part twice, first larger in a darker shade, then smaller in
// the colour itself. Later calls cover earlier ones, so the order runs from back to front: saucer,
// handle, body, coffee, steam.
void Cup(Canvas& c, const Box& b, uint32_t color)
{
    Ellipse(c, b, 0.5, 0.86, 0.46, 0.1, Shade(color, -0.35));
    Ellipse(c, b, 0.5, 0.84, 0.42, 0.07, color);
    c.FillEllipse(b.X(0.8), b.Y(0.5), b.S(0.14), b.S(0.14), Shade(color, -0.35));
    c.FillEllipse(b.X(0.8), b.Y(0.5), b.S(0.07), b.S(0.07), 0);
    // The dark shape is 0.04 wider than the body at each side of the top and 0.03 at each side of
    // the foot. That margin is all that remains visible of it, as the rim.
    c.FillPolygon(Polygon(b, { { 0.14, 0.3 }, { 0.86, 0.3 }, { 0.76, 0.8 }, { 0.24, 0.8 } }), Shade(color, -0.35));
    c.FillPolygon(Polygon(b, { { 0.18, 0.32 }, { 0.82, 0.32 }, { 0.73, 0.77 }, { 0.27, 0.77 } }), color);
    // Comes after the body because it has to hide the straight top edge at 0.32. The drink keeps
    // its own brown whatever colour the cup is given.
    Ellipse(c, b, 0.5, 0.31, 0.36, 0.07, 0xFF6B3E1E);
    // Three wisps start at 0.38, 0.5 and 0.62 and lean 0.02 to the left as they rise. Their alpha
    // of 0x90 lets the background show through.
    for (int i = 0; i < 3; ++i)
        c.Line(b.X(0.38 + i * 0.12), b.Y(0.2), b.X(0.36 + i * 0.12), b.Y(0.05), b.S(0.04), 0x90A0A0A0);
}

void Mug(Canvas& c, const Box& b, uint32_t color)
{
    // The handle goes first so that the body, which ends at 0.74, covers its left part. Painted
    // later, it would lie across the mug's front.
    c.FillEllipse(b.X(0.78), b.Y(0.5), b.S(0.18), b.S(0.2), Shade(color, -0.3));
    c.FillEllipse(b.X(0.78), b.Y(0.5), b.S(0.09), b.S(0.11), 0);
    // The outer box spans 0.18 to 0.74 across and 0.18 to 0.9 down, the inner one 0.22 to 0.7 and
    // 0.22 to 0.86. The rim is therefore 0.04 of the box on every side.
    c.FillRoundRect(b.X(0.18), b.Y(0.18), b.w * 0.56, b.h * 0.72, b.S(0.08), Shade(color, -0.3));
    c.FillRoundRect(b.X(0.22), b.Y(0.22), b.w * 0.48, b.h * 0.64, b.S(0.06), color);
    Ellipse(c, b, 0.46, 0.22, 0.24, 0.05, 0xFF6B3E1E);
}

void Glass(Canvas& c, const Box& b, uint32_t color)
{
    // The wall is half transparent, so the background tints it. The drink is painted over it and
    // starts lower, at 0.3, which leaves an empty strip of glass above.
    c.FillPolygon(Polygon(b, { { 0.22, 0.08 }, { 0.78, 0.08 }, { 0.7, 0.92 }, { 0.3, 0.92 } }), 0x90C8E8F0);
    c.FillPolygon(Polygon(b, { { 0.26, 0.3 }, { 0.74, 0.3 }, { 0.68, 0.88 }, { 0.32, 0.88 } }), color);
    // The straw ends at 0.4, below the drink's surface at 0.3, and is painted over the drink so
    // that its lower part stays visible.
    c.Line(b.X(0.62), b.Y(0.02), b.X(0.55), b.Y(0.4), b.S(0.05), 0xFFD94C3D);
    c.FillRect(b.X(0.32), b.Y(0.34), b.w * 0.06, b.h * 0.46, 0x60FFFFFF);
}

void Bottle(Canvas& c, const Box& b, uint32_t color)
{
    // The corner radius is 2 canvas pixels, not a share of the box, so it does not grow with the
    // icon. The cap reaches down to 0.14 and the neck, painted next, overlaps it from 0.12.
    c.FillRoundRect(b.X(0.42), b.Y(0.04), b.w * 0.16, b.h * 0.1, 2, 0xFFD94C3D);
    c.FillPolygon(Polygon(b,
                      { { 0.42, 0.12 }, { 0.58, 0.12 }, { 0.58, 0.3 }, { 0.72, 0.42 }, { 0.72, 0.94 }, { 0.28, 0.94 },
                          { 0.28, 0.42 }, { 0.42, 0.3 } }),
        color);
    c.FillRect(b.X(0.3), b.Y(0.55), b.w * 0.4, b.h * 0.2, 0xFFF4E6C8);
    // The gleam runs from 0.42 to 0.87 and is painted after the label, so it crosses both the
    // bottle and its label.
    c.FillRect(b.X(0.33), b.Y(0.42), b.w * 0.06, b.h * 0.45, 0x50FFFFFF);
}

void Plate(Canvas& c, const Box& b, uint32_t color)
{
    // The dark ellipse reaches down to 0.9 and the lighter one only to 0.85, so the shade shows
    // mainly along the lower edge and gives the plate thickness.
    Ellipse(c, b, 0.5, 0.56, 0.48, 0.34, Shade(color, -0.3));
    Ellipse(c, b, 0.5, 0.53, 0.46, 0.32, color);
    Ellipse(c, b, 0.5, 0.55, 0.3, 0.2, Shade(color, -0.08));
}

void Bowl(Canvas& c, const Box& b, uint32_t color)
{
    c.FillPolygon(Polygon(b, { { 0.06, 0.42 }, { 0.94, 0.42 }, { 0.8, 0.78 }, { 0.2, 0.78 } }), color);
    // Its half width of 0.3 matches the foot of the sides above, which runs from 0.2 to 0.8, so
    // the flat bottom turns round without a step. Change the two together.
    Ellipse(c, b, 0.5, 0.78, 0.3, 0.1, color);
    // The mouth must follow the body, whose straight top edge it hides. Its half width of 0.44
    // equals that of the top edge, from 0.06 to 0.94.
    Ellipse(c, b, 0.5, 0.42, 0.44, 0.12, Shade(color, -0.3));
    Ellipse(c, b, 0.5, 0.42, 0.38, 0.08, 0xFFE0A040);
    Ellipse(c, b, 0.5, 0.88, 0.22, 0.05, Shade(color, -0.3));
}

void Cake(Canvas& c, const Box& b, uint32_t color)
{
    Ellipse(c, b, 0.5, 0.82, 0.44, 0.12, 0xFFF0F0F0);
    c.FillRect(b.X(0.12), b.Y(0.42), b.w * 0.76, b.h * 0.38, 0xFFC88A4A);
    // The same half width as the block above, 0.38, bends the cake's lower edge to follow the
    // plate.
    Ellipse(c, b, 0.5, 0.8, 0.38, 0.1, 0xFFC88A4A);
    c.FillRect(b.X(0.12), b.Y(0.56), b.w * 0.76, b.h * 0.08, color);
    Ellipse(c, b, 0.5, 0.42, 0.38, 0.1, color);
    // Five drips at 0.2, 0.35, 0.5, 0.65 and 0.8 hang from the icing. They reach 0.56, just where
    // the band of filling starts.
    for (int i = 0; i < 5; ++i)
        Ellipse(c, b, 0.2 + i * 0.15, 0.5, 0.05, 0.06, color);
    Ellipse(c, b, 0.5, 0.3, 0.07, 0.07, 0xFFD01830);
    c.Line(b.X(0.5), b.Y(0.26), b.X(0.58), b.Y(0.14), b.S(0.03), 0xFF3DA35D);
}

void Bread(Canvas& c, const Box& b, uint32_t color)
{
    // Both boxes start at 0.3, but the dark one goes down to 0.8 and the light one only to 0.74.
    // The crust thus shows below and at the sides, not along the top.
    c.FillRoundRect(b.X(0.08), b.Y(0.3), b.w * 0.84, b.h * 0.5, b.S(0.22), Shade(color, -0.3));
    c.FillRoundRect(b.X(0.1), b.Y(0.3), b.w * 0.8, b.h * 0.44, b.S(0.2), color);
    for (int i = 0; i < 3; ++i)
        c.Line(b.X(0.28 + i * 0.18), b.Y(0.38), b.X(0.36 + i * 0.18), b.Y(0.58), b.S(0.04), Shade(color, 0.4));
}

void Croissant(Canvas& c, const Box& b, uint32_t color)
{
    for (int i = 0; i < 5; ++i) {
        // The angles go from 27 to 153 degrees in steps of 31.5. For i = 2 the angle is 90
        // degrees, which puts the middle piece at (0.5, 0.37), the top of the arch.
        const double angle = kPi * (0.15 + i * 0.175);
        const double size = i == 2 ? 0.2 : i == 1 || i == 3 ? 0.16 : 0.12;
        // Each piece gets its rim right before its body, so the rim of the next piece cuts across
        // the one before and the segments stay apart. Painting all the rims first would melt the
        // bodies into one.
        c.FillEllipse(b.X(0.5 - 0.3 * std::cos(angle)), b.Y(0.75 - 0.38 * std::sin(angle)), b.S(size + 0.02),
            b.S(size + 0.02), Shade(color, -0.35));
        c.FillEllipse(
            b.X(0.5 - 0.3 * std::cos(angle)), b.Y(0.75 - 0.38 * std::sin(angle)), b.S(size), b.S(size), color);
    }
}

// The colour is ignored, as the white and the yolk are fixed. The parameter is there because the
// table's function pointer asks for it.
void Egg(Canvas& c, const Box& b, uint32_t)
{
    c.FillPolygon(Polygon(b,
                      { { 0.1, 0.5 }, { 0.25, 0.2 }, { 0.6, 0.12 }, { 0.9, 0.35 }, { 0.85, 0.75 }, { 0.5, 0.9 },
                          { 0.15, 0.78 } }),
        0xFFF8F8F0);
    c.FillEllipse(b.X(0.48), b.Y(0.5), b.S(0.18), b.S(0.18), 0xFFF0B020);
    c.FillEllipse(b.X(0.44), b.Y(0.45), b.S(0.05), b.S(0.05), 0x80FFFFFF);
}

void Pancakes(Canvas& c, const Box& b, uint32_t color)
{
    Ellipse(c, b, 0.5, 0.8, 0.46, 0.12, 0xFFF0F0F0);
    // Stacked from the bottom up, at 0.7, 0.6, 0.5 and 0.4, so that each pancake covers the back
    // of the one below. The dark ellipse sits 0.02 lower and leaves a browned edge underneath.
    for (int i = 0; i < 4; ++i) {
        Ellipse(c, b, 0.5, 0.72 - i * 0.1, 0.4, 0.1, Shade(color, -0.3));
        Ellipse(c, b, 0.5, 0.7 - i * 0.1, 0.4, 0.09, color);
    }
    c.FillRoundRect(b.X(0.4), b.Y(0.3), b.w * 0.2, b.h * 0.08, 2, 0xFFF8E070);
    // The syrup's alpha of 0xC0 lets the pancakes shine through, and it also runs over the lower
    // part of the butter.
    c.FillPolygon(
        Polygon(b, { { 0.3, 0.42 }, { 0.7, 0.42 }, { 0.76, 0.6 }, { 0.66, 0.5 }, { 0.34, 0.55 } }), 0xC0A0501A);
}

void Sandwich(Canvas& c, const Box& b, uint32_t color)
{
    c.FillPolygon(Polygon(b, { { 0.08, 0.7 }, { 0.5, 0.2 }, { 0.92, 0.7 } }), 0xFFE8C890);
    // The layers meet exactly at 0.7, 0.76 and 0.82. Moving one edge means moving its neighbour
    // too, or a gap opens. Only the filling between 0.76 and 0.82 takes the given colour.
    c.FillPolygon(Polygon(b, { { 0.08, 0.7 }, { 0.92, 0.7 }, { 0.92, 0.76 }, { 0.08, 0.76 } }), 0xFF5AB04A);
    c.FillPolygon(Polygon(b, { { 0.08, 0.76 }, { 0.92, 0.76 }, { 0.92, 0.82 }, { 0.08, 0.82 } }), color);
    c.FillPolygon(Polygon(b, { { 0.08, 0.82 }, { 0.92, 0.82 }, { 0.92, 0.9 }, { 0.08, 0.9 } }), 0xFFE8C890);
    c.Line(b.X(0.5), b.Y(0.2), b.X(0.08), b.Y(0.7), b.S(0.04), 0xFFB08040);
    c.Line(b.X(0.5), b.Y(0.2), b.X(0.92), b.Y(0.7), b.S(0.04), 0xFFB08040);
}

void IceCream(Canvas& c, const Box& b, uint32_t color)
{
    c.FillPolygon(Polygon(b, { { 0.3, 0.5 }, { 0.7, 0.5 }, { 0.5, 0.96 } }), 0xFFD8A050);
    // The lines start 0.1 apart at the top and end 0.04 apart near the tip, so they draw together
    // as the cone narrows.
    for (int i = 0; i < 3; ++i)
        c.Line(b.X(0.34 + i * 0.1), b.Y(0.52), b.X(0.48 + i * 0.04), b.Y(0.86), b.S(0.02), 0xFFB07830);
    // The lower scoop reaches 0.56 and so covers the cone's flat top at 0.5. It has to come after
    // the cone.
    c.FillEllipse(b.X(0.5), b.Y(0.36), b.S(0.22), b.S(0.2), color);
    c.FillEllipse(b.X(0.5), b.Y(0.18), b.S(0.14), b.S(0.13), Shade(color, 0.3));
    c.FillEllipse(b.X(0.56), b.Y(0.06), b.S(0.05), b.S(0.05), 0xFFD01830);
}

// A slice with its crust, no topping.
void PizzaSlice(Canvas& c, const Box& b, uint32_t color)
{
    // The tip points down. The crust below is painted second to hide the slice's straight upper
    // edge at 0.14.
    c.FillPolygon(Polygon(b, { { 0.5, 0.94 }, { 0.1, 0.14 }, { 0.9, 0.14 } }), color);
    c.FillRoundRect(b.X(0.06), b.Y(0.06), b.w * 0.88, b.h * 0.12, b.S(0.06), 0xFFC88A4A);
}

void Pizza(Canvas& c, const Box& b, uint32_t color)
{
    PizzaSlice(c, b, color);
    for (const Point& p : { Point { 0.4, 0.3 }, Point { 0.6, 0.42 }, Point { 0.48, 0.6 } })
        c.FillEllipse(b.X(p.x), b.Y(p.y), b.S(0.07), b.S(0.07), 0xFFC03020);
}

// A slice topped with strips of salmon (the given colour) and dill.
void SalmonPizza(Canvas& c, const Box& b, uint32_t color)
{
    // The base gets a fixed cheese yellow here, since the given colour belongs to the salmon.
    PizzaSlice(c, b, 0xFFF0D070);
    for (const Point& p : { Point { 0.36, 0.3 }, Point { 0.6, 0.32 }, Point { 0.48, 0.54 } }) {
        // The dark stroke is 0.04 wider than the coloured one and 0.01 longer at each end, which
        // leaves a rim round the strip.
        c.Line(b.X(p.x - 0.09), b.Y(p.y + 0.03), b.X(p.x + 0.09), b.Y(p.y - 0.03), b.S(0.13), Shade(color, -0.3));
        c.Line(b.X(p.x - 0.08), b.Y(p.y + 0.03), b.X(p.x + 0.08), b.Y(p.y - 0.03), b.S(0.09), color);
    }
    for (const Point& p : { Point { 0.26, 0.2 }, Point { 0.7, 0.22 }, Point { 0.42, 0.42 }, Point { 0.56, 0.68 } })
        c.FillEllipse(b.X(p.x), b.Y(p.y), b.S(0.035), b.S(0.035), 0xFF3D8A3D);
}

void Salad(Canvas& c, const Box& b, uint32_t color)
{
    // Leaves alternate between a lighter shade at height 0.4 and the full colour at 0.32. They
    // come before the bowl, whose front starts at 0.46 and hides their lower edges.
    for (int i = 0; i < 6; ++i)
        c.FillEllipse(
            b.X(0.22 + i * 0.11), b.Y(0.4 - (i % 2) * 0.08), b.S(0.13), b.S(0.11), i % 2 ? color : Shade(color, 0.25));
    c.FillEllipse(b.X(0.4), b.Y(0.34), b.S(0.06), b.S(0.06), 0xFFD94C3D);
    c.FillEllipse(b.X(0.64), b.Y(0.36), b.S(0.06), b.S(0.06), 0xFFD94C3D);
    c.FillPolygon(Polygon(b, { { 0.06, 0.46 }, { 0.94, 0.46 }, { 0.8, 0.82 }, { 0.2, 0.82 } }), 0xFFF8F8F8);
    Ellipse(c, b, 0.5, 0.82, 0.3, 0.1, 0xFFF8F8F8);
    Ellipse(c, b, 0.5, 0.92, 0.22, 0.05, 0xFFC8C8C8);
}

void Donut(Canvas& c, const Box& b, uint32_t color)
{
    // From 0 to 2 * kPi the arc closes into a ring. The middle is never painted, so the background
    // shows through the hole.
    c.FillArc(b.X(0.5), b.Y(0.5), b.S(0.14), b.S(0.44), 0, 2 * kPi, 0xFFD8A050);
    c.FillArc(b.X(0.5), b.Y(0.48), b.S(0.17), b.S(0.38), 0, 2 * kPi, color);
    for (int i = 0; i < 8; ++i) {
        // One sprinkle every 45 degrees. Sine for x and minus cosine for y give angles clockwise
        // from twelve o'clock, as FillArc counts them: i = 2 starts at (0.77, 0.48), the right
        // side. The end is turned by 0.3 radians so that the sprinkles slant.
        const double angle = kPi * i / 4;
        c.Line(b.X(0.5 + 0.27 * std::sin(angle)), b.Y(0.48 - 0.27 * std::cos(angle)),
            b.X(0.5 + 0.3 * std::sin(angle + 0.3)), b.Y(0.48 - 0.3 * std::cos(angle + 0.3)), b.S(0.03),
            i % 2 ? 0xFFF0F0F0 : 0xFF4FA8E0);
    }
}

void Muffin(Canvas& c, const Box& b, uint32_t color)
{
    c.FillPolygon(Polygon(b, { { 0.2, 0.5 }, { 0.8, 0.5 }, { 0.72, 0.94 }, { 0.28, 0.94 } }), 0xFFE07A2E);
    // The pleats stand 0.13 apart at the top and 0.11 at the bottom, following the taper of the
    // paper case.
    for (int i = 0; i < 4; ++i)
        c.Line(b.X(0.3 + i * 0.13), b.Y(0.54), b.X(0.33 + i * 0.11), b.Y(0.9), b.S(0.02), 0xFFB05A1E);
    c.FillEllipse(b.X(0.5), b.Y(0.44), b.S(0.36), b.S(0.26), color);
    for (const Point& p : { Point { 0.36, 0.4 }, Point { 0.56, 0.32 }, Point { 0.64, 0.5 }, Point { 0.44, 0.52 } })
        c.FillEllipse(b.X(p.x), b.Y(p.y), b.S(0.04), b.S(0.04), 0xFF3A2010);
}

void Teapot(Canvas& c, const Box& b, uint32_t color)
{
    // Spout and handle precede the belly, which then overlaps their inner ends and makes them look
    // attached.
    c.Line(b.X(0.72), b.Y(0.6), b.X(0.94), b.Y(0.34), b.S(0.08), Shade(color, -0.2));
    // Counted clockwise from twelve o'clock, kPi to 2 * kPi is the left half of the ring, so the
    // handle opens towards the pot.
    c.FillArc(b.X(0.22), b.Y(0.58), b.S(0.08), b.S(0.16), kPi, 2 * kPi, Shade(color, -0.2));
    c.FillEllipse(b.X(0.5), b.Y(0.6), b.S(0.32), b.S(0.3), color);
    c.FillEllipse(b.X(0.5), b.Y(0.3), b.S(0.16), b.S(0.05), Shade(color, -0.2));
    c.FillEllipse(b.X(0.5), b.Y(0.24), b.S(0.05), b.S(0.05), Shade(color, -0.3));
    c.FillEllipse(b.X(0.4), b.Y(0.5), b.S(0.07), b.S(0.1), 0x60FFFFFF);
}

// A wedge seen from the front and a little above, with its holes.
void Cheese(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t rind = Shade(color, -0.35);
    // One silhouette in the rind's colour lies under both faces. What the faces leave free becomes
    // the outline, including the strip between 0.5 and 0.54 that separates top from front.
    c.FillPolygon(Polygon(b, { { 0.04, 0.5 }, { 0.74, 0.14 }, { 0.96, 0.5 }, { 0.96, 0.88 }, { 0.04, 0.88 } }), rind);
    c.FillPolygon(Polygon(b, { { 0.12, 0.5 }, { 0.73, 0.2 }, { 0.9, 0.5 } }), Shade(color, 0.3));
    c.FillRect(b.X(0.08), b.Y(0.54), b.w * 0.84, b.h * 0.3, color);
    for (const Point& p : { Point { 0.26, 0.68 }, Point { 0.5, 0.62 }, Point { 0.72, 0.73 } })
        c.FillEllipse(b.X(p.x), b.Y(p.y), b.S(0.07), b.S(0.07), Shade(color, -0.25));
    // The hole on the top face is flatter than those in front, 0.035 against a half width of 0.06,
    // because that face is seen at a slant.
    Ellipse(c, b, 0.62, 0.4, 0.06, 0.035, Shade(color, -0.1));
}

// One berry: dark rim, body, a gleam and the little crown on top.
void Berry(Canvas& c, const Box& b, Point at, double radius, uint32_t color)
{
    // The centre is in unit coordinates and every radius goes through S, so the berry stays round
    // in a box that is not square. All parts are shares of the radius: at 0.16 the body is about
    // 0.134.
    c.FillEllipse(b.X(at.x), b.Y(at.y), b.S(radius), b.S(radius), Shade(color, -0.4));
    c.FillEllipse(b.X(at.x), b.Y(at.y), b.S(radius * 0.84), b.S(radius * 0.84), color);
    c.FillEllipse(
        b.X(at.x - radius * 0.4), b.Y(at.y - radius * 0.1), b.S(radius * 0.22), b.S(radius * 0.22), 0x90FFFFFF);
    c.FillEllipse(b.X(at.x), b.Y(at.y - radius * 0.45), b.S(radius * 0.3), b.S(radius * 0.2), Shade(color, -0.5));
}

// A little heap of loose berries with a leaf: on a plate, not on a stalk.
void Berries(Canvas& c, const Box& b, uint32_t color)
{
    c.FillPolygon(Polygon(b, { { 0.52, 0.4 }, { 0.66, 0.18 }, { 0.92, 0.22 }, { 0.74, 0.42 } }), 0xFF3DA35D);
    // The back row is listed first, so the three berries in front overlap it. The leaf is painted
    // before them all and ends up behind.
    for (const Point& p :
        { Point { 0.36, 0.46 }, Point { 0.62, 0.5 }, Point { 0.2, 0.72 }, Point { 0.48, 0.74 }, Point { 0.76, 0.74 } })
        Berry(c, b, p, 0.16, color);
}

// A blue bowl heaped with whipped cream of the given colour.
void Cream(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t edge = Shade(color, -0.3);
    // Each row holds the centre's height, the half width and the half height, from the widest
    // layer up to the narrowest. The order matters, as each layer covers part of the one below.
    const double rows[][3] = { { 0.5, 0.34, 0.12 }, { 0.38, 0.24, 0.1 }, { 0.26, 0.13, 0.08 } };
    for (const auto& row : rows) {
        // The rim is 0.02 larger and the body is lifted by 0.01, so the shade is 0.03 thick below
        // and 0.01 above.
        Ellipse(c, b, 0.5, row[0], row[1] + 0.02, row[2] + 0.02, edge);
        Ellipse(c, b, 0.5, row[0] - 0.01, row[1], row[2], color);
    }
    c.FillPolygon(Polygon(b, { { 0.43, 0.22 }, { 0.57, 0.22 }, { 0.53, 0.08 } }), color);
    const uint32_t bowl = 0xFF5A8AC0;
    // The bowl must follow the cream: the lowest layer reaches down to 0.64, and the bowl's front
    // hides everything from 0.54 on.
    c.FillPolygon(Polygon(b, { { 0.06, 0.54 }, { 0.94, 0.54 }, { 0.8, 0.86 }, { 0.2, 0.86 } }), bowl);
    Ellipse(c, b, 0.5, 0.55, 0.44, 0.05, Shade(bowl, 0.25));
    Ellipse(c, b, 0.5, 0.9, 0.2, 0.04, Shade(bowl, -0.3));
}

// The bowl of cream with berries of the given colour on top.
void BerriesCream(Canvas& c, const Box& b, uint32_t color)
{
    // The cream has a fixed colour because the given one goes to the berries.
    Cream(c, b, 0xFFFAF6EC);
    for (const Point& p : { Point { 0.36, 0.38 }, Point { 0.64, 0.36 }, Point { 0.5, 0.2 } })
        Berry(c, b, p, 0.11, color);
}

// A square waffle with its pockets.
void Waffle(Canvas& c, const Box& b, uint32_t color)
{
    c.FillRoundRect(b.X(0.08), b.Y(0.12), b.w * 0.84, b.h * 0.8, b.S(0.14), Shade(color, -0.35));
    c.FillRoundRect(b.X(0.11), b.Y(0.14), b.w * 0.78, b.h * 0.74, b.S(0.12), color);
    // Pockets start at 0.18, 0.41 and 0.64 and are 0.16 wide, which leaves bars of 0.07 between
    // the columns.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            c.FillRect(b.X(0.18 + column * 0.23), b.Y(0.21 + row * 0.23), b.w * 0.16, b.h * 0.15, Shade(color, -0.25));
    }
}

// The waffle with a dollop of cream and a berry.
void WaffleCream(Canvas& c, const Box& b, uint32_t color)
{
    Waffle(c, b, color);
    const uint32_t cream = 0xFFFAF6EC;
    // Each dollop is finished, rim and body, before the smaller one above it, so the upper rim
    // marks the step between them.
    Ellipse(c, b, 0.5, 0.56, 0.3, 0.16, Shade(cream, -0.3));
    Ellipse(c, b, 0.5, 0.55, 0.28, 0.14, cream);
    Ellipse(c, b, 0.5, 0.42, 0.18, 0.11, Shade(cream, -0.3));
    Ellipse(c, b, 0.5, 0.41, 0.16, 0.1, cream);
    Berry(c, b, { 0.5, 0.3 }, 0.1, 0xFFD0303A);
}

// A strip of bacon waving across the box, `top` its height.
void BaconStrip(Canvas& c, const Box& b, double top, uint32_t color)
{
    const double widths[] = { 0.2, 0.15, 0.045 };
    const uint32_t colors[] = { Shade(color, -0.35), color, 0xFFF6DCCB };
    // The pass is the outer loop so that the whole dark rim lies down before the body. With the
    // loops swapped, the rim of each piece would cut across the end of the piece before it.
    for (int pass = 0; pass < 3; ++pass) {
        for (int k = 0; k < 5; ++k) {
            const double wave = pass == 2 ? 0.02 : 0.0;
            // Even pieces rise and odd ones fall, each starting where the last ended: k = 0 goes
            // from top + 0.06 to top - 0.06 and k = 1 returns. Five steps of 0.16 run from 0.1 to
            // 0.9.
            c.Line(b.X(0.1 + k * 0.16), b.Y(top + (k % 2 ? -0.06 : 0.06) + wave), b.X(0.26 + k * 0.16),
                b.Y(top + (k % 2 ? 0.06 : -0.06) + wave), b.S(widths[pass]), colors[pass]);
        }
    }
}

void Bacon(Canvas& c, const Box& b, uint32_t color)
{
    // In a square box a strip takes up 0.16 above and below its height, the wave plus half the
    // rim. These two end at 0.48 and begin at 0.52, so they do not touch.
    BaconStrip(c, b, 0.32, color);
    BaconStrip(c, b, 0.68, color);
}

// Bacon and a fried egg on a plate.
void BaconEgg(Canvas& c, const Box& b, uint32_t color)
{
    Plate(c, b, 0xFFF8F8F8);
    // A smaller Box makes a whole icon fit into part of this one, since the shape's unit
    // coordinates then span that part. The 0 is a colour that Egg does not read.
    Egg(c, { b.X(0.1), b.Y(0.3), b.w * 0.48, b.h * 0.5 }, 0);
    const Box strips { b.X(0.5), b.Y(0.3), b.w * 0.44, b.h * 0.5 };
    // Heights count within the smaller box, so 0.3 and 0.7 land at 0.45 and 0.65 of the full one.
    BaconStrip(c, strips, 0.3, color);
    BaconStrip(c, strips, 0.7, color);
}

// A plain bagel: a glossy ring with seeds, no icing.
void Bagel(Canvas& c, const Box& b, uint32_t color)
{
    c.FillArc(b.X(0.5), b.Y(0.52), b.S(0.12), b.S(0.45), 0, 2 * kPi, Shade(color, -0.4));
    c.FillArc(b.X(0.5), b.Y(0.5), b.S(0.14), b.S(0.42), 0, 2 * kPi, color);
    // The gleam lies inside the ring from 261 to 342 degrees clockwise from the top, which is the
    // upper left.
    c.FillArc(b.X(0.5), b.Y(0.5), b.S(0.24), b.S(0.33), 1.45 * kPi, 1.9 * kPi, Shade(color, 0.3));
    // Seven seeds, 52.2 degrees apart from 18 degrees on, go almost evenly round. Their distance
    // of 0.28 is midway between the ring's radii of 0.14 and 0.42.
    for (int i = 0; i < 7; ++i) {
        const double angle = kPi * (0.1 + i * 0.29);
        c.FillEllipse(
            b.X(0.5 + 0.28 * std::sin(angle)), b.Y(0.5 - 0.28 * std::cos(angle)), b.S(0.035), b.S(0.025), 0xFFFAF0D8);
    }
}

// A salmon fillet: an orange slab with the pale lines of its fat.
void Salmon(Canvas& c, const Box& b, uint32_t color)
{
    c.FillPolygon(Polygon(b,
                      { { 0.04, 0.56 }, { 0.2, 0.3 }, { 0.6, 0.22 }, { 0.95, 0.34 }, { 0.9, 0.62 }, { 0.6, 0.78 },
                          { 0.2, 0.76 } }),
        Shade(color, -0.35));
    // The same seven corners pulled inwards, so the dark shape shows as a rim. A corner moved in
    // one list needs its partner moved in the other.
    c.FillPolygon(Polygon(b,
                      { { 0.1, 0.56 }, { 0.23, 0.34 }, { 0.6, 0.27 }, { 0.89, 0.37 }, { 0.85, 0.6 }, { 0.6, 0.73 },
                          { 0.22, 0.71 } }),
        color);
    for (int i = 0; i < 4; ++i)
        c.Line(b.X(0.32 + i * 0.15), b.Y(0.34), b.X(0.24 + i * 0.15), b.Y(0.66), b.S(0.04), Shade(color, 0.55));
}

// A bagel cut in two, seen from the side, with lettuce and salmon between.
void BagelSandwich(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t crust = Shade(color, -0.4);
    // The halves leave a gap between 0.52 and 0.62. The lettuce and then the salmon are painted
    // over it and overlap both cut edges.
    c.FillRoundRect(b.X(0.08), b.Y(0.62), b.w * 0.84, b.h * 0.26, b.S(0.12), crust);
    c.FillRoundRect(b.X(0.11), b.Y(0.62), b.w * 0.78, b.h * 0.22, b.S(0.1), color);
    c.FillRoundRect(b.X(0.08), b.Y(0.16), b.w * 0.84, b.h * 0.36, b.S(0.18), crust);
    c.FillRoundRect(b.X(0.11), b.Y(0.19), b.w * 0.78, b.h * 0.31, b.S(0.16), color);
    for (const Point& p : { Point { 0.3, 0.28 }, Point { 0.5, 0.24 }, Point { 0.7, 0.28 }, Point { 0.4, 0.38 } })
        c.FillEllipse(b.X(p.x), b.Y(p.y), b.S(0.035), b.S(0.025), 0xFFFAF0D8);
    // Each piece starts again at 0.6 and ends at 0.64 or 0.56 in turn, which gives the lettuce a
    // ragged edge.
    for (int k = 0; k < 5; ++k)
        c.Line(b.X(0.08 + k * 0.17), b.Y(0.6), b.X(0.25 + k * 0.17), b.Y(k % 2 ? 0.56 : 0.64), b.S(0.08), 0xFF5AB04A);
    const uint32_t salmon = 0xFFF4845C;
    c.FillRoundRect(b.X(0.05), b.Y(0.47), b.w * 0.9, b.h * 0.12, b.S(0.06), Shade(salmon, -0.3));
    c.FillRoundRect(b.X(0.07), b.Y(0.48), b.w * 0.86, b.h * 0.09, b.S(0.05), salmon);
    for (int i = 0; i < 4; ++i)
        c.Line(b.X(0.2 + i * 0.2), b.Y(0.49), b.X(0.16 + i * 0.2), b.Y(0.56), b.S(0.03), Shade(salmon, 0.55));
}

// A bowl of soup (the bowl in the given colour) with a roll beside it.
void SoupRoll(Canvas& c, const Box& b, uint32_t color)
{
    Bowl(c, { b.x, b.Y(0.04), b.w * 0.8, b.h * 0.8 }, color);
    // The roll comes second because its box starts at 0.44 and overlaps the bowl's, which ends at
    // 0.8. It lies in front.
    Bread(c, { b.X(0.44), b.Y(0.42), b.w * 0.56, b.h * 0.56 }, 0xFFD9A35D);
}

// A hamburger: a bun with seeds over lettuce, cheese and the patty.
void Burger(Canvas& c, const Box& b, uint32_t color)
{
    const uint32_t crust = Shade(color, -0.4);
    c.FillRoundRect(b.X(0.1), b.Y(0.7), b.w * 0.8, b.h * 0.18, b.S(0.08), crust);
    c.FillRoundRect(b.X(0.12), b.Y(0.7), b.w * 0.76, b.h * 0.15, b.S(0.07), color);
    c.FillRoundRect(b.X(0.07), b.Y(0.56), b.w * 0.86, b.h * 0.16, b.S(0.08), 0xFF5A2E16);
    // The cheese is a flat band from 0.52 to 0.6 with one corner hanging down to 0.68 at x = 0.57,
    // over the patty painted before it.
    c.FillPolygon(
        Polygon(b,
            { { 0.1, 0.52 }, { 0.9, 0.52 }, { 0.9, 0.6 }, { 0.64, 0.6 }, { 0.57, 0.68 }, { 0.5, 0.6 }, { 0.1, 0.6 } }),
        0xFFF2C94B);
    for (int k = 0; k < 5; ++k)
        c.Line(b.X(0.08 + k * 0.17), b.Y(0.52), b.X(0.25 + k * 0.17), b.Y(k % 2 ? 0.48 : 0.55), b.S(0.07), 0xFF5AB04A);
    // The top bun goes on after the lettuce and hides its upper part down to 0.52, leaving only
    // the ragged lower edge in view.
    c.FillRoundRect(b.X(0.08), b.Y(0.14), b.w * 0.84, b.h * 0.38, b.S(0.2), crust);
    c.FillRoundRect(b.X(0.11), b.Y(0.17), b.w * 0.78, b.h * 0.32, b.S(0.18), color);
    for (const Point& p :
        { Point { 0.3, 0.28 }, Point { 0.5, 0.22 }, Point { 0.7, 0.28 }, Point { 0.42, 0.36 }, Point { 0.6, 0.38 } })
        c.FillEllipse(b.X(p.x), b.Y(p.y), b.S(0.035), b.S(0.025), 0xFFFAF0D8);
}

// Each row pairs a name with its own colour and its drawing function. Berry and BaconStrip take
// other arguments, so they do not fit the pointer and serve only as helpers. PizzaSlice would fit
// but has no row.
const Shape kFoodShapes[] = {
    { "cup", 0xFFF8F8F8, Cup },
    { "mug", 0xFFE07A2E, Mug },
    { "glass", 0xFFF0A030, Glass },
    { "bottle", 0xFF3DA35D, Bottle },
    { "plate", 0xFFF8F8F8, Plate },
    { "bowl", 0xFFF8F8F8, Bowl },
    { "cake", 0xFFF4A0C0, Cake },
    { "bread", 0xFFD8A050, Bread },
    { "croissant", 0xFFE0A848, Croissant },
    { "egg", 0xFFF8F8F0, Egg },
    { "pancakes", 0xFFE0B060, Pancakes },
    { "sandwich", 0xFFE86040, Sandwich },
    { "icecream", 0xFFF4A0C0, IceCream },
    { "pizza", 0xFFF0C040, Pizza },
    { "salad", 0xFF5AB04A, Salad },
    { "donut", 0xFFE58AB4, Donut },
    { "muffin", 0xFF8A5A32, Muffin },
    { "teapot", 0xFF4FA8E0, Teapot },
    { "cheese", 0xFFF2C94B, Cheese },
    { "berries", 0xFF8E44AD, Berries },
    { "cream", 0xFFFAF6EC, Cream },
    { "berriescream", 0xFF8E44AD, BerriesCream },
    { "waffle", 0xFFE0B060, Waffle },
    { "wafflecream", 0xFFE0B060, WaffleCream },
    { "bacon", 0xFFC0503D, Bacon },
    { "baconegg", 0xFFC0503D, BaconEgg },
    { "bagel", 0xFFC8904A, Bagel },
    { "salmon", 0xFFF4845C, Salmon },
    { "bagelsandwich", 0xFFC8904A, BagelSandwich },
    { "salmonpizza", 0xFFF4845C, SalmonPizza },
    { "souproll", 0xFFD08A4A, SoupRoll },
    { "burger", 0xFFD9A35D, Burger },
};

} // namespace

// This search and the list of choices below read the same table, so a new row reaches both.
const Shape* FindFoodShape(const std::string& name)
{
    return RowNamed(kFoodShapes, name);
}

std::string FoodShapeChoices()
{
    return ChoicesOf(kFoodShapes);
}

} // namespace SamplePictures
