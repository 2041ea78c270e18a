// People: a simple figure in a colour scheme, a pose per frame of each
// animation (walkers swing legs and arms, eaters lift a fork), seen from
// the front (DOWN), the back (UP) or the side (RIGHT, and LEFT mirrored).
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <cmath>

namespace SamplePictures {
namespace {

// Colours hold their opacity in the top byte, so an opaque one starts with 0xFF.
const uint32_t kInk = 0xFF302020;

// An apron of 0 has no opacity, which DrawBody takes as no apron. The female flag picks the longer
// hair and the flared shirt.
struct Scheme {
    const char* name;
    uint32_t skin, hair, shirt, trousers, shoes, apron;
    bool female;
};

// The names are matched against the scheme option and also supply its choices through SchemeNames.
// DrawPerson keeps the first row when no name matches, so its place matters.
const Scheme kSchemes[] = {
    { "norla", 0xFFF2C6A0, 0xFFC0502A, 0xFF3D6FD9, 0xFF2A3A6A, 0xFF5A3A1A, 0xFFF8F8F8, true },
    { "cleaner", 0xFFD8A070, 0xFF3A2A1A, 0xFF8AA0B4, 0xFF3A4450, 0xFF303030, 0xFF2E6E7E, false },
    { "courier", 0xFFD8A070, 0xFF3A2A1A, 0xFF3DA35D, 0xFF2A5A3A, 0xFF303030, 0, false },
    { "chef", 0xFFF0C098, 0xFF503018, 0xFFF8F8F8, 0xFF404040, 0xFF202020, 0, false },
    { "entertainer", 0xFFF2C6A0, 0xFFE0B02E, 0xFF9A4FD1, 0xFF303060, 0xFF202020, 0, false },
    { "red", 0xFFF2C6A0, 0xFF6A3A1A, 0xFFD94C3D, 0xFF3A3A4A, 0xFF303030, 0, false },
    { "green", 0xFFC89070, 0xFF202020, 0xFF5AB04A, 0xFF6A5030, 0xFF402818, 0, true },
    { "blue", 0xFFF0D0B0, 0xFFE8C860, 0xFF4A90D8, 0xFF303850, 0xFF303030, 0, false },
    { "yellow", 0xFF8A5A3A, 0xFF1A1010, 0xFFE8C030, 0xFF4A4A6A, 0xFF202020, 0, true },
    { "purple", 0xFFF2C6A0, 0xFF8A8A8A, 0xFF8A4FC0, 0xFF3A3A3A, 0xFF402818, 0, false },
    { "orange", 0xFFE8B890, 0xFFB03020, 0xFFE07A2E, 0xFF2A4A6A, 0xFF303030, 0, true },
    { "teal", 0xFFA87050, 0xFF2A1A10, 0xFF2EA4A4, 0xFF5A4A3A, 0xFF202020, 0, false },
    { "pink", 0xFFF2C6A0, 0xFF5A3018, 0xFFE58AB4, 0xFF6A6A8A, 0xFFA03050, 0, true },
};

const char* SchemeNames()
{
    // Static, so the pointer returned stays valid until the program ends and the option table may
    // keep it.
    static const std::string names = ChoicesOf(kSchemes);
    return names.c_str();
}

// A figure drawn in two pictures, such as the pianist whose head bobs on
// its own, has its body without the head and its head alone.
enum class FigurePart { Whole, Body, Head };

// Where the limbs are in one frame, in figure units (1 = the figure's
// height; x to the right of the centre, y up from the feet is negative).
struct Pose {
    // Moves the hips, shoulders and head but not the hands, whose places are measured from the
    // feet, so the arms stretch or shorten as the body sinks.
    double drop = 0; // the whole body lower (breathing, sitting)
    bool seated = false;
    bool legsOnly = false;
    FigurePart part = FigurePart::Whole;
    // Radians from the side, a share of the figure's height from the front and back.
    double legSwing[2] = { 0, 0 }; // side view: leg angles; front view: foot lifts
    Point hands[2] = { { -0.17, -0.4 }, { 0.17, -0.4 } }; // [0] left/back, [1] right/front
    std::string held; // "plate", "cup", "fork", "cloth", "book", "tray", "broom"
    int heldHand = 1;
    // 1 is happy, -1 angry and 0 neutral; Face looks at the sign.
    int mood = 0;
};

// Compares whole items, where Contains accepts a part. A pose named EAT_HAPPY thus moves as an
// eater, yet sits down only if the seated list has EAT_HAPPY itself.
bool IsIn(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Builds the pose in layers, each free to overwrite the one before: arms hanging, then the
// movement for the name, then the load of the carry option, and last the sunken body of a seated
// figure. Nothing is drawn here; Legs, DrawBody, DrawHead and Held read the result.
Pose MakePose(const PictureEntry& entry, const std::string& name, bool side, int frame, int frames)
{
    Pose pose;
    // One full turn over the strip, so the frame after the last would equal frame 0 and the strip
    // loops without a jump. Of 8 frames, frame 2 is a quarter turn in, with wave 1 and rise 0.5. A
    // count of 0 is treated as 1 to avoid dividing by 0.
    const double phase = 2 * kPi * frame / std::max(1, frames);
    const double wave = std::sin(phase);
    const double rise = (1 - std::cos(phase)) / 2;
    const std::string mood = entry.Text("mood");
    // Happy is tested first, so mood=happy wins even over a name containing ANGRY.
    pose.mood = mood == "happy" || Contains(name, "HAPPY") ? 1 : mood == "angry" || Contains(name, "ANGRY") ? -1 : 0;
    pose.seated = IsIn(entry.List("seated"), name);
    // The legs sheet is seated whatever the seated list says. Returning early skips the drop at
    // the end, so its hips stay at -0.4, whereas other seated figures have theirs at -0.3.
    if (name == "LEGS") {
        pose.legsOnly = true;
        pose.seated = true;
        return pose;
    }
    const double arm = side ? 0.0 : 0.17;
    pose.hands[0] = { -arm, -0.4 };
    pose.hands[1] = { arm, -0.4 };
    // The first word found decides, so the order of the tests matters: SIT_READ contains both SIT
    // and READ and is posed as a reader, because READ is tested earlier.
    if (Contains(name, "WALK")) {
        // From the side the legs swing against each other by up to 0.45 radians, about 26 degrees.
        // From the front the clipped sine lifts one foot in the first half of the cycle and the
        // other in the second, so they are not up together.
        pose.legSwing[0] = side ? 0.45 * wave : 0.1 * std::max(0.0, wave);
        pose.legSwing[1] = side ? -0.45 * wave : 0.1 * std::max(0.0, -wave);
        pose.drop = 0.012 * std::fabs(std::cos(phase));
        if (side) {
            // Each hand takes the opposite sign of the leg with the same index, so arm and leg
            // swing against each other.
            pose.hands[0] = { -0.14 * wave, -0.42 };
            pose.hands[1] = { 0.14 * wave, -0.42 };
        } else {
            pose.hands[0].y = -0.4 - 0.05 * std::max(0.0, -wave);
            pose.hands[1].y = -0.4 - 0.05 * std::max(0.0, wave);
        }
    } else if (Contains(name, "WORK")) {
        pose.hands[0] = { side ? 0.2 : -0.12, -0.5 - 0.06 * std::max(0.0, wave) };
        pose.hands[1] = { side ? 0.24 : 0.12, -0.5 - 0.06 * std::max(0.0, -wave) };
        pose.held = "knife";
    } else if (Contains(name, "CLEAN")) {
        pose.hands[1] = { (side ? 0.24 : 0.1) + 0.07 * std::cos(phase), -0.46 + 0.05 * wave };
        pose.held = "cloth";
    } else if (Contains(name, "EAT")) {
        // At rise 1 the front view's hand has come from (0.14, -0.5) to (0.02, -0.76), in front of
        // the face, whose centre is at -0.74 when seated.
        pose.hands[1] = { (side ? 0.22 : 0.14) - 0.12 * rise, -0.5 - 0.26 * rise };
        pose.hands[0] = { side ? 0.16 : -0.14, -0.5 };
        pose.held = "fork";
    } else if (Contains(name, "DRINK")) {
        pose.hands[1] = { (side ? 0.22 : 0.14) - 0.1 * rise, -0.5 - 0.24 * rise };
        pose.held = "cup";
    } else if (Contains(name, "READ")) {
        pose.hands[0] = { side ? 0.18 : -0.1, -0.56 - 0.01 * wave };
        pose.hands[1] = { side ? 0.22 : 0.1, -0.56 - 0.01 * wave };
        pose.held = "book";
    } else if (Contains(name, "ORDER")) {
        pose.hands[1] = { (side ? 0.14 : 0.22) + 0.04 * wave, -0.98 };
    } else if (Contains(name, "PLAY")) {
        // At a keyboard, the elbows close to the sides.
        pose.hands[0] = { side ? 0.2 : -0.12, -0.5 };
        pose.hands[1] = { side ? 0.24 : 0.12, -0.5 };
    } else if (Contains(name, "SIT")) {
        pose.hands[0] = { side ? 0.14 : -0.16, -0.46 };
        pose.hands[1] = { side ? 0.18 : 0.16, -0.46 };
    } else if (Contains(name, "LAND")) {
        // Just come down: knees bent and arms thrown up for balance at
        // first, upright with the arms lowered by the last frame.
        const double settled = frames > 1 ? double(frame) / (frames - 1) : 1.0;
        pose.drop = 0.06 * (1 - settled);
        // Over four frames settled is 0, 1/3, 2/3 and 1, bringing the hands from -0.98 down to
        // -0.48. A single frame counts as settled, which also avoids dividing by 0.
        const double armY = -0.98 + 0.5 * settled;
        pose.hands[0] = { side ? -0.12 : -0.28 + 0.1 * settled, armY };
        pose.hands[1] = { side ? 0.12 : 0.28 - 0.1 * settled, armY };
    } else if (Contains(name, "WAVE")) {
        // A hand raised beside the head, swinging to and fro.
        pose.hands[1] = { (side ? 0.12 : 0.24) + 0.05 * wave, -0.96 };
    } else if (Contains(name, "IDLE")) {
        pose.drop = frame % 2 == 1 ? 0.01 : 0;
    } else {
        // An animation the figure has no pose for waves a hand.
        pose.hands[1] = { side ? 0.2 : 0.24, -0.6 - 0.08 * wave };
    }
    // Comes after the movement because a load replaces what the pose holds: carry=tray takes the
    // fork from an eater and places both hands for the tray. A broom leaves the other hand as the
    // pose set it and gives way to CLEAN alone, while other loads also give way to WORK.
    const std::string carry = entry.Text("carry");
    if (carry == "broom") {
        // Upright at the side, the other arm free; put down to clean.
        if (!Contains(name, "CLEAN")) {
            pose.held = carry;
            pose.hands[1] = { side ? 0.2 : 0.21, -0.46 };
        }
    } else if (carry != "none" && !Contains(name, "WORK") && !Contains(name, "CLEAN")) {
        pose.held = carry;
        pose.hands[0] = { side ? 0.16 : -0.14, -0.5 };
        pose.hands[1] = { side ? 0.2 : 0.14, -0.5 };
    }
    // Overwrites any drop set above, so the hips of a seated figure stay at -0.3 in each frame and
    // the cut DrawPerson makes there does not shift.
    if (pose.seated)
        pose.drop = 0.1;
    return pose;
}

// Turns figure units into pixels. With footY 95 and unit 96, a height of -0.5 lands on pixel row
// 47. footY may lie below the canvas, as it does for seated figures. The canvas is borrowed and
// has to outlive the figure, and DrawPerson fills the fields by position, so their order counts.
struct Figure {
    Canvas& canvas;
    double centreX;
    double footY;
    double unit;
    uint32_t skin, hair, shirt, trousers, shoes, apron;
    bool female;

    double X(double u) const { return centreX + u * unit; }
    double Y(double v) const { return footY + v * unit; }
    void Limb(Point a, Point b, double width, uint32_t color) const
    {
        canvas.Line(X(a.x), Y(a.y), X(b.x), Y(b.y), width * unit, color);
    }
    void Disc(Point c, double radius, uint32_t color) const
    {
        canvas.FillEllipse(X(c.x), Y(c.y), radius * unit, radius * unit, color);
    }
    void Oval(Point c, double rx, double ry, uint32_t color) const
    {
        canvas.FillEllipse(X(c.x), Y(c.y), rx * unit, ry * unit, color);
    }
    void Rect(double x, double y, double w, double h, double radius, uint32_t color) const
    {
        canvas.FillRoundRect(X(x), Y(y), w * unit, h * unit, radius * unit, color);
    }
};

// Draws nothing when the held name is empty or unknown. The moment of the call settles what covers
// the load: before the arms in the back view, after everything else in the others.
void Held(const Figure& f, const Pose& pose, bool side)
{
    const Point hand = pose.hands[pose.heldHand];
    const double size = 0.2;
    if (pose.held == "plate" || pose.held == "tray") {
        const Point centre { side ? hand.x + 0.04 : 0.0, hand.y - 0.02 };
        if (pose.held == "tray") {
            f.Rect(centre.x - 0.2, centre.y - 0.03, 0.4, 0.05, 0.01, 0xFF8A8A9A);
        } else {
            f.Oval(centre, 0.17, 0.05, 0xFFC8C8C8);
            f.Oval({ centre.x, centre.y - 0.01 }, 0.15, 0.04, 0xFFF8F8F8);
            f.Oval({ centre.x, centre.y - 0.03 }, 0.08, 0.03, 0xFFE0A040);
        }
        return;
    }
    if (pose.held == "broom") {
        // The stick starts 0.42 above the hand but ends at a fixed -0.12, so the brush stays just
        // above the ground whatever the hand's height.
        const double stick = hand.x + 0.02;
        f.Limb({ stick, hand.y - 0.42 }, { stick, -0.12 }, 0.03, 0xFF9A6A3A);
        f.Rect(stick - 0.07, -0.14, 0.14, 0.13, 0.02, 0xFFD8B050);
        f.Rect(stick - 0.07, -0.14, 0.14, 0.03, 0.01, 0xFFB03A30);
        return;
    }
    // The icon's box reaches from 0.17 above the hand to 0.03 below it, so the hand lies near its
    // foot.
    const double x = f.X(hand.x - size / 2);
    const double y = f.Y(hand.y - size * 0.85);
    if (pose.held == "cup" || pose.held == "fork")
        DrawIcon(f.canvas, pose.held, x, y, size * f.unit, size * f.unit, 0);
    else if (pose.held == "knife")
        f.Limb({ hand.x, hand.y }, { hand.x + 0.06, hand.y - 0.1 }, 0.025, 0xFFB0B0B8);
    else if (pose.held == "cloth")
        f.Rect(hand.x - 0.05, hand.y - 0.03, 0.1, 0.07, 0.02, 0xFF4FA8E0);
    else if (pose.held == "book")
        f.Rect(side ? hand.x - 0.02 : -0.14, hand.y - 0.14, side ? 0.06 : 0.28, 0.18, 0.01, 0xFFB03A48);
}

// Takes the head's centre and radius in figure units. The side view looks to the right, with one
// eye and a nose; DrawPerson mirrors the picture for LEFT.
void Face(const Figure& f, double headX, double headY, double radius, int mood, bool side)
{
    const double eyeY = headY + 0.005;
    if (side) {
        f.Disc({ headX + radius * 0.55, eyeY }, 0.014, kInk);
        f.Disc({ headX + radius * 0.98, headY + radius * 0.2 }, 0.025, Shade(f.skin, -0.1));
    } else {
        f.Disc({ headX - radius * 0.38, eyeY }, 0.015, kInk);
        f.Disc({ headX + radius * 0.38, eyeY }, 0.015, kInk);
    }
    const double mouthX = side ? headX + radius * 0.55 : headX;
    const double mouthY = headY + radius * 0.5;
    const double half = side ? 0.025 : 0.04;
    if (mood > 0) {
        f.canvas.FillArc(f.X(mouthX), f.Y(mouthY - 0.03), 0.022 * f.unit, 0.038 * f.unit, kPi * 0.6, kPi * 1.4, kInk);
    } else if (mood < 0) {
        // The two strokes meet at a point higher than their outer ends, which turns the mouth
        // down.
        f.Limb({ mouthX - half, mouthY + 0.01 }, { mouthX, mouthY - 0.008 }, 0.014, kInk);
        f.Limb({ mouthX, mouthY - 0.008 }, { mouthX + half, mouthY + 0.01 }, 0.014, kInk);
        f.Limb({ headX - radius * 0.6, headY - radius * 0.3 }, { headX - radius * 0.15, headY - radius * 0.15 }, 0.014,
            kInk);
        if (!side)
            f.Limb({ headX + radius * 0.6, headY - radius * 0.3 }, { headX + radius * 0.15, headY - radius * 0.15 },
                0.014, kInk);
        f.Disc({ headX + radius * 1.2, headY - radius * 1.2 }, 0.03, 0xA0E0E0E0);
        f.Disc({ headX + radius * 1.5, headY - radius * 1.5 }, 0.02, 0xA0E0E0E0);
    } else {
        f.Limb({ mouthX - half * 0.7, mouthY }, { mouthX + half * 0.7, mouthY }, 0.012, kInk);
    }
}

// The legs from the hips down: standing legs swing, seated ones bend.
void Legs(const Figure& f, const Pose& pose, bool side, double hipY)
{
    const uint32_t back = Shade(f.trousers, -0.25);
    if (pose.seated) {
        if (side) {
            // Leg 0 is drawn first and darker, so the near leg covers it, and the shift of 0.02
            // each way keeps a strip of it in sight.
            for (int leg = 0; leg < 2; ++leg) {
                const double shift = leg == 0 ? -0.02 : 0.02;
                const uint32_t color = leg == 0 ? back : f.trousers;
                f.Limb({ shift, hipY }, { 0.2 + shift, hipY }, 0.1, color);
                f.Limb({ 0.2 + shift, hipY }, { 0.2 + shift, -0.03 }, 0.09, color);
                f.Oval({ 0.24 + shift, -0.025 }, 0.06, 0.03, f.shoes);
            }
        } else {
            // Knees towards the viewer: short thighs ending in round knees.
            for (int leg = 0; leg < 2; ++leg) {
                const double x = leg == 0 ? -0.08 : 0.08;
                f.Limb({ x, -0.2 }, { x, -0.04 }, 0.08, Shade(f.trousers, -0.15));
                f.Oval({ x, -0.03 }, 0.05, 0.03, f.shoes);
                // The knees come last to cover the tops of the shins. With the hips at -0.3 they
                // are centred at -0.2, where the shins begin.
                f.Oval({ x, hipY + 0.1 }, 0.065, 0.06, f.trousers);
            }
        }
        return;
    }
    const double length = -hipY;
    if (side) {
        for (int leg = 0; leg < 2; ++leg) {
            const double angle = pose.legSwing[leg];
            // The foot moves on a circle around the hip, so it rises as it swings: at 0.45 radians
            // a leg of 0.4 puts it 0.17 ahead and 0.04 off the ground.
            const Point foot { std::sin(angle) * length, hipY + std::cos(angle) * length };
            f.Limb({ 0, hipY }, { foot.x, foot.y - 0.03 }, 0.09, leg == 0 ? back : f.trousers);
            f.Oval({ foot.x + 0.03, foot.y - 0.025 }, 0.06, 0.03, f.shoes);
        }
        return;
    }
    for (int leg = 0; leg < 2; ++leg) {
        const double x = leg == 0 ? -0.07 : 0.07;
        const double lift = pose.legSwing[leg];
        f.Limb({ x, hipY }, { x, -0.04 - lift }, 0.09, f.trousers);
        f.Oval({ x, -0.03 - lift }, 0.05, 0.03, f.shoes);
    }
}

// The hips' height in figure units (negative: above the feet).
double HipY(const Pose& pose)
{
    // DrawPerson places the feet by this height too, so a change here moves the drawing and the
    // cut at the hips together.
    return -0.4 + pose.drop;
}

// The seated or standing body, from the legs up to the neck.
void DrawBody(Figure& f, const Pose& pose, bool side, bool back)
{
    const double drop = pose.drop;
    const double hipY = HipY(pose);
    Legs(f, pose, side, hipY);
    if (pose.legsOnly)
        return;
    const double shoulderY = -0.7 + drop;
    const double bodyHalf = side ? 0.09 : 0.15;
    const Point shoulders[2] = { { side ? -0.01 : -0.15, shoulderY + 0.04 }, { side ? 0.01 : 0.15, shoulderY + 0.04 } };
    const uint32_t sleeve = Shade(f.shirt, -0.12);
    // The far arm goes behind the body.
    const int farArm = side ? 0 : -1;
    // From the front and back farArm is -1, which matches no index, so the loop further down draws
    // both arms over the body.
    if (farArm == 0) {
        f.Limb(shoulders[0], pose.hands[0], 0.07, Shade(sleeve, -0.2));
        f.Disc(pose.hands[0], 0.035, Shade(f.skin, -0.15));
    }
    // A standing female figure's shirt widens by 0.06 on each side towards a hem 0.1 below the
    // hips; seated, she gets the plain one.
    if (f.female && !pose.seated) {
        f.canvas.FillPolygon(
            { { f.X(-bodyHalf), f.Y(shoulderY) }, { f.X(bodyHalf), f.Y(shoulderY) },
                { f.X(bodyHalf + 0.06), f.Y(hipY + 0.1) }, { f.X(-bodyHalf - 0.06), f.Y(hipY + 0.1) } },
            f.shirt);
        f.Rect(-bodyHalf, shoulderY, bodyHalf * 2, 0.2, 0.06, f.shirt);
    } else {
        f.Rect(-bodyHalf, shoulderY, bodyHalf * 2, hipY - shoulderY + 0.04, 0.06, f.shirt);
    }
    // Any opacity above 0 counts as an apron. From the side it covers the front half of the body.
    if (f.apron >> 24 && !back)
        f.Rect(side ? 0.0 : -bodyHalf * 0.7, shoulderY + 0.1, side ? bodyHalf : bodyHalf * 1.4, hipY - shoulderY, 0.03,
            f.apron);
    // From the back the load is painted over the shirt but under the arms, and the head, drawn
    // later, covers it too.
    if (back)
        Held(f, pose, side);
    for (int index = 0; index < 2; ++index) {
        if (index != farArm) {
            f.Limb(shoulders[index], pose.hands[index], 0.07, sleeve);
            f.Disc(pose.hands[index], 0.035, f.skin);
        }
    }
    // The neck overlaps both the shoulders and the chin, which is 0.02 above them, so no gap shows
    // between.
    f.Rect(-0.03, shoulderY - 0.05, 0.06, 0.07, 0.01, Shade(f.skin, -0.1));
}

// Also used by DrawPerson to rest the chin of a lone head on the picture's edge.
const double kHeadRadius = 0.12;

// The head's centre in figure units.
Point HeadCentre(const Pose& pose, bool side)
{
    return { side ? 0.01 : 0.0, -0.84 + pose.drop };
}

void DrawHead(Figure& f, const Pose& pose, bool side, bool back)
{
    const double radius = kHeadRadius;
    const Point centre = HeadCentre(pose, side);
    const double headX = centre.x;
    const double headY = centre.y;
    f.Disc({ headX, headY }, radius, f.skin);
    if (back) {
        f.Disc({ headX, headY - 0.005 }, radius + 0.01, f.hair);
        if (f.female)
            f.Rect(headX - radius, headY, radius * 2, radius * 1.3, radius * 0.5, f.hair);
    } else if (side) {
        // FillShape hands over points in pixels, so the function turns them back into figure
        // units. The box leaves 0.02 around the head, enough for hair that reaches 0.015 beyond
        // it.
        f.canvas.FillShape(f.X(headX - radius - 0.02), f.Y(headY - radius - 0.02), f.X(headX + radius + 0.02),
            f.Y(headY + radius), f.hair, [&](double px, double py) {
                const double dx = (px - f.X(headX)) / f.unit;
                const double dy = (py - f.Y(headY)) / f.unit;
                const double distance = std::hypot(dx, dy);
                // Hair covers what is more than 0.042 above the centre or more than 0.018 behind
                // it, leaving the face free at the lower right.
                return distance <= radius + 0.015 && (dy < -radius * 0.35 || dx < -radius * 0.15);
            });
        if (f.female)
            f.Rect(headX - radius - 0.01, headY, radius, radius * 1.4, radius * 0.4, f.hair);
        Face(f, headX, headY, radius, pose.mood, true);
    } else {
        f.canvas.FillShape(f.X(headX - radius - 0.02), f.Y(headY - radius - 0.02), f.X(headX + radius + 0.02),
            f.Y(headY), f.hair, [&](double px, double py) {
                const double dx = (px - f.X(headX)) / f.unit;
                const double dy = (py - f.Y(headY)) / f.unit;
                // The cosine makes a wavy fringe whose edge runs between 0.072 and 0.012 above the
                // head's centre, which is why the box can end at the centre.
                return std::hypot(dx, dy) <= radius + 0.015 && dy < -radius * 0.35 + 0.03 * std::cos(dx * 40);
            });
        if (f.female) {
            f.Rect(headX - radius - 0.02, headY - radius * 0.4, 0.05, radius * 1.6, 0.02, f.hair);
            f.Rect(headX + radius - 0.03, headY - radius * 0.4, 0.05, radius * 1.6, 0.02, f.hair);
        }
        Face(f, headX, headY, radius, pose.mood, false);
    }
}

// Paints body, head and then load, so the load lies in front. A body picture includes the load and
// a head picture leaves it out, so the pair shows it once.
void DrawFigure(Figure& f, const Pose& pose, const std::string& direction)
{
    const bool side = direction == "RIGHT" || direction == "LEFT";
    const bool back = direction == "UP";
    if (pose.part != FigurePart::Head)
        DrawBody(f, pose, side, back);
    if (pose.legsOnly)
        return;
    if (pose.part != FigurePart::Body)
        DrawHead(f, pose, side, back);
    if (!back && pose.part != FigurePart::Head)
        Held(f, pose, side);
}

void DrawPerson(Canvas& frame, const FrameInfo& info)
{
    const PictureEntry& entry = info.entry;
    const Scheme* scheme = &kSchemes[0];
    for (const Scheme& known : kSchemes) {
        if (entry.Text("scheme") == known.name)
            scheme = &known;
    }
    // An option left empty takes the scheme's colour, so an entry can change one colour and keep
    // the rest.
    const auto pick
        = [&](const char* key, uint32_t fallback) { return entry.Text(key).empty() ? fallback : entry.Color(key); };
    const std::string pose = entry.pose.empty() ? entry.Text("pose") : entry.pose;
    const std::string direction = entry.direction.empty() ? entry.Text("dir") : entry.direction;
    const bool left = direction == "LEFT";
    // The figure is drawn facing right on a canvas of its own, because LEFT needs the finished
    // picture mirrored.
    Canvas drawn(frame.Width(), frame.Height());
    // A part is drawn at the size of the whole figure it belongs to.
    const double stature = entry.Number("size");
    // A picture 64 wide and 128 high gives min(122.88, 140.8), so the height decides; at 40 wide
    // it gives 88, and the width limits the figure.
    const double unit = stature > 0 ? stature * 0.96 : std::min(frame.Height() * 0.96, frame.Width() * 2.2);
    const bool side = direction == "RIGHT" || left;
    // A single picture may be one step of a pose's cycle (a cut-scene shows
    // its frames as pictures of their own).
    const int steps = static_cast<int>(entry.Number("steps"));
    // With steps=8, a step of 9 is held at 7, the last frame. With steps=0 the strip's own frame
    // index and count drive the cycle.
    const int step = steps > 0 ? std::clamp(static_cast<int>(entry.Number("step")), 0, steps - 1) : info.index;
    Pose figurePose = MakePose(entry, pose, side, step, steps > 0 ? steps : entry.frames);
    const std::string part = entry.Text("part");
    figurePose.part = part == "head" ? FigurePart::Head : part == "body" ? FigurePart::Body : FigurePart::Whole;
    // A table hangs the legs sheet from the bottom edge of a seated person's
    // picture, so a seated figure is cut at its hips: its picture ends
    // there and the legs sheet starts there. A standing one stands on the
    // bottom edge, and a head alone rests its chin on it.
    double footY = frame.Height() - 1.0;
    // With a unit of 100 the feet are at row 40 for a legs sheet, which puts the hips at row 0,
    // and 30 below the picture for a seated figure, which puts them on its bottom edge. The head
    // is tested before seated, so a seated person's lone head still rests on its chin.
    if (figurePose.legsOnly)
        footY = -HipY(figurePose) * unit;
    else if (figurePose.part == FigurePart::Head)
        footY = frame.Height() - (HeadCentre(figurePose, side).y + kHeadRadius) * unit;
    else if (figurePose.seated)
        footY = frame.Height() - HipY(figurePose) * unit;
    Figure figure { drawn, frame.Width() / 2.0, footY, unit, pick("skin", scheme->skin), pick("hair", scheme->hair),
        pick("shirt", scheme->shirt), pick("trousers", scheme->trousers), pick("shoes", scheme->shoes),
        pick("apron", scheme->apron),
        entry.Text("figure").empty() ? scheme->female : entry.Text("figure") == "female" };
    DrawFigure(figure, figurePose, direction);
    frame.Copy(left ? drawn.Mirrored() : drawn, 0, 0);
}

} // namespace

std::vector<Style> PersonStyles()
{
    // MakePose and DrawPerson look options up by these keys, so a key renamed here has to be
    // renamed there. The default scheme must likewise be a name in kSchemes.
    Style person { "person",
        "a person: with anims=POSE[:FRAMES],... one strip per animation and direction named "
        "NAME_POSE_DIR[suffix][_appearance], the grid giving the frames of an animation without a count; without "
        "anims one picture of pose= and dir=",
        {
            { "anims", OptionType::List, "", "animations, such as IDLE:4,WALK:8,SIT:1" },
            { "dirs", OptionType::List, "UP,DOWN,RIGHT", "directions: UP, DOWN, LEFT, RIGHT" },
            { "suffix", OptionType::Text, "", "added after the direction, such as _PLATE" },
            { "appearance", OptionType::Text, "", "added last with '_', such as RED" },
            { "legs", OptionType::List, "", "legs-only sheets NAME_<item>[_appearance], such as LEGS_RIGHT" },
            { "pose", OptionType::Text, "IDLE", "the pose of a single picture" },
            { "step", OptionType::Number, "0", "which frame of the pose's cycle a single picture shows" },
            { "steps", OptionType::Number, "0", "the frames of that cycle (0: the picture's own frames)" },
            { "dir", OptionType::Choice, "DOWN", "UP|DOWN|LEFT|RIGHT" },
            { "part", OptionType::Choice, "whole", "whole|body|head" },
            { "size", OptionType::Number, "0", "the height of the whole figure's picture (0: this picture's)" },
            { "scheme", OptionType::Choice, "norla", SchemeNames() },
            { "figure", OptionType::Choice, "", "male|female" },
            { "mood", OptionType::Choice, "neutral", "neutral|happy|angry" },
            { "carry", OptionType::Choice, "none", "none|plate|tray|cup|broom" },
            { "seated", OptionType::List, "SIT,EAT,DRINK,READ,ORDER,PLAY", "poses drawn seated" },
            { "skin", OptionType::Color, "", "" },
            { "hair", OptionType::Color, "", "" },
            { "shirt", OptionType::Color, "", "" },
            { "trousers", OptionType::Color, "", "" },
            { "shoes", OptionType::Color, "", "" },
            { "apron", OptionType::Color, "", "transparent for none" },
        },
        DrawPerson };
    person.expansion = Expansion::Person;
    return FromFile({ person }, __FILE__);
}

} // namespace SamplePictures
