/*
 * Moves a client along a line, a polygon's points or a circular path. Each step advances the
 * inherited timer, works out a position and hands it to MoveTo, which records it and passes it to
 * the setter. An Update whose timer has just ended returns early, so no interpolated position
 * follows the end, and Finish puts the client on the exact end. A line can take its start from the
 * client, so Start has to run before its first Update.
 */
#include "engine/scene/ModifierLocation.h"

#include "engine/scene/GameNode.h"

#include <algorithm>
#include <cmath>

namespace Qor2 {

ModifierLocation::ModifierLocation(float x, float y, int32_t duration)
    : ModifierFraction(duration)
    , m_StartX(x)
    , m_StartY(y)
    , m_CurrentX(x)
    , m_CurrentY(y)
{
}

// MoveTo hands over the client unchecked, so any setter has to cope with null; this one ignores
// it.
void ModifierLocation::ApplyPosition(GameNode* client, float x, float y, bool applyX, bool applyY)
{
    if (!client)
        return;
    if (applyX)
        client->SetX(x);
    if (applyY)
        client->SetY(y);
}

void ModifierLocation::SetApplyAxes(bool applyX, bool applyY)
{
    m_ApplyX = applyX;
    m_ApplyY = applyY;
}

void ModifierLocation::MoveTo(float x, float y)
{
    // Both coordinates are recorded even when an axis is switched off; the flags only matter to
    // the setter.
    m_CurrentX = x;
    m_CurrentY = y;
    m_Setter(GetClient(), x, y, m_ApplyX, m_ApplyY);
}

void ModifierLocation::SetStart(float x, float y)
{
    m_StartX = x;
    m_StartY = y;
}

ModifierLocationLine::ModifierLocationLine(
    int32_t duration, float startX, float startY, float endX, float endY, int32_t style)
    : ModifierLocation(startX, startY, duration)
    , m_EndX(endX)
    , m_EndY(endY)
{
    SelectEasing(style, *this);
}

// The zero start is a placeholder until Start reads the client's position; without a client it
// stays in effect.
ModifierLocationLine::ModifierLocationLine(int32_t duration, float endX, float endY, bool relative, int32_t style)
    : ModifierLocationLine(duration, 0.0f, 0.0f, endX, endY, style)
{
    SetOptions(MODIFIER_START_FROM_CURRENT | (relative ? MODIFIER_RELATIVE : 0u));
}

void ModifierLocationLine::Start()
{
    if (HasOption(MODIFIER_START_FROM_CURRENT) && GetClient())
        SetStart(GetClient()->GetX(), GetClient()->GetY());
}

Point_t<float> ModifierLocationLine::GetEnd() const
{
    // A start of (10, 20) and a relative end of (5, 0) lead to (15, 20).
    if (HasOption(MODIFIER_RELATIVE))
        return Point_t<float>(m_EndX + GetStartX(), m_EndY + GetStartY());
    return Point_t<float>(m_EndX, m_EndY);
}

void ModifierLocationLine::Update(int32_t elapsedMs)
{
    ModifierFraction::Update(elapsedMs);
    if (HasJustEnded())
        return;
    const Point_t<float> end = GetEnd();
    const float fraction = GetFraction();
    MoveTo(GetStartX() + fraction * (end.x - GetStartX()), GetStartY() + fraction * (end.y - GetStartY()));
}

void ModifierLocationLine::Finish()
{
    ModifierFraction::Finish();
    const Point_t<float> end = GetEnd();
    MoveTo(end.x, end.y);
}

ModifierLocationPolygonicPath::ModifierLocationPolygonicPath(PolygonF* path, int32_t duration, int32_t style)
    : ModifierLocation(0.0f, 0.0f, duration)
    , m_Path(path)
    , m_TotalLength(path ? path->GetLength() : 0.0)
{
    SelectEasing(style, *this);
    if (GetPointCount() > 0) {
        const Point_t<float> first = PointAt(m_StartIndex);
        SetStart(first.x, first.y);
        MoveTo(first.x, first.y);
    }
}

ModifierLocationPolygonicPath::~ModifierLocationPolygonicPath() = default;

// Indices wrap: of 4 points, index 4 gives point 0. The path must have points, or the modulo would
// divide by zero.
Point_t<float> ModifierLocationPolygonicPath::PointAt(int32_t index) const
{
    const PolygonPointF& point = m_Path->GetPoint(index % GetPointCount());
    return Point_t<float>(point.x, point.y);
}

void ModifierLocationPolygonicPath::Update(int32_t elapsedMs)
{
    // Nowhere to go: done without moving.
    if (GetPointCount() == 0) {
        SetFinishedBit();
        return;
    }
    ModifierFraction::Update(elapsedMs);
    if (HasJustEnded())
        return;
    // Walks on from the distance already covered. With points (0, 0), (10, 0), (10, 10), a total
    // length of 20 and a fraction of 0.75, the target is 15: the first segment uses up 10, the
    // other 5 give t = 0.5 on the second, and the client lands on (10, 5).
    const double target = GetFraction() * m_TotalLength;
    double remaining = target - m_Travelled;
    // The target never lies beyond the whole length, so one walk round the
    // points always reaches it; the bound only guards against rounding.
    for (int32_t steps = 2 * GetPointCount() + 2; remaining > 0.001 && steps > 0; --steps) {
        const Point_t<float> p = PointAt(m_Segment);
        const Point_t<float> q = PointAt(m_Segment + 1);
        const float length = std::hypot(q.x - p.x, q.y - p.y);
        const double left = length - (m_Travelled - m_SegmentStart);
        // Segments of almost no length are stepped over, since t divides by the length.
        if (remaining <= left && length > 0.001f) {
            const float t = static_cast<float>((target - m_SegmentStart) / length);
            MoveTo(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
            m_Travelled = target;
            return;
        }
        ++m_Segment;
        m_SegmentStart += length;
        m_Travelled = m_SegmentStart;
        remaining -= left;
        MoveTo(q.x, q.y);
    }
}

void ModifierLocationPolygonicPath::OnCycleEnd(bool last)
{
    if (last)
        return;
    // Without this reset the old distance would exceed the next loop's targets, and the client
    // would stand still.
    m_Travelled = 0.0;
    m_SegmentStart = 0.0;
    m_Segment = m_StartIndex;
}

void ModifierLocationPolygonicPath::Finish()
{
    ModifierFraction::Finish();
    const int32_t count = GetPointCount();
    if (count == 0)
        return;
    const Point_t<float> end = m_Path->IsClosed() ? PointAt(m_StartIndex) : PointAt(count - 1 + m_StartIndex);
    MoveTo(end.x, end.y);
}

ModifierLocationWave::ModifierLocationWave(float centerX, float centerY, float amplitudeFrom, float amplitudeTo,
    float angleFrom, float angleTo, int32_t amplitudeTime, int32_t angleTime)
    : ModifierLocation(centerX, centerY, std::max(amplitudeTime, angleTime))
    , m_AmplitudeFrom(amplitudeFrom)
    , m_AmplitudeTo(amplitudeTo)
    , m_AmplitudeTime(amplitudeTime)
    , m_AngleFrom(angleFrom)
    , m_AngleTo(angleTo)
    , m_AngleTime(angleTime)
{
}

void ModifierLocationWave::Update(int32_t elapsedMs)
{
    ModifierFraction::Update(elapsedMs);
    if (HasJustEnded())
        return;
    // Both ramps use the elapsed time instead of the fraction, so each can have its own length. A
    // radius going from 0 to 100 in 1000 ms is 25 at 250 ms; a time of 0 skips the division and
    // gives the end value at once.
    const int32_t elapsed = GetElapsed();
    const float amplitude = elapsed < m_AmplitudeTime
        ? m_AmplitudeFrom + (m_AmplitudeTo - m_AmplitudeFrom) * static_cast<float>(elapsed) / m_AmplitudeTime
        : m_AmplitudeTo;
    const float angle = elapsed < m_AngleTime
        ? m_AngleFrom + (m_AngleTo - m_AngleFrom) * static_cast<float>(elapsed) / m_AngleTime
        : m_AngleTo;
    ApplyWave(angle, amplitude);
}

void ModifierLocationWave::Finish()
{
    ModifierFraction::Finish();
    ApplyWave(m_AngleTo, m_AmplitudeTo);
}

// The angle is in radians: around (100, 50), angle 0 with amplitude 20 gives (120, 50).
void ModifierLocationWave::ApplyWave(float angle, float amplitude)
{
    MoveTo(GetStartX() + std::cos(angle) * amplitude, GetStartY() + std::sin(angle) * amplitude);
}

} // namespace Qor2
