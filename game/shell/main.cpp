#include "game/shell/BrunchleyHardwareMain.h"

int main()
{
    g_Application.reset(new BrunchleyHardwareMain("properties/application.xml"));
    g_Application->Run();
    g_Application.reset();
    return 0;
}
