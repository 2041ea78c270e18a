/*
 * Works as a stack without a container: each object keeps the path it replaced, so objects must
 * end in reverse order.
 */
#include "engine/core/FileBeingRead.h"

namespace Qor2 {
namespace {

std::string& Current()
{
    static std::string path;
    return path;
}

} // namespace

FileBeingRead::FileBeingRead(const std::string& path)
    : m_Outer(Current())
{
    Current() = path;
}

FileBeingRead::~FileBeingRead()
{
    Current() = m_Outer;
}

const std::string& FileBeingRead::Get()
{
    return Current();
}

} // namespace Qor2
