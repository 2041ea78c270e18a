#include "engine/graphics/GeometryMath.h"
#include "engine/graphics/Polygon.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Qor2 {

void PolygonF::Smooth(PolygonF& result, int32_t steps, bool clampEnds) const
{
    SmoothRange(result, m_Closed ? m_Points.Size() : m_Points.Size() - 1, steps, clampEnds);
}

// Each segment P[i-1] -> P[i] is a cubic Hermite curve whose tangents are
// the differences of the neighbouring points (wrapping around the source),
// or zero at a clamped end. The last index is at most the last point, so
// the closing edge of a closed source stays straight.
void PolygonF::SmoothRange(PolygonF& result, int32_t lastIndex, int32_t steps, bool clampEnds) const
{
    using P = Point_t<float>;
    const int32_t count = m_Points.Size();
    QorVector<PolygonPointF> smoothed;
    if (count > 0) {
        const int32_t last = std::clamp(lastIndex, 0, count - 1);
        smoothed.PushBack(m_Points[0]);
        std::vector<float> xs;
        std::vector<float> ys;
        for (int32_t i = 1; i <= last; ++i) {
            const int32_t previous = i - 1;
            const int32_t beforePrevious = (i - 2 + count) % count;
            const int32_t next = (i + 1) % count;
            const P zero(0.0f, 0.0f);
            const P startTangent
                = clampEnds && previous == 0 ? zero : P::Difference(m_Points[i], m_Points[beforePrevious]);
            const P endTangent = clampEnds && i == last ? zero : P::Difference(m_Points[next], m_Points[previous]);
            xs.clear();
            ys.clear();
            HermiteSample(m_Points[previous].x, m_Points[i].x, startTangent.x, endTangent.x, steps, xs);
            HermiteSample(m_Points[previous].y, m_Points[i].y, startTangent.y, endTangent.y, steps, ys);
            for (int32_t k = 1; k < steps; ++k)
                smoothed.PushBack(PolygonPointF(xs[k], ys[k]));
            smoothed.PushBack(m_Points[i]);
        }
    }
    const bool closed = m_Closed;
    result.m_Points.Swap(smoothed);
    result.m_Closed = closed;
    result.MarkShapeChanged();
}

} // namespace Qor2
