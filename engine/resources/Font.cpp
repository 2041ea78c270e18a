/*
 * Keeps running maxima of character measures, checks whether stored line measures still hold, and
 * classifies space characters. Add widens the maxima as positions arrive, so GetLargest answers
 * without walking the list.
 */
#include "engine/resources/Font.h"

#include <algorithm>

namespace Qor2 {

void FontCharPositions::Add(const FontCharPosition& position)
{
    PushBack(position);
    right = std::max(right, position.right);
    next = std::max(next, position.next);
    innerRight = std::max(innerRight, position.innerRight);
}

float FontCharPositions::GetLargest(int32_t measure) const
{
    switch (measure) {
    case FONT_MEASURE_RIGHT:
        return right;
    case FONT_MEASURE_NEXT:
        return next;
    case FONT_MEASURE_INNER_RIGHT:
        return innerRight;
    default:
        return 0.0f;
    }
}

bool FontLineMeasures::Fits(uint64_t stamp, const FontLineList& list) const
{
    // Comparing the counts first keeps the loop's index inside list.lines. The spacing is compared
    // exactly, so the slightest change makes the stored measures unfit.
    if (stamp != fontStamp || list.charSpacing != charSpacing || texts.size() != static_cast<size_t>(list.lines.Size()))
        return false;
    for (size_t k = 0; k < texts.size(); ++k) {
        if (texts[k] != list.lines[static_cast<int32_t>(k)].text)
            return false;
    }
    return true;
}

bool Font::IsSpaceChar(uint32_t codePoint)
{
    return codePoint == 0x20 || codePoint == 0xA0 || (codePoint >= 0x2000 && codePoint <= 0x200B) || codePoint == 0x202F
        || codePoint == 0x205F || codePoint == 0x3000;
}

} // namespace Qor2
