/*
 * Builds an open path from data points and, given a node, queues a move along it; also turns
 * distances into durations. Both durations pass through one conversion that keeps them within the
 * int range.
 */
#include "game/shell/MovePaths.h"

#include "engine/core/PropertyTree.h"
#include "engine/scene/GameNode.h"
#include "engine/scene/ModifierLocation.h"
#include "game/shell/ModifierChain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kSmoothSteps = 30;
constexpr float kMsPerUnit = 300.0f;

// Truncated into the int range.
int32_t ToMilliseconds(double value)
{
    // NaN would pass through the clamp, and converting it to an int is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(
        std::trunc(value), double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

float ReadCoordinate(const Qor2::PropertyNode& point, const char* key)
{
    const boost::shared_ptr<Qor2::PropertyValue> value = point.GetPropertyValue(key);
    // A missing coordinate counts as 0.
    return value ? value->GetFloat() : 0.0f;
}

} // namespace

Qor2::SmartPtr<Qor2::PolygonF> ReadPolygonPath(Qor2::GameNode* node, float msPerPixel, int32_t duration, bool smooth,
    const boost::shared_ptr<Qor2::PropertyVector>& points)
{
    Qor2::SmartPtr<Qor2::PolygonF> path = new Qor2::PolygonF();
    // A path leads somewhere; it does not return to its first point.
    path->SetClosed(false);
    // A null vector gives an empty path, and items that are not nodes are skipped.
    for (int32_t i = 0; points && i < points->GetCount(); ++i) {
        if (const boost::shared_ptr<Qor2::PropertyNode> point = points->GetItemNode(i))
            path->AddPoint(ReadCoordinate(*point, "x"), ReadCoordinate(*point, "y"));
    }
    // Clamped ends: an open path has no neighbour to bend its first and last
    // points towards.
    if (smooth)
        path->Smooth(*path, kSmoothSteps, true);
    // Measured after smoothing, so the curve's own length counts: 200 pixels at 5 ms each take
    // 1000 ms.
    if (duration == 0)
        duration = ToMilliseconds(static_cast<double>(path->GetLength()) * msPerPixel);
    // Without a node the path is only built and returned.
    if (node) {
        AppendModifier(*node, new Qor2::ModifierLocationPolygonicPath(path.Get(), duration, Qor2::EASING_LINEAR),
            Qor2::MODIFIER_BLOCKING);
    }
    return path;
}

int32_t CalcMoveDuration(float from, float to)
{
    // Direction does not matter: 1.0 to 3.5 and back both take 750 ms.
    return ToMilliseconds(std::fabs(static_cast<double>(to) - from) * kMsPerUnit);
}
