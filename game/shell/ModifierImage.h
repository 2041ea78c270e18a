#pragma once
#include "engine/scene/Modifier.h"

#include <boost/shared_ptr.hpp>

namespace Qor2 {
class Image;
}

// One step of an animation chain: gives its client sprite another picture
// and ends.
class ModifierImage : public Qor2::Modifier {
public:
    explicit ModifierImage(const boost::shared_ptr<Qor2::Image>& image);
    ~ModifierImage() override;

    // The switch happens once, whether the chain reaches the step or ends it.
    void Finish() override;
    void Update(int32_t elapsedMs) override;

    const boost::shared_ptr<Qor2::Image>& GetImage() const { return m_Image; }

private:
    boost::shared_ptr<Qor2::Image> m_Image;
};
