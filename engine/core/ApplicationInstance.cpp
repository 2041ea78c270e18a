#include "engine/core/Application.h"

// Defined down here, beside the services' accessors, so that every folder
// reaches the running application without linking the one that builds it.
boost::shared_ptr<Qor2::Application>& g_Application = *new boost::shared_ptr<Qor2::Application>();

namespace Qor2 {

boost::shared_ptr<Application> Application::GetInstance()
{
    return g_Application;
}

} // namespace Qor2
