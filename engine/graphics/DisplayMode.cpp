/*
 * Ranks display modes by a fixed list of rules. SelectBestMode walks the modes once, drops those
 * that do not match the reference, if there is one, and lets Compare decide between each remaining
 * mode and the best so far. Compare asks one rule after another, and a later rule counts only
 * while the earlier ones leave the matter open.
 */
#include "engine/graphics/DisplayMode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Qor2 {
namespace {

// Upper limits of classes 0, 1 and 2, each still part of its class. They must rise, since the
// first limit not below the ratio decides.
constexpr float kAspectClassLimits[] = { 1.5f, 1.65f, 1.9f };
constexpr float kAspectTolerance = 0.001f;

// A rule's verdict: the new mode wins, the kept one wins, or the next rule decides.
enum class Verdict { New, Kept, Open };

Verdict PreferTrue(bool forNew, bool forKept)
{
    if (forNew == forKept)
        return Verdict::Open;
    return forNew ? Verdict::New : Verdict::Kept;
}

Verdict PreferNearer(int32_t newDistance, int32_t keptDistance)
{
    if (newDistance == keptDistance)
        return Verdict::Open;
    return newDistance < keptDistance ? Verdict::New : Verdict::Kept;
}

bool SameSize(const DisplayMode& a, const DisplayMode& b)
{
    return a.width == b.width && a.height == b.height;
}

bool Qualifies(const DisplayMode& mode, const DisplayMode& reference)
{
    if (mode.format != reference.format || mode.portrait != reference.portrait)
        return false;
    // On a 1920 x 1080 desktop (class 2), 1680 x 1050 (class 1) passes, while 1024 x 768 (class 0)
    // does not.
    return mode.aspectClass == reference.aspectClass || (mode.IsWideClass() && reference.IsWideClass());
}

Verdict CompareWithReference(const DisplayMode& next, const DisplayMode& kept, const DisplayMode& reference)
{
    // A mode that stays within the reference beats one that exceeds it, first in width, then in
    // height.
    Verdict verdict = PreferTrue(next.width <= reference.width, kept.width <= reference.width);
    if (verdict == Verdict::Open)
        verdict = PreferTrue(next.height <= reference.height, kept.height <= reference.height);
    if (verdict != Verdict::Open)
        return verdict;
    // A mode larger both ways is not judged by its shape; the distance to the wanted size decides
    // instead.
    if (next.width > kept.width && next.height > kept.height)
        return Verdict::Open;
    const float keptMiss = std::fabs(reference.GetAspect() - kept.GetAspect());
    const float newMiss = std::fabs(reference.GetAspect() - next.GetAspect());
    if (std::fabs(keptMiss - newMiss) <= kAspectTolerance)
        return Verdict::Open;
    return newMiss < keptMiss ? Verdict::New : Verdict::Kept;
}

Verdict Compare(
    const DisplayMode& next, const DisplayMode& kept, const DisplayMode& wanted, const DisplayMode* reference)
{
    // The empty mode SelectBestMode starts with loses to whatever comes first.
    if (!kept.HasSize())
        return Verdict::New;
    Verdict verdict = PreferTrue(next.adapter == wanted.adapter, kept.adapter == wanted.adapter);
    if (verdict == Verdict::Open && reference)
        verdict = PreferTrue(SameSize(next, *reference), SameSize(kept, *reference));
    if (verdict == Verdict::Open)
        verdict = PreferTrue(next.portrait == wanted.portrait, kept.portrait == wanted.portrait);
    // Large enough comes before near: for a wanted 800 x 600, 1024 x 768 beats 640 x 480, although
    // its width is 224 away and the other's only 160.
    if (verdict == Verdict::Open)
        verdict = PreferTrue(next.width >= wanted.width, kept.width >= wanted.width);
    if (verdict == Verdict::Open)
        verdict = PreferTrue(next.height >= wanted.height, kept.height >= wanted.height);
    if (verdict == Verdict::Open && reference)
        verdict = CompareWithReference(next, kept, *reference);
    if (verdict == Verdict::Open)
        verdict = PreferNearer(std::abs(next.width - wanted.width), std::abs(kept.width - wanted.width));
    if (verdict == Verdict::Open)
        verdict = PreferNearer(std::abs(next.height - wanted.height), std::abs(kept.height - wanted.height));
    return verdict;
}

} // namespace

DisplayMode::DisplayMode(int32_t format, int32_t width, int32_t height, int32_t adapter)
    : width(width)
    , height(height)
    , format(format)
    , portrait(width < height)
    , adapter(adapter)
    , aspectClass(AspectClassOf(width, height))
{
}

int32_t DisplayMode::AspectClassOf(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return kNoAspectClass;
    // Longer side over shorter, so turning a mode keeps its class: 768 x 1024 and 1024 x 768 both
    // give 1.333 and class 0.
    const float ratio = static_cast<float>(std::max(width, height)) / static_cast<float>(std::min(width, height));
    for (int32_t i = 0; i < 3; ++i) {
        if (kAspectClassLimits[i] >= ratio)
            return i;
    }
    return kNoAspectClass;
}

float DisplayMode::GetAspect() const
{
    return height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
}

void DisplayModeVector::AddUnique(int32_t adapter, int32_t width, int32_t height, int32_t format)
{
    // The adapter is not compared, so equal modes of two adapters would count as one.
    for (int32_t i = 0; i < Size(); ++i) {
        const DisplayMode& known = (*this)[i];
        if (known.width == width && known.height == height && known.format == format)
            return;
    }
    PushBack(DisplayMode(format, width, height, adapter));
}

bool SelectBestMode(
    const DisplayModeVector& modes, const DisplayMode& wanted, const DisplayMode* reference, DisplayMode& best)
{
    DisplayMode kept;
    for (int32_t i = 0; i < modes.Size(); ++i) {
        const DisplayMode& next = modes[i];
        if (reference && !Qualifies(next, *reference))
            continue;
        // Only a clear win replaces the kept mode, so of equal modes the earlier one stays.
        if (Compare(next, kept, wanted, reference) == Verdict::New)
            kept = next;
    }
    if (!kept.HasSize())
        return false;
    best = kept;
    return true;
}

} // namespace Qor2
