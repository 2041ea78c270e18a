#pragma once
#include "platform/MessageBox.h"

#include <string>
#include <vector>

namespace TestSupport {

// A fresh folder under the test's private temporary root; removed with it.
std::string MakeTempFolder(const std::string& name);

// The private root of this test process: XDG_DATA_HOME, XDG_CONFIG_HOME and
// XDG_RUNTIME_DIR point below it.
const std::string& TestRoot();

// Every message box shown while the test runs, in order.
const std::vector<Qor2::Platform::MessageBoxRequest>& ShownMessageBoxes();
void ClearShownMessageBoxes();

// Writes a file, creating its folders.
void WriteTextFile(const std::string& path, const std::string& contents);

// The repository's source folder (for the sample data).
std::string SourceFolder();

} // namespace TestSupport
