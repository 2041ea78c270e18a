#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/QorVector.h"
#include "engine/core/ToStringable.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The one property tree behind every data file: typed values held as text,
// ordered vectors and named nodes.
namespace Qor2 {

class AbstractProperty;
class PropertyValue;
class PropertyVector;
class PropertyNode;

enum ePropertyKind : int32_t {
    PROPERTY_ABSTRACT = 0,
    PROPERTY_VALUE = 2,
    PROPERTY_VECTOR = 3,
    PROPERTY_NODE = 4,
};

// How deep the recursive walks over a tree (cloning, writing, merging
// templates) go. Trees read from files are far shallower; the bound keeps a
// tree that templates made very deep from exhausting the stack.
constexpr int32_t kMaxPropertyDepth = 1024;

using PropertyList = QorVector<boost::shared_ptr<AbstractProperty>>;

class AbstractProperty : public BaseObject,
                         public ToStringable,
                         public boost::enable_shared_from_this<AbstractProperty> {
public:
    AbstractProperty(int32_t kind, std::string typeName, std::string name);
    ~AbstractProperty() override = default;

    // A deep copy; the depth only bounds the recursion.
    virtual boost::shared_ptr<AbstractProperty> Clone(int32_t depth = 0) const = 0;
    // Takes kind, type name and name; subclasses add their content.
    virtual void CopyFrom(const AbstractProperty& other);
    // Merges the "setup" templates into this subtree (see PropertyNode).
    virtual void ApplySetup(int32_t depth = 0) = 0;

    boost::shared_ptr<PropertyValue> SharedFromThisAsValue();
    boost::shared_ptr<PropertyNode> SharedFromThisAsNode();
    boost::shared_ptr<PropertyVector> SharedFromThisAsVector();

    int32_t GetKind() const { return m_Kind; }
    bool IsValue() const { return m_Kind == PROPERTY_VALUE; }
    bool IsVector() const { return m_Kind == PROPERTY_VECTOR; }
    bool IsNode() const { return m_Kind == PROPERTY_NODE; }
    const std::string& GetTypeName() const { return m_TypeName; }
    void SetTypeName(const std::string& typeName) { m_TypeName = typeName; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }

    // Readings of a value's text; a vector or node has empty text.
    virtual const std::string& GetText() const;
    // StringToInt: "#" or "0x" hexadecimal, else decimal; 0 for empty text.
    int32_t GetNumberValue() const;
    // The leading number of the text in the "C" locale, 0 when there is none.
    float GetFloat() const;
    double ToDouble() const;
    // True unless the text is empty or exactly "false".
    bool IsTrue() const;

protected:
    int32_t m_Kind;
    std::string m_TypeName;
    std::string m_Name;
};

// A scalar value. Every value is text; the type name records only how it was
// declared ("Integer", "Double", "Float", "Boolean", "String", or empty for an
// untyped value such as an XML attribute).
class PropertyValue : public AbstractProperty {
public:
    PropertyValue(const std::string& name, int32_t value, bool untyped = false);
    PropertyValue(const std::string& name, float value);
    PropertyValue(std::string name, std::string text, bool untyped = false);
    PropertyValue(const std::string& name, const std::string& typeName, int32_t value);
    PropertyValue(std::string name, std::string typeName, std::string text);
    // Keeps ("id", "Type", "text") from choosing the untyped-flag form.
    PropertyValue(const std::string& name, const std::string& typeName, const char* text);
    ~PropertyValue() override = default;

    boost::shared_ptr<AbstractProperty> Clone(int32_t depth = 0) const override;
    void CopyFrom(const AbstractProperty& other) override;
    void ApplySetup(int32_t depth = 0) override;

    std::string ToStringList() const override { return m_Text; }
    const std::string& GetText() const override { return m_Text; }

    void SetText(const std::string& text);
    // "%d".
    void SetInteger(int32_t value);
    // "%f" without trailing zeros (and without a trailing "."): 1.5 gives
    // "1.5", 2 gives "2". Always in the "C" locale.
    void SetFloat(float value);

    // The sentinel g_DummyValue ignores every change.
    void MakeReadOnly() { m_ReadOnly = true; }

private:
    std::string m_Text;
    bool m_ReadOnly = false;
};

// An ordered list; items are reached by index and their names may repeat or
// be empty.
class PropertyVector : public AbstractProperty {
public:
    explicit PropertyVector(std::string name = std::string());
    ~PropertyVector() override = default;

    boost::shared_ptr<AbstractProperty> Clone(int32_t depth = 0) const override;
    // Shares the other vector's items.
    void CopyFrom(const AbstractProperty& other) override;
    void ApplySetup(int32_t depth = 0) override;

    // Appends and returns the same pointer.
    virtual boost::shared_ptr<AbstractProperty> Add(const boost::shared_ptr<AbstractProperty>& item);
    virtual boost::shared_ptr<PropertyVector> AddVector(const std::string& name);
    virtual boost::shared_ptr<PropertyNode> AddNode(const std::string& name, const std::string& typeName);
    // Takes ownership of a value that nothing else owns yet.
    virtual boost::shared_ptr<PropertyValue> AddValue(PropertyValue* value);
    // An unnamed "Boolean" value, "true" or "false".
    virtual boost::shared_ptr<PropertyValue> AddBool(bool flag);
    virtual void Clear();
    // Appends an item nothing else holds yet, taking the pointer over.
    void Adopt(boost::shared_ptr<AbstractProperty> item);
    // Room for this many more items, for a reader that knows the count.
    void ReserveItems(int32_t count);

    // Empty (or null) when the index is out of range or the item is of
    // another kind.
    boost::shared_ptr<AbstractProperty> GetItem(int32_t index) const;
    boost::shared_ptr<PropertyValue> GetItemValue(int32_t index) const;
    boost::shared_ptr<PropertyNode> GetItemNode(int32_t index) const;
    boost::shared_ptr<PropertyVector> GetItemVector(int32_t index) const;
    AbstractProperty* ItemAt(int32_t index) const;

    int32_t GetCount() const { return m_Items.Size(); }
    const PropertyList& GetItems() const { return m_Items; }

    void MakeReadOnly() { m_ReadOnly = true; }

private:
    PropertyList m_Items;
    bool m_ReadOnly = false;
};

// Named children: a name index for lookups and the children in document
// order. A name is indexed at most once; adding a name again replaces the old
// child and moves the name to the end. The index iterates in insertion order,
// so everything that walks it (object creation, template merging) is the same
// on every run.
class PropertyNode : public AbstractProperty {
public:
    explicit PropertyNode(std::string name = std::string(), std::string typeName = std::string());
    ~PropertyNode() override = default;

    boost::shared_ptr<AbstractProperty> Clone(int32_t depth = 0) const override;
    // Shares the other node's children.
    void CopyFrom(const AbstractProperty& other) override;
    // Merges the template named by the child "setup" (from the application's
    // data manager): the template's children that this node lacks are added,
    // shared, and then every child is set up in turn. The name "setup" leaves
    // the index but the child keeps its place in the order. With no such
    // template the children are not visited.
    void ApplySetup(int32_t depth = 0) override;

    virtual boost::shared_ptr<AbstractProperty> Add(const boost::shared_ptr<AbstractProperty>& child);
    virtual boost::shared_ptr<PropertyVector> AddVector(const std::string& name);
    virtual boost::shared_ptr<PropertyNode> AddNode(const std::string& name, const std::string& typeName);
    virtual boost::shared_ptr<PropertyValue> AddValue(PropertyValue* value);
    virtual boost::shared_ptr<PropertyValue> AddBool(const std::string& name, bool flag, bool untyped = false);
    // Removes the first child in order with exactly this name, when indexed.
    virtual void Remove(const std::string& name);
    virtual void Clear();
    // Add for a child nothing else holds yet, taking the pointer over; the
    // same rules as Add.
    void Adopt(boost::shared_ptr<AbstractProperty> child);
    // Room for this many more children, for a reader that knows the count.
    void ReserveChildren(int32_t count);

    bool HasProperty(const std::string& name) const;
    boost::shared_ptr<AbstractProperty> GetProperty(const std::string& name) const;
    boost::shared_ptr<PropertyValue> GetPropertyValue(const std::string& name) const;
    boost::shared_ptr<PropertyNode> GetPropertyNode(const std::string& name) const;
    boost::shared_ptr<PropertyVector> GetPropertyVector(const std::string& name) const;
    AbstractProperty* GetChildProperty(const std::string& name) const;

    // The child's text; empty when the child is missing.
    std::string GetPropertyString(const std::string& name) const;
    // False when missing, else IsTrue of the child.
    bool GetPropertyBool(const std::string& name) const;
    // Index of the first choice equal to the child's text (case matters); the
    // default when the child is missing or nothing matches.
    int32_t GetPropertyChoice(
        const std::string& name, const char* const* choices, int32_t count, int32_t defaultChoice) const;

    // Every child in document order (a consumed "setup" included).
    const PropertyList& GetChildren() const { return m_Children; }
    int32_t GetCount() const { return m_Children.Size(); }
    // The indexed children in the index's (insertion) order.
    std::vector<boost::shared_ptr<AbstractProperty>> GetIndexedChildren() const;

    void MakeReadOnly() { m_ReadOnly = true; }

protected:
    // Adds clones of the other node's indexed children in index order.
    void CloneChildrenFrom(const PropertyNode& other, int32_t depth);

private:
    // The name index. Most nodes hold a handful of children, for which a
    // list searched from the start costs less than a hash table; a node
    // that grows past kListedIndex names moves its index into the table.
    // Indexed children are always among m_Children, which owns them.
    static constexpr size_t kListedIndex = 16;
    struct IndexEntry {
        std::string name;
        AbstractProperty* child;
    };
    AbstractProperty* FindIndexed(const std::string& name) const;
    // Points the name at the child; answers the child it named before (null
    // when none), so that adding costs one search of the index.
    AbstractProperty* IndexChild(const std::string& name, AbstractProperty* child);
    // Takes the child out of the order (not the index).
    void EraseFromOrder(const AbstractProperty* child);
    // The child the name indexed, which leaves the index; null when none.
    AbstractProperty* Unindex(const std::string& name);
    bool IsIndexed(const AbstractProperty& child) const { return FindIndexed(child.GetName()) == &child; }

    std::vector<IndexEntry> m_ListedIndex;
    std::unordered_map<std::string, AbstractProperty*> m_HashedIndex;
    PropertyList m_Children;
    bool m_ReadOnly = false;
};

} // namespace Qor2

// Sentinels that lookups may hand out in place of a missing property; they
// ignore every change.
extern const boost::shared_ptr<Qor2::PropertyValue> g_DummyValue;
extern const boost::shared_ptr<Qor2::PropertyNode> g_DummyNode;
extern const boost::shared_ptr<Qor2::PropertyVector> g_DummyVector;
