#pragma once
#include "platform/SoftDeviceTypes.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Qor2 {
class BasicProperties;
namespace Platform {
class SoftDevice;
class SoftDirect;
} // namespace Platform
} // namespace Qor2

// The start-up check of the graphics device, made before any window or
// renderer: the display, the device's entry object, a throw-away device and a
// small render-to-texture test. The first failing step shows the player a
// warning with a short code, and the application stops. It always probes the
// software device that stands in for Direct3D, whichever renderer runs later.
class HardwareCheck {
public:
    // Without global constants a failure shows nothing.
    explicit HardwareCheck(const boost::shared_ptr<Qor2::BasicProperties>& constants);
    virtual ~HardwareCheck();
    HardwareCheck(const HardwareCheck&) = delete;
    HardwareCheck& operator=(const HardwareCheck&) = delete;

    // Adapters to probe in place of the desktop's displays (tests).
    void UseAdapters(std::unique_ptr<Qor2::Platform::SoftDirect> direct);

    // True when every step passed.
    bool Run();
    // "<text of key>\n\n<text of CTEXT_ERROR_HELP> <code><number>" under the
    // caption of "CTEXT_ERROR"; a negative number is left out.
    void ShowError(const std::string& key, const std::string& code, int32_t number);
    // The message ShowError would show.
    std::string FormatError(const std::string& key, const std::string& code, int32_t number) const;

    virtual bool HasDisplayDriver();
    // 0, or the failure number shown after "HS".
    int32_t CheckDevice();
    // 0, or the failure number shown after "WD".
    int32_t CheckRendering();
    bool HasMinTextureSize() const;
    bool Has32BitDisplayMode(int32_t adapter) const;
    void SetTestProjection(float width, float height);

    int32_t GetChosenAdapter() const { return m_ChosenAdapter; }

    static constexpr int32_t kMinTextureSize = 1024;
    static constexpr int32_t kMaxModesExamined = 1000;

protected:
    // Every numbered probe of the rendering test passes through here, so a
    // test can make one fail.
    virtual bool Passed(int32_t failure, Qor2::Platform::Result result) const;

private:
    int32_t ExamineAdapter(int32_t adapter);

    Qor2::Platform::Capabilities m_Caps;
    std::unique_ptr<Qor2::Platform::SoftDirect> m_Direct;
    bool m_DirectGiven = false;
    std::shared_ptr<Qor2::Platform::SoftDevice> m_Device;
    int32_t m_ChosenAdapter = -1;
    boost::shared_ptr<Qor2::BasicProperties> m_Constants;
};
