#pragma once
#include <boost/shared_ptr.hpp>

#include <string>

namespace Qor2 {
class Font;
class Image;
class Mask;
class Sound;
} // namespace Qor2

// The game's resources by name and section from the application's resource
// manager, loaded on demand. Empty when there is no resource manager, no such
// resource, a failed load or a resource of another kind.
boost::shared_ptr<Qor2::Image> FindImage(const std::string& name, const std::string& section);
boost::shared_ptr<Qor2::Font> FindFont(const std::string& name, const std::string& section);
boost::shared_ptr<Qor2::Sound> FindSound(const std::string& name, const std::string& section);
boost::shared_ptr<Qor2::Mask> FindMask(const std::string& name, const std::string& section);
