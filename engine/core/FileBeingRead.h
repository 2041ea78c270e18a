#pragma once
#include <string>

namespace Qor2 {

// The file whose values are being read, so that a reader deep inside (a
// profile reading its numbers) can say in the log which file held a value
// that makes no sense. Set for as long as the object lives; main thread.
class FileBeingRead {
public:
    explicit FileBeingRead(const std::string& path);
    ~FileBeingRead();
    FileBeingRead(const FileBeingRead&) = delete;
    FileBeingRead& operator=(const FileBeingRead&) = delete;

    // The innermost file being read; empty outside every read.
    static const std::string& Get();

private:
    std::string m_Outer;
};

} // namespace Qor2
