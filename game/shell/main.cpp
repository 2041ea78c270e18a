/*
 * Runs the application and returns its exit status, read before the application is released.
 */
#include "game/shell/BrunchleyHardwareMain.h"

int main()
{
    g_Application.reset(new BrunchleyHardwareMain("properties/application.xml"));
    g_Application->Run();
    const int status = g_Application->GetExitStatus();
    g_Application.reset();
    return status;
}
