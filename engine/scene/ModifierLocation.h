#pragma once
#include "engine/core/RefCount.h"
#include "engine/graphics/Polygon.h"
#include "engine/scene/Modifier.h"

#include <cstdint>

namespace Qor2 {

// Moves its client: interpolates a position and hands it to the position
// setter, which by default writes the client's x and y.
class ModifierLocation : public ModifierFraction {
public:
    using PositionSetter = void (*)(GameNode* client, float x, float y, bool applyX, bool applyY);

    // Writes x when applyX, y when applyY.
    static void ApplyPosition(GameNode* client, float x, float y, bool applyX, bool applyY);

    // Another setter (null restores the default): the game moves particle
    // emitters this way.
    void SetPositionSetter(PositionSetter setter) { m_Setter = setter ? setter : ApplyPosition; }
    void SetApplyAxes(bool applyX, bool applyY);
    float GetStartX() const { return m_StartX; }
    float GetStartY() const { return m_StartY; }
    float GetCurrentX() const { return m_CurrentX; }
    float GetCurrentY() const { return m_CurrentY; }

protected:
    ModifierLocation(float x, float y, int32_t duration);

    void MoveTo(float x, float y);
    void SetStart(float x, float y);

private:
    float m_StartX;
    float m_StartY;
    float m_CurrentX;
    float m_CurrentY;
    bool m_ApplyX = true;
    bool m_ApplyY = true;
    PositionSetter m_Setter = ApplyPosition;
};

// A straight move from a start to an end position.
class ModifierLocationLine : public ModifierLocation {
public:
    ModifierLocationLine(int32_t duration, float startX, float startY, float endX, float endY, int32_t style);
    // From wherever the client stands when it starts; relative adds the end
    // to that start.
    ModifierLocationLine(int32_t duration, float endX, float endY, bool relative, int32_t style);

    void Start() override;
    void Finish() override;
    void Update(int32_t elapsedMs) override;

private:
    Point_t<float> GetEnd() const;

    float m_EndX;
    float m_EndY;
};

// Walks the points of a polygon at constant speed along its length; a closed
// polygon leads back to its first point. An empty path ends at once.
class ModifierLocationPolygonicPath : public ModifierLocation {
public:
    ModifierLocationPolygonicPath(PolygonF* path, int32_t duration, int32_t style);
    ~ModifierLocationPolygonicPath() override;

    void Finish() override;
    void Update(int32_t elapsedMs) override;
    // Every loop but the last starts again from the first point.
    void OnCycleEnd(bool last) override;

    double GetTotalLength() const { return m_TotalLength; }

private:
    int32_t GetPointCount() const { return m_Path ? m_Path->GetPointCount() : 0; }
    Point_t<float> PointAt(int32_t index) const;

    SmartPtr<PolygonF> m_Path;
    double m_TotalLength;
    double m_Travelled = 0.0;
    double m_SegmentStart = 0.0;
    int32_t m_StartIndex = 0;
    int32_t m_Segment = 0;
};

// A circle, arc or spiral around the start position: the amplitude (radius)
// and the angle each ramp linearly over their own time, then hold.
class ModifierLocationWave : public ModifierLocation {
public:
    ModifierLocationWave(float centerX, float centerY, float amplitudeFrom, float amplitudeTo, float angleFrom,
        float angleTo, int32_t amplitudeTime, int32_t angleTime);

    void Finish() override;
    void Update(int32_t elapsedMs) override;
    void ApplyWave(float angle, float amplitude);

private:
    float m_AmplitudeFrom;
    float m_AmplitudeTo;
    int32_t m_AmplitudeTime;
    float m_AngleFrom;
    float m_AngleTo;
    int32_t m_AngleTime;
};

} // namespace Qor2
