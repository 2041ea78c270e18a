#pragma once
#include <boost/shared_ptr.hpp>

namespace Qor2 {

class AbstractProperty;
class BaseObject;
class PropertyNode;

// Builds one plain (raw or intrusively counted) object from its definition
// node. Every class made from data nests a _Factory derived from this or from
// SharedFactory. The caller owns the result.
class Factory {
public:
    virtual ~Factory() { }
    // Null when nothing was made.
    virtual BaseObject* Create(boost::shared_ptr<PropertyNode> node) = 0;
    // Data files may also hand a typed value or a vector to a factory; only
    // the global constants take those. A node goes to Create.
    virtual BaseObject* CreateFromProperty(const boost::shared_ptr<AbstractProperty>& property);
};

// Builds one object owned by a shared pointer (resources, painters, players).
class SharedFactory {
public:
    virtual ~SharedFactory() { }
    // Empty when nothing was made.
    virtual boost::shared_ptr<BaseObject> Create(boost::shared_ptr<PropertyNode> node) = 0;
};

} // namespace Qor2
