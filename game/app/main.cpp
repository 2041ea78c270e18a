#include "game/app/BrunchleyHardwareMain.h"

#include <boost/make_shared.hpp>

// The entry point owns the application and ends it here, never a static
// destructor: an exit() from anywhere would run that under the main loop.
int main()
{
    const auto application = boost::make_shared<BrunchleyHardwareMain>(BrunchleyHardwareMain::kPropertiesPath);
    SetApplication(application);
    application->Run();
    const int status = application->GetExitStatus();
    ReleaseApplication();
    return status;
}
