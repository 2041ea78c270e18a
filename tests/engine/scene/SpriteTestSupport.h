#pragma once
#include "engine/core/PropertyTree.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFrame.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace SceneTesting {

// A picture of frames without texture: enough for sizes, frames and anchors.
inline boost::shared_ptr<Qor2::Image> MakeFramesImage(
    int32_t count, int32_t width, int32_t height, Qor2::Point_t<float> offset = Qor2::Point_t<float>(0.0f, 0.0f))
{
    Qor2::QorVector<boost::shared_ptr<Qor2::ImageFrame>> frames;
    for (int32_t i = 0; i < count; ++i)
        frames.PushBack(boost::make_shared<Qor2::ImageFrame>(i * width, 0, width, height, offset));
    return Qor2::Image::MakeShared(new Qor2::Image(frames));
}

// A definition node of the given type with untyped values, as a data file
// gives them.
inline boost::shared_ptr<Qor2::PropertyNode> MakeDefinition(
    const std::string& type, const std::vector<std::pair<std::string, std::string>>& keys)
{
    auto node = boost::make_shared<Qor2::PropertyNode>("", type);
    for (const auto& key : keys)
        node->AddValue(new Qor2::PropertyValue(key.first, key.second, true));
    return node;
}

} // namespace SceneTesting
