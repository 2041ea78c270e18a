#pragma once
#include "engine/core/QorVector.h"
#include "engine/core/Task.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <mutex>

namespace Qor2 {

class ImageData;
class TaskManager;

// Watches the textures a back end registers and, as the last task of every
// frame, releases the device copy of each render texture not set for drawing
// for more than kIdleReleaseMs; the back end rebuilds it when it is drawn
// again. Plain textures are only tracked. Textures are registered from the
// resource loader's thread, so the lists are locked.
class ImageManager : public iTask {
public:
    explicit ImageManager(const boost::weak_ptr<TaskManager>& taskManager);
    ~ImageManager() override;
    // The source of the frame time.
    void SetTaskManager(const boost::weak_ptr<TaskManager>& taskManager);
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;

    void Update(int32_t elapsedMs) override;

    void AddTexture(const boost::shared_ptr<ImageData>& texture);
    void AddRenderTexture(const boost::shared_ptr<ImageData>& texture);
    // Releases the device copy of every live render texture (before a device
    // reset, and when the back end goes).
    void ReleaseAll();
    // Called by a texture's destructor.
    void RemoveImageData(const ImageData* texture);
    // The task manager's current frame time; 0 without a task manager.
    int64_t GetFrameTime() const;

    int32_t GetTextureCount() const;
    int32_t GetRenderTextureCount() const;

    static constexpr int64_t kIdleReleaseMs = 500;

private:
    // The address identifies a texture even inside its destructor, when its
    // weak pointer can no longer be locked.
    struct Entry {
        const ImageData* key;
        boost::weak_ptr<ImageData> texture;
    };

    // The live render textures, taken under the lock so that releasing them
    // (and perhaps dropping the last owner) happens outside it.
    QorVector<boost::shared_ptr<ImageData>> TakeLiveRenderTextures();
    boost::shared_ptr<TaskManager> LockTaskManager() const;
    static bool RemoveFrom(QorVector<Entry>& list, const ImageData* texture);

    mutable std::mutex m_Mutex;
    QorVector<Entry> m_Textures;
    QorVector<Entry> m_RenderTextures;
    boost::weak_ptr<TaskManager> m_TaskManager;
};

} // namespace Qor2
