#pragma once
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Qor2 {
class PropertyNode;
}

// What the trophy description file (named by the constant
// "TROPHY_DESCRIPTION_PATH") says: the least time between two award pop-ups
// and one entry per trophy, in the trophy room's order.
struct TrophyDescription {
    static constexpr int32_t kDefaultPopupTime = 10000;

    int32_t popupTime = kDefaultPopupTime;
    // Only the entries that are nodes with a "name".
    std::vector<boost::shared_ptr<Qor2::PropertyNode>> entries;
};

// Reads the description. A missing or unreadable file gives no entries and
// one log line; an entry that cannot make a trophy is skipped with a log line.
TrophyDescription ReadTrophyDescription();
