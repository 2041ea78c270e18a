/*
 * Converts points between a node's own coordinates and the screen by walking the parent chain and
 * combining one offset matrix per node. The walkers report whether any node contributed; the point
 * mappers return their input unchanged when none did, and the position getters read the combined
 * offset.
 */
#include "engine/scene/GameNode.h"

#include <cmath>

namespace Qor2 {
namespace {

// A node this close to its parent's origin contributes no matrix.
constexpr float kPositionTolerance = 0.001f;

bool IsAtOrigin(float x, float y)
{
    // Both axes must be within the tolerance: (0.0005, 0) counts as the origin, (0.0005, 3) does
    // not.
    return std::fabs(x) <= kPositionTolerance && std::fabs(y) <= kPositionTolerance;
}

} // namespace

bool GameNode::GetLocalToParentMatrix(Matrix3x3& out) const
{
    const float x = GetX();
    const float y = GetY();
    if (IsAtOrigin(x, y))
        return false;
    // Only the offset cells are written, and a false return leaves the matrix untouched, so the
    // caller passes in a fresh one.
    out.m02 = x;
    out.m12 = y;
    return true;
}

bool GameNode::GetParentToLocalMatrix(Matrix3x3& out) const
{
    const float x = GetX();
    const float y = GetY();
    if (IsAtOrigin(x, y))
        return false;
    out.m02 = -x;
    out.m12 = -y;
    return true;
}

bool GameNode::GetLocalToScreenMatrix(Matrix3x3& out, const GameNode* stop, bool includeSelf) const
{
    bool changed = false;
    // The stop node's own offset is left out; a stop that is not an ancestor lets the walk run
    // past the root. A node at (5, 0) under a root at (10, 20) gives (15, 20).
    for (const GameNode* n = includeSelf ? this : m_Parent; n && n != stop; n = n->m_Parent) {
        Matrix3x3 step;
        if (n->GetLocalToParentMatrix(step)) {
            out = Matrix3x3(step, out);
            changed = true;
        }
    }
    return changed;
}

bool GameNode::GetScreenToLocalMatrix(Matrix3x3& out, const GameNode* stop, bool includeSelf) const
{
    bool changed = false;
    for (const GameNode* n = includeSelf ? this : m_Parent; n && n != stop; n = n->m_Parent) {
        Matrix3x3 step;
        if (n->GetParentToLocalMatrix(step)) {
            out.Multiply(step);
            changed = true;
        }
    }
    return changed;
}

Point_t<float> GameNode::LocalToScreen(float x, float y) const
{
    Matrix3x3 matrix;
    if (!GetLocalToScreenMatrix(matrix, nullptr, true))
        return Point_t<float>(x, y);
    return matrix.Map(Point_t<float>(x, y));
}

Point_t<float> GameNode::ScreenToLocal(float x, float y) const
{
    Matrix3x3 matrix;
    if (!GetScreenToLocalMatrix(matrix, nullptr, true))
        return Point_t<float>(x, y);
    return matrix.Map(Point_t<float>(x, y));
}

float GameNode::GetScreenX() const
{
    return GetScreenPosition().x;
}

float GameNode::GetScreenY() const
{
    return GetScreenPosition().y;
}

Point_t<float> GameNode::GetScreenPosition() const
{
    Matrix3x3 matrix;
    GetLocalToScreenMatrix(matrix, nullptr, true);
    // The node's origin maps to the offset cells, so no point has to be mapped.
    return Point_t<float>(matrix.m02, matrix.m12);
}

float GameNode::GetParentX() const
{
    return m_Parent ? m_Parent->GetScreenX() : 0.0f;
}

float GameNode::GetParentY() const
{
    return m_Parent ? m_Parent->GetScreenY() : 0.0f;
}

} // namespace Qor2
