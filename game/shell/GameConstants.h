#pragma once
#include <cstdint>

// Gameplay constants by name from the application's global constants, read
// at each use so that data can tune them; 0 without the constants or the name.
int32_t GetConstantInteger(const char* name);
float GetConstantFloat(const char* name);
// False without the constants or the name.
bool GetConstantBool(const char* name);
