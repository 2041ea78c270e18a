/*
 * Registers small factories under type names and checks which one ObjectFactory picks for a
 * definition node, what comes back and what is reported when none fits. Plain and shared factories
 * are looked up separately: Create and CreateByType give raw pointers that the caller must free,
 * CreateShared a shared pointer. The tag stored in a product tells which factory made it. The last
 * test covers the class names taken from C++ types and the texts built from them.
 */
#include "engine/core/ObjectFactory.h"

#include "engine/core/BaseObject.h"
#include "engine/core/PropertyTree.h"
#include "engine/core/ToStringable.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace Qor2;

namespace Qor2 {
// Declared in Qor2 and not in the unnamed namespace, because the namespace is part of the name
// under test.
class EngineThing : public BaseObject, public ToStringable { };
} // namespace Qor2

namespace Other {
class Thing : public Qor2::BaseObject { };
} // namespace Other

struct PlainStruct { };

namespace {

class Tagged : public BaseObject {
public:
    explicit Tagged(int tag)
        : m_Tag(tag)
    {
    }
    int m_Tag;
};

class TaggedFactory : public Factory {
public:
    explicit TaggedFactory(int tag)
        : m_Tag(tag)
    {
    }
    BaseObject* Create(boost::shared_ptr<PropertyNode>) override { return new Tagged(m_Tag); }
    int m_Tag;
};

class SharedTaggedFactory : public SharedFactory {
public:
    boost::shared_ptr<BaseObject> Create(boost::shared_ptr<PropertyNode>) override
    {
        return boost::make_shared<Tagged>(7);
    }
};

// Takes ownership and frees the object on return, so a factory result can be passed straight in.
// Null, or an object of another class, gives -1.
int TagOf(BaseObject* object)
{
    std::unique_ptr<BaseObject> owned(object);
    auto* tagged = dynamic_cast<Tagged*>(object);
    return tagged ? tagged->m_Tag : -1;
}

} // namespace

TEST(ObjectFactory, ALaterRegistrationReplacesTheEarlierOne)
{
    ObjectFactory factory;
    factory.RegisterFactory("Sprite", boost::make_shared<TaggedFactory>(1));
    factory.RegisterFactory("Sprite", boost::make_shared<TaggedFactory>(2));
    EXPECT_EQ(TagOf(factory.Create(boost::make_shared<PropertyNode>("s", "Sprite"))), 2);
    // The type argument decides here, not the node: Other was never registered, yet the Sprite
    // factory is found.
    EXPECT_EQ(TagOf(factory.CreateByType("Sprite", boost::make_shared<PropertyNode>("s", "Other"))), 2);
}

TEST(ObjectFactory, UnknownTypesWarnAndYieldNothing)
{
    // The record of shown boxes outlasts a single test, so older entries would upset the count
    // below.
    TestSupport::ClearShownMessageBoxes();
    ObjectFactory factory;
    factory.RegisterSharedFactory("Player", boost::make_shared<SharedTaggedFactory>());

    EXPECT_EQ(factory.Create(boost::make_shared<PropertyNode>("button1", "Sprite")), nullptr);
    EXPECT_EQ(factory.Create(boost::make_shared<PropertyNode>("p", "Player")), nullptr)
        << "the plain map does not see shared factories";
    EXPECT_TRUE(factory.CreateShared(boost::make_shared<PropertyNode>("p", "Player")));
    EXPECT_FALSE(factory.CreateShared(boost::make_shared<PropertyNode>("q", "Sprite")));

    const auto& boxes = TestSupport::ShownMessageBoxes();
    // Three lookups fail: Sprite and Player through Create, then Sprite through CreateShared. This
    // is an ASSERT because the lines below index into the list.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Type not found: Sprite in button1 (Check: Sprite)\n");
    EXPECT_EQ(boxes[0].caption, "");
    EXPECT_EQ(boxes[1].text, "Type not found: Player in p (Check: Player)\n");
    EXPECT_EQ(factory.Create(boost::shared_ptr<PropertyNode>()), nullptr) << "no definition, no crash";
}

TEST(ObjectFactory, TypeNamesAreSortedByBytes)
{
    ObjectFactory factory;
    for (const char* name : { "Button", "Boolean", "Blueprint", "anchor" })
        factory.RegisterFactory(name, boost::make_shared<TaggedFactory>(0));
    factory.RegisterSharedFactory("Boolean", boost::make_shared<SharedTaggedFactory>());
    // Uppercase letters have lower byte values than lowercase ones, so anchor comes last. Boolean
    // has a plain and a shared factory and is listed once for each.
    EXPECT_EQ(
        factory.GetTypeNames(), (std::vector<std::string> { "Blueprint", "Boolean", "Boolean", "Button", "anchor" }));
}

TEST(ObjectFactory, ClassNamesLoseOnlyTheEngineNamespace)
{
    EXPECT_EQ(GetClassName(EngineThing()), "EngineThing");
    EXPECT_EQ(GetClassName(Other::Thing()), "Other::Thing");
    EXPECT_EQ(GetClassName(PlainStruct()), "PlainStruct");

    EngineThing thing;
    const std::string list = thing.ToStringList();
    const std::string text = thing.ToString();
    // The address after 0x changes between runs, so only the start is compared; rfind from
    // position 0 can match nowhere else.
    EXPECT_EQ(list.rfind("EngineThing: 0x", 0), 0u) << list;
    EXPECT_EQ(list.substr(list.size() - 2), "; ");
    EXPECT_EQ(text + "; ", list);
}
