#pragma once
#include "engine/core/PropertyTree.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace QueueTesting {

using Line = std::vector<std::pair<int32_t, int32_t>>;

// A day's layout whose "queuesystem" holds the lines, each a list of
// (column, row) places from the front.
inline boost::shared_ptr<Qor2::PropertyNode> QueueLayout(const std::vector<Line>& lines)
{
    auto layout = boost::make_shared<Qor2::PropertyNode>("day_0", "Level");
    const boost::shared_ptr<Qor2::PropertyVector> system = layout->AddVector("queuesystem");
    for (const Line& line : lines) {
        const boost::shared_ptr<Qor2::PropertyVector> places = system->AddVector("");
        for (const auto& [x, y] : line) {
            const boost::shared_ptr<Qor2::PropertyNode> place = places->AddNode("", "Node");
            place->AddValue(new Qor2::PropertyValue("gridx", x));
            place->AddValue(new Qor2::PropertyValue("gridy", y));
        }
    }
    return layout;
}

} // namespace QueueTesting
