#pragma once
#include "engine/core/BaseObject.h"
#include "engine/core/Instance.h"
#include "engine/core/RefCount.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Qor2 {
class Image;
}

// Finds the pictures of products: the button "PROD_BUT_" + name and the
// icon "PROD_ICON_" + name in a resource section, falling back to shorter
// names so that the variants of a product ("_" + state) share the plain
// product's picture. One per day, made by the level (g_IconManager).
class IconManager : public Qor2::BaseObject,
                    public Qor2::iRefCountImpl<IconManager>,
                    public Qor2::iInstance<IconManager> {
public:
    IconManager();
    ~IconManager() override;

    boost::shared_ptr<Qor2::Image> GetProductIcon(const std::string& product, const std::string& section) const;
    boost::shared_ptr<Qor2::Image> GetProductButton(const std::string& product, const std::string& section) const;
    // The picture of the recipe the names make (one name is its own recipe).
    boost::shared_ptr<Qor2::Image> FindProductIcon(
        const std::vector<std::string>& names, const std::string& section) const;
    boost::shared_ptr<Qor2::Image> FindProductButton(
        const std::vector<std::string>& names, const std::string& section) const;
    // The picture of the longest form of the name (dropping "_" parts from
    // the end) that the section holds; an empty section is the current
    // restaurant's. Empty for an empty name or when no form is found.
    boost::shared_ptr<Qor2::Image> FindImage(const std::string& section, const std::string& name) const;

    static constexpr const char* kIconPrefix = "PROD_ICON_";
    static constexpr const char* kButtonPrefix = "PROD_BUT_";

private:
    static std::string RecipeName(const std::vector<std::string>& names);
};

inline constexpr Qor2::InstanceHandle<IconManager> g_IconManager {};
