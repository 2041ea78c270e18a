/*
 * Holds a tree of named properties: values that carry text, nodes that find their children by name
 * and vectors that keep items by position. A node has two views of its children: m_Children owns
 * them in order, and an index maps names to raw pointers, so a change to one has to be matched in
 * the other. Values store text, and numbers and flags are worked out from it on each call. Clone
 * makes separate copies, whereas CopyFrom shares the children. Setters and adders ignore a
 * read-only property without an error, and the walks down the tree stop at kMaxPropertyDepth.
 */
#include "engine/core/PropertyTree.h"

#include "engine/core/CLocaleNumbers.h"
#include "engine/core/DataManager.h"
#include "engine/core/NumberText.h"
#include "engine/core/PlatformHelpers.h"

#include <boost/make_shared.hpp>

#include <cstring>
#include <utility>

namespace {

template <typename T> boost::shared_ptr<T> MakeReadOnly(boost::shared_ptr<T> property)
{
    property->MakeReadOnly();
    return property;
}

const std::string& EmptyText()
{
    // Built on first use, so GetText can return a reference to it even while other globals, such
    // as the dummies below, are still being set up.
    static const std::string empty;
    return empty;
}

// Whether the target can be reached from the property; a template child that
// leads back to the node it is merged into would make the tree a cycle.
bool Reaches(const Qor2::AbstractProperty& property, const Qor2::AbstractProperty* target, int32_t depth)
{
    if (&property == target)
        return true;
    // Too deep counts as reached. That ends the search even in a tree that already holds a cycle,
    // and ApplySetup then leaves the child out instead of adding one that could not be followed to
    // its end.
    if (depth >= Qor2::kMaxPropertyDepth)
        return true;
    const Qor2::PropertyList* children = nullptr;
    if (property.IsNode())
        children = &static_cast<const Qor2::PropertyNode&>(property).GetChildren();
    else if (property.IsVector())
        children = &static_cast<const Qor2::PropertyVector&>(property).GetItems();
    if (children) {
        for (const auto& child : *children) {
            if (child && Reaches(*child, target, depth + 1))
                return true;
        }
    }
    return false;
}

} // namespace

// One shared object for each kind, marked read-only so that SetText, Add or Clear through one
// holder cannot change what the others see. The text is empty, so the dummy value reads as false.
const boost::shared_ptr<Qor2::PropertyValue> g_DummyValue
    = MakeReadOnly(boost::make_shared<Qor2::PropertyValue>("DUMMY_VALUE", std::string(), true));
const boost::shared_ptr<Qor2::PropertyNode> g_DummyNode
    = MakeReadOnly(boost::make_shared<Qor2::PropertyNode>("DUMMY_NODE", std::string()));
const boost::shared_ptr<Qor2::PropertyVector> g_DummyVector
    = MakeReadOnly(boost::make_shared<Qor2::PropertyVector>("DUMMY_VECTOR"));

namespace Qor2 {

AbstractProperty::AbstractProperty(int32_t kind, std::string typeName, std::string name)
    : m_Kind(kind)
    , m_TypeName(std::move(typeName))
    , m_Name(std::move(name))
{
}

void AbstractProperty::CopyFrom(const AbstractProperty& other)
{
    // There is no read-only test at this level; the overrides for values, vectors and nodes make
    // it before they call down.
    m_Kind = other.m_Kind;
    m_TypeName = other.m_TypeName;
    m_Name = other.m_Name;
}

boost::shared_ptr<PropertyValue> AbstractProperty::SharedFromThisAsValue()
{
    // The kind is tested first because the static cast checks nothing; another kind gives null.
    // shared_from_this needs the property to be held by a shared_ptr already, so this and the two
    // methods below are not for a property on the stack or one still under construction.
    return IsValue() ? boost::static_pointer_cast<PropertyValue>(shared_from_this())
                     : boost::shared_ptr<PropertyValue>();
}

boost::shared_ptr<PropertyNode> AbstractProperty::SharedFromThisAsNode()
{
    return IsNode() ? boost::static_pointer_cast<PropertyNode>(shared_from_this()) : boost::shared_ptr<PropertyNode>();
}

boost::shared_ptr<PropertyVector> AbstractProperty::SharedFromThisAsVector()
{
    return IsVector() ? boost::static_pointer_cast<PropertyVector>(shared_from_this())
                      : boost::shared_ptr<PropertyVector>();
}

const std::string& AbstractProperty::GetText() const
{
    // A kind without text of its own reads as empty: IsTrue is false for it, and the number
    // getters work on an empty text.
    return EmptyText();
}

int32_t AbstractProperty::GetNumberValue() const
{
    return StringToInt(GetText());
}

float AbstractProperty::GetFloat() const
{
    return static_cast<float>(ScanDouble(GetText()));
}

double AbstractProperty::ToDouble() const
{
    return ScanDouble(GetText());
}

bool AbstractProperty::IsTrue() const
{
    const std::string& text = GetText();
    // The comparison is exact, and only an empty text and "false" are false, so "0", "no" and
    // "False" all count as true.
    return !text.empty() && text != "false";
}

// An empty type name is what marks a value as untyped. The number itself is kept as text, as in
// every value.
PropertyValue::PropertyValue(const std::string& name, int32_t value, bool untyped)
    : AbstractProperty(PROPERTY_VALUE, untyped ? std::string() : std::string("Integer"), name)
{
    SetInteger(value);
}

PropertyValue::PropertyValue(const std::string& name, float value)
    : AbstractProperty(PROPERTY_VALUE, "Float", name)
{
    SetFloat(value);
}

PropertyValue::PropertyValue(std::string name, std::string text, bool untyped)
    : AbstractProperty(PROPERTY_VALUE, untyped ? std::string() : std::string("String"), std::move(name))
    , m_Text(std::move(text))
{
}

PropertyValue::PropertyValue(const std::string& name, const std::string& typeName, int32_t value)
    : AbstractProperty(PROPERTY_VALUE, typeName, name)
{
    SetInteger(value);
}

PropertyValue::PropertyValue(std::string name, std::string typeName, std::string text)
    : AbstractProperty(PROPERTY_VALUE, std::move(typeName), std::move(name))
    , m_Text(std::move(text))
{
}

// Needed beside the std::string overload: a const char* converts to bool in preference to
// std::string, so without this one AddBool would pick the constructor with the untyped flag and
// store "Boolean" as the text. A null pointer becomes an empty text.
PropertyValue::PropertyValue(const std::string& name, const std::string& typeName, const char* text)
    : PropertyValue(name, typeName, std::string(text ? text : ""))
{
}

boost::shared_ptr<AbstractProperty> PropertyValue::Clone(int32_t) const
{
    // A value has nothing below it, so the depth is not used. The read-only mark is not passed on
    // to the copy.
    return boost::make_shared<PropertyValue>(m_Name, m_TypeName, m_Text);
}

void PropertyValue::CopyFrom(const AbstractProperty& other)
{
    if (m_ReadOnly)
        return;
    AbstractProperty::CopyFrom(other);
    m_Text = other.GetText();
}

// Ends the walk that nodes and vectors start, since a value has no children to set up.
void PropertyValue::ApplySetup(int32_t)
{
}

void PropertyValue::SetText(const std::string& text)
{
    // SetInteger and SetFloat come through here, so this one test makes them respect the read-only
    // mark too.
    if (!m_ReadOnly)
        m_Text = text;
}

void PropertyValue::SetInteger(int32_t value)
{
    SetText(std::to_string(value));
}

void PropertyValue::SetFloat(float value)
{
    std::string text = FormatFixed(value, 6);
    // Trailing zeros go, and the point with them when nothing is left after it.
    while (!text.empty()) {
        const char last = text.back();
        if (last != '0' && last != '.')
            break;
        text.pop_back();
        // Stopping at the point keeps the zeros of the whole part: "10.000000" becomes "10", not
        // "1", and "0.000000" becomes "0". "1.500000" stops earlier, at the 5. The loop relies on
        // there being a point, as "100" would shrink to "1".
        if (last == '.')
            break;
    }
    SetText(text);
}

PropertyVector::PropertyVector(std::string name)
    : AbstractProperty(PROPERTY_VECTOR, "Vector", std::move(name))
{
}

boost::shared_ptr<AbstractProperty> PropertyVector::Clone(int32_t depth) const
{
    auto copy = boost::make_shared<PropertyVector>(m_Name);
    // The constructor sets "Vector"; a different type name taken over through CopyFrom would be
    // lost without this line.
    copy->m_TypeName = m_TypeName;
    // At the limit the copy has its name but no items, so the caller gets a shortened tree and not
    // a null pointer.
    if (depth >= kMaxPropertyDepth) {
        DebugPrintf("Property '%s' is nested too deeply to copy.\n", m_Name.c_str());
        return copy;
    }
    // Null items are copied as null, so that each item keeps its index.
    for (const auto& item : m_Items)
        copy->m_Items.PushBack(item ? item->Clone(depth + 1) : item);
    return copy;
}

void PropertyVector::CopyFrom(const AbstractProperty& other)
{
    if (m_ReadOnly)
        return;
    AbstractProperty::CopyFrom(other);
    // The items are shared, not cloned: a change made to an item through one vector shows in the
    // other.
    if (other.IsVector() && &other != this)
        m_Items = static_cast<const PropertyVector&>(other).m_Items;
}

void PropertyVector::ApplySetup(int32_t depth)
{
    if (depth >= kMaxPropertyDepth) {
        DebugPrintf("Property '%s' is nested too deeply to set up.\n", m_Name.c_str());
        return;
    }
    // A copy of the list: a template may add to a shared item while we walk.
    const PropertyList items = m_Items;
    for (const auto& item : items) {
        if (item)
            item->ApplySetup(depth + 1);
    }
}

boost::shared_ptr<AbstractProperty> PropertyVector::Add(const boost::shared_ptr<AbstractProperty>& item)
{
    Adopt(item);
    // The item comes back even when a read-only vector did not take it, so the result does not
    // prove that it was added.
    return item;
}

void PropertyVector::Adopt(boost::shared_ptr<AbstractProperty> item)
{
    // Null is accepted here, unlike in PropertyNode::Adopt, so code that walks the items has to
    // test each one.
    if (!m_ReadOnly)
        m_Items.PushBack(std::move(item));
}

void PropertyVector::ReserveItems(int32_t count)
{
    // With 3 items, room for 4 and a count of 4, the vector grows once to 7. The count is what
    // will be added, not the final size.
    if (!m_ReadOnly && count > 0 && m_Items.Size() + count > m_Items.Capacity())
        m_Items.Reserve(m_Items.Size() + count);
}

boost::shared_ptr<PropertyVector> PropertyVector::AddVector(const std::string& name)
{
    auto vector = boost::make_shared<PropertyVector>(name);
    Add(vector);
    return vector;
}

boost::shared_ptr<PropertyNode> PropertyVector::AddNode(const std::string& name, const std::string& typeName)
{
    auto node = boost::make_shared<PropertyNode>(name, typeName);
    Add(node);
    return node;
}

boost::shared_ptr<PropertyValue> PropertyVector::AddValue(PropertyValue* value)
{
    // Takes ownership: the pointer has to come from new and have no other owner, or the value
    // would be deleted twice. If the vector is read-only, the value lives only as long as the
    // returned pointer is held.
    boost::shared_ptr<PropertyValue> shared(value);
    Add(shared);
    return shared;
}

boost::shared_ptr<PropertyValue> PropertyVector::AddBool(bool flag)
{
    auto value = boost::make_shared<PropertyValue>(std::string(), "Boolean", flag ? "true" : "false");
    Add(value);
    return value;
}

void PropertyVector::Clear()
{
    if (!m_ReadOnly)
        m_Items.Clear();
}

boost::shared_ptr<AbstractProperty> PropertyVector::GetItem(int32_t index) const
{
    // An index outside the list gives null, and so does a null item, so a caller cannot tell the
    // two apart. The typed getters below add a third case, an item of another kind.
    if (index < 0 || index >= m_Items.Size())
        return boost::shared_ptr<AbstractProperty>();
    return m_Items[index];
}

boost::shared_ptr<PropertyValue> PropertyVector::GetItemValue(int32_t index) const
{
    const auto item = GetItem(index);
    return item ? item->SharedFromThisAsValue() : boost::shared_ptr<PropertyValue>();
}

boost::shared_ptr<PropertyNode> PropertyVector::GetItemNode(int32_t index) const
{
    const auto item = GetItem(index);
    return item ? item->SharedFromThisAsNode() : boost::shared_ptr<PropertyNode>();
}

boost::shared_ptr<PropertyVector> PropertyVector::GetItemVector(int32_t index) const
{
    const auto item = GetItem(index);
    return item ? item->SharedFromThisAsVector() : boost::shared_ptr<PropertyVector>();
}

AbstractProperty* PropertyVector::ItemAt(int32_t index) const
{
    // The temporary shared pointer is gone on return; the raw one is good only while the vector or
    // another owner holds the item.
    return GetItem(index).get();
}

PropertyNode::PropertyNode(std::string name, std::string typeName)
    : AbstractProperty(PROPERTY_NODE, std::move(typeName), std::move(name))
{
}

boost::shared_ptr<AbstractProperty> PropertyNode::Clone(int32_t depth) const
{
    auto copy = boost::make_shared<PropertyNode>(m_Name, m_TypeName);
    if (depth >= kMaxPropertyDepth) {
        DebugPrintf("Property '%s' is nested too deeply to copy.\n", m_Name.c_str());
        return copy;
    }
    // Document order, and a consumed "setup" stays out of the index.
    for (const auto& child : m_Children) {
        if (!child)
            continue;
        const bool indexed = IsIndexed(*child);
        auto childCopy = child->Clone(depth + 1);
        // Done by hand because Adopt would index a consumed "setup" again, and the copy would then
        // apply its template a second time. Names in the index are unique, so IndexChild has
        // nothing to replace here.
        copy->m_Children.PushBack(childCopy);
        if (indexed)
            copy->IndexChild(childCopy->GetName(), childCopy.get());
    }
    return copy;
}

void PropertyNode::CloneChildrenFrom(const PropertyNode& other, int32_t depth)
{
    if (depth >= kMaxPropertyDepth) {
        DebugPrintf("Property '%s' is nested too deeply to copy.\n", other.m_Name.c_str());
        return;
    }
    // Add goes by name, so a child already here under the same name gives way to the clone.
    for (const auto& child : other.GetIndexedChildren())
        Add(child->Clone(depth + 1));
}

void PropertyNode::CopyFrom(const AbstractProperty& other)
{
    if (m_ReadOnly)
        return;
    AbstractProperty::CopyFrom(other);
    if (other.IsNode() && &other != this) {
        const auto& node = static_cast<const PropertyNode&>(other);
        // The index holds raw pointers, so it has to be copied together with the children. The
        // pointers stay right because both nodes now share the same child objects.
        m_ListedIndex = node.m_ListedIndex;
        m_HashedIndex = node.m_HashedIndex;
        m_Children = node.m_Children;
    }
}

void PropertyNode::ApplySetup(int32_t depth)
{
    if (depth >= kMaxPropertyDepth) {
        DebugPrintf("Property '%s' is nested too deeply to set up.\n", m_Name.c_str());
        return;
    }
    // Only the index forgets it: writing or copying the node still shows it.
    if (const AbstractProperty* setup = Unindex("setup")) {
        // The index has let go of the child, but m_Children still owns it, so the pointer is good.
        // Having left the index, this "setup" is not used again by a later call.
        const std::string templateName = setup->GetText();
        if (!templateName.empty()) {
            const DataManager* dataManager = DataManager::GetSetupSource();
            const auto found = dataManager ? dataManager->GetSetup(templateName) : boost::shared_ptr<PropertyNode>();
            if (!found)
                return;
            for (const auto& child : found->GetIndexedChildren()) {
                // The node's own children win over the template: with "width" here and "width" and
                // "height" in the template, only "height" is added.
                if (HasProperty(child->GetName()))
                    continue;
                if (Reaches(*child, this, 0)) {
                    DebugPrintf("Template '%s' leads back to '%s'; its child '%s' is left out.\n", templateName.c_str(),
                        m_Name.c_str(), child->GetName().c_str());
                    continue;
                }
                // The template's child is shared, not cloned, so nodes set up from the same
                // template can hold the same object.
                Add(child);
            }
        }
    }
    // The list is taken after the merge, so children from the template are set up as well. Being a
    // copy, it stays whole if this node's children change during the walk.
    for (const auto& child : GetIndexedChildren())
        child->ApplySetup(depth + 1);
}

boost::shared_ptr<AbstractProperty> PropertyNode::Add(const boost::shared_ptr<AbstractProperty>& child)
{
    Adopt(child);
    return child;
}

void PropertyNode::Adopt(boost::shared_ptr<AbstractProperty> child)
{
    if (m_ReadOnly || !child)
        return;
    // The name moves to the end: the child it named leaves the order.
    if (const AbstractProperty* replaced = IndexChild(child->GetName(), child.get()))
        EraseFromOrder(replaced);
    // Moved last, because the steps above still need the pointer. A new "a" added to the children
    // a, b gives b, a. The same object can be added again: the parameter keeps it alive while its
    // old place is erased.
    m_Children.PushBack(std::move(child));
}

void PropertyNode::ReserveChildren(int32_t count)
{
    if (m_ReadOnly || count <= 0)
        return;
    const int32_t total = m_Children.Size() + count;
    if (total > m_Children.Capacity())
        m_Children.Reserve(total);
    // The total is an upper limit, as repeated names share one entry. Above kListedIndex the table
    // is given its room at once, although IndexChild fills the list first and moves the entries
    // over when it is full.
    const size_t names = static_cast<size_t>(total);
    if (!m_HashedIndex.empty() || names > kListedIndex)
        m_HashedIndex.reserve(names);
    else
        m_ListedIndex.reserve(names);
}

boost::shared_ptr<PropertyVector> PropertyNode::AddVector(const std::string& name)
{
    auto vector = boost::make_shared<PropertyVector>(name);
    Add(vector);
    return vector;
}

boost::shared_ptr<PropertyNode> PropertyNode::AddNode(const std::string& name, const std::string& typeName)
{
    auto node = boost::make_shared<PropertyNode>(name, typeName);
    Add(node);
    return node;
}

boost::shared_ptr<PropertyValue> PropertyNode::AddValue(PropertyValue* value)
{
    // The ownership rule of PropertyVector::AddValue holds here too. A null pointer is not added,
    // since Adopt refuses it.
    boost::shared_ptr<PropertyValue> shared(value);
    Add(shared);
    return shared;
}

boost::shared_ptr<PropertyValue> PropertyNode::AddBool(const std::string& name, bool flag, bool untyped)
{
    auto value = boost::make_shared<PropertyValue>(
        name, untyped ? std::string() : std::string("Boolean"), flag ? "true" : "false");
    Add(value);
    return value;
}

void PropertyNode::Remove(const std::string& name)
{
    if (m_ReadOnly)
        return;
    // Unindex returns a pointer that m_Children still owns, and EraseFromOrder then ends that
    // ownership, so the steps cannot be swapped. A consumed "setup" has no entry and is not
    // removed this way.
    if (const AbstractProperty* indexed = Unindex(name))
        EraseFromOrder(indexed);
}

void PropertyNode::EraseFromOrder(const AbstractProperty* child)
{
    // The child itself: a consumed "setup" of the same name earlier in the
    // order stays where it is.
    for (int32_t i = 0; i < m_Children.Size(); ++i) {
        if (m_Children[i].get() == child) {
            m_Children.EraseAt(i);
            return;
        }
    }
}

void PropertyNode::Clear()
{
    if (m_ReadOnly)
        return;
    // The index has to go with the children, or its raw pointers would outlive the objects.
    m_ListedIndex.clear();
    m_HashedIndex.clear();
    m_Children.Clear();
}

bool PropertyNode::HasProperty(const std::string& name) const
{
    return FindIndexed(name) != nullptr;
}

boost::shared_ptr<AbstractProperty> PropertyNode::GetProperty(const std::string& name) const
{
    AbstractProperty* child = FindIndexed(name);
    // The index has only a raw pointer; shared_from_this joins the ownership m_Children already
    // has, so the result stays usable after the child leaves the node.
    return child ? child->shared_from_this() : boost::shared_ptr<AbstractProperty>();
}

boost::shared_ptr<PropertyValue> PropertyNode::GetPropertyValue(const std::string& name) const
{
    const auto child = GetProperty(name);
    return child ? child->SharedFromThisAsValue() : boost::shared_ptr<PropertyValue>();
}

boost::shared_ptr<PropertyNode> PropertyNode::GetPropertyNode(const std::string& name) const
{
    const auto child = GetProperty(name);
    return child ? child->SharedFromThisAsNode() : boost::shared_ptr<PropertyNode>();
}

boost::shared_ptr<PropertyVector> PropertyNode::GetPropertyVector(const std::string& name) const
{
    const auto child = GetProperty(name);
    return child ? child->SharedFromThisAsVector() : boost::shared_ptr<PropertyVector>();
}

AbstractProperty* PropertyNode::GetChildProperty(const std::string& name) const
{
    // No ownership is passed on: the pointer is good only while the node or another owner holds
    // the child.
    return FindIndexed(name);
}

std::string PropertyNode::GetPropertyString(const std::string& name) const
{
    const AbstractProperty* child = GetChildProperty(name);
    // A missing child and one with an empty text give the same answer; HasProperty tells them
    // apart.
    return child ? child->GetText() : std::string();
}

bool PropertyNode::GetPropertyBool(const std::string& name) const
{
    const AbstractProperty* child = GetChildProperty(name);
    return child && child->IsTrue();
}

int32_t PropertyNode::GetPropertyChoice(
    const std::string& name, const char* const* choices, int32_t count, int32_t defaultChoice) const
{
    const AbstractProperty* child = GetChildProperty(name);
    if (!child)
        return defaultChoice;
    // The match is exact and the first one counts: among "low", "mid", "high" the text "mid" gives
    // 1, while "Mid" gives the default. Null entries are passed over but keep their number.
    for (int32_t i = 0; i < count; ++i) {
        if (choices[i] && child->GetText() == choices[i])
            return i;
    }
    return defaultChoice;
}

std::vector<boost::shared_ptr<AbstractProperty>> PropertyNode::GetIndexedChildren() const
{
    // The order holds the indexed children in insertion order (a re-added
    // name moved to the end), plus consumed "setup" children that the index
    // no longer names.
    std::vector<boost::shared_ptr<AbstractProperty>> children;
    children.reserve(static_cast<size_t>(m_Children.Size()));
    for (const auto& child : m_Children) {
        // Adopt keeps null children out, so the child can be used without a test.
        if (IsIndexed(*child))
            children.push_back(child);
    }
    return children;
}

AbstractProperty* PropertyNode::FindIndexed(const std::string& name) const
{
    // Entries are in the table or in the list, not in both, so a table with entries settles the
    // search alone. Once Unindex has emptied the table, the search falls to the list, which is
    // empty too, and new names start there again.
    if (!m_HashedIndex.empty()) {
        const auto found = m_HashedIndex.find(name);
        return found == m_HashedIndex.end() ? nullptr : found->second;
    }
    for (const IndexEntry& entry : m_ListedIndex) {
        if (entry.name == name)
            return entry.child;
    }
    return nullptr;
}

AbstractProperty* PropertyNode::IndexChild(const std::string& name, AbstractProperty* child)
{
    if (!m_HashedIndex.empty()) {
        // try_emplace leaves a known name as it is; the exchange then puts the new child in and
        // hands back the old one, which Adopt has to take out of the order. Null means that the
        // name was new.
        const auto placed = m_HashedIndex.try_emplace(name, child);
        return placed.second ? nullptr : std::exchange(placed.first->second, child);
    }
    // The search comes before the size test, so a known name is replaced in place even in a full
    // list and does not cause the move to the table.
    for (IndexEntry& entry : m_ListedIndex) {
        if (entry.name == name)
            return std::exchange(entry.child, child);
    }
    if (m_ListedIndex.size() < kListedIndex) {
        if (m_ListedIndex.capacity() == 0)
            m_ListedIndex.reserve(4);
        // The entry has its own copy of the name: a child that takes another name through CopyFrom
        // is still found under the one it was added with.
        m_ListedIndex.push_back(IndexEntry { name, child });
        return nullptr;
    }
    // The list is full and the name is new, so this is entry kListedIndex + 1. Room for twice the
    // list puts off the next growth of the table.
    m_HashedIndex.reserve(kListedIndex * 2);
    for (IndexEntry& entry : m_ListedIndex)
        m_HashedIndex.emplace(std::move(entry.name), entry.child);
    // The names have been moved out of these entries, and entries left here would break the rule
    // that only one of the two holds any.
    m_ListedIndex.clear();
    m_ListedIndex.shrink_to_fit();
    m_HashedIndex.emplace(name, child);
    return nullptr;
}

AbstractProperty* PropertyNode::Unindex(const std::string& name)
{
    if (!m_HashedIndex.empty()) {
        const auto found = m_HashedIndex.find(name);
        if (found == m_HashedIndex.end())
            return nullptr;
        AbstractProperty* child = found->second;
        // Only the entry goes. The child stays in m_Children, and the caller decides what follows:
        // Remove erases it there, ApplySetup leaves it.
        m_HashedIndex.erase(found);
        return child;
    }
    for (size_t i = 0; i < m_ListedIndex.size(); ++i) {
        if (m_ListedIndex[i].name == name) {
            AbstractProperty* child = m_ListedIndex[i].child;
            m_ListedIndex.erase(m_ListedIndex.begin() + static_cast<std::ptrdiff_t>(i));
            return child;
        }
    }
    return nullptr;
}

} // namespace Qor2
