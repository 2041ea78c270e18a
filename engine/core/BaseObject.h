#pragma once

namespace Qor2 {

// Root of every engine and game class, so that objects made from data can be
// handed around as one type and cast to what the caller expects.
class BaseObject {
public:
    virtual ~BaseObject() = default;
};

} // namespace Qor2
