#pragma once
#include "game/world/B2Object.h"

// A restaurant object that is there to be looked at. It shows its picture,
// the upgraded one when the player bought the upgrade that lists it (and the
// resource section has that picture), and animates itself when its picture
// has frames and the constants give "<picture>_TIME" in ms.
class Decoration : public B2Object {
public:
    explicit Decoration(const boost::shared_ptr<Qor2::PropertyNode>& node);

    // The picture was chosen at construction, upgrade included.
    std::string CalcImageName(const std::string& name) override;
    // The object manager filed the decoration as bought.
    virtual void OnAdded();

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };
};
