#pragma once
#include "engine/core/RefCount.h"
#include "engine/graphics/Polygon.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Qor2 {
class GameNode;
class PropertyVector;
} // namespace Qor2

// Makes the node travel along the open path through the points of the vector
// (nodes with "x" and "y"), smoothed into a curve through them when asked: a
// blocking, linear path modifier of the duration, or, for a duration of 0, of
// the path's length times the milliseconds per pixel. Answers the path.
Qor2::SmartPtr<Qor2::PolygonF> ReadPolygonPath(Qor2::GameNode* node, float msPerPixel, int32_t duration, bool smooth,
    const boost::shared_ptr<Qor2::PropertyVector>& points);

// The time a move between two values takes: 300 ms per unit of difference.
int32_t CalcMoveDuration(float from, float to);
