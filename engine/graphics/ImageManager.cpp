/*
 * Keeps two mutex-guarded lists of weakly held textures and drops the device copies of render
 * textures that have gone unused. Update and ReleaseAll first take a snapshot of owning pointers,
 * then call the textures with the mutex free. Entries leave a list only through RemoveImageData,
 * so an expired one stays until then and is passed over by the snapshot.
 */
#include "engine/graphics/ImageManager.h"

#include "engine/core/TaskManager.h"
#include "engine/graphics/ImageData.h"

namespace Qor2 {

ImageManager::ImageManager(const boost::weak_ptr<TaskManager>& taskManager)
    : m_TaskManager(taskManager)
{
}

ImageManager::~ImageManager() = default;

void ImageManager::SetTaskManager(const boost::weak_ptr<TaskManager>& taskManager)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TaskManager = taskManager;
}

void ImageManager::Update(int32_t)
{
    const boost::shared_ptr<TaskManager> taskManager = LockTaskManager();
    if (!taskManager)
        return;
    const int64_t now = taskManager->GetCurrentFrameTime();
    for (const boost::shared_ptr<ImageData>& texture : TakeLiveRenderTextures()) {
        // The limit is exclusive: a texture idle for exactly 500 ms keeps its copy, at 501 ms it
        // goes. One already lost is left alone.
        if (!texture->IsLost() && now - texture->GetLastUse() > kIdleReleaseMs)
            texture->ReleaseDeviceTexture();
    }
}

void ImageManager::AddTexture(const boost::shared_ptr<ImageData>& texture)
{
    if (!texture)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Textures.PushBack(Entry { texture.get(), texture });
}

void ImageManager::AddRenderTexture(const boost::shared_ptr<ImageData>& texture)
{
    if (!texture)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RenderTextures.PushBack(Entry { texture.get(), texture });
}

void ImageManager::ReleaseAll()
{
    for (const boost::shared_ptr<ImageData>& texture : TakeLiveRenderTextures())
        texture->ReleaseDeviceTexture();
}

void ImageManager::RemoveImageData(const ImageData* texture)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Stops at the first match, so a texture must be registered once and in one list only.
    if (!RemoveFrom(m_Textures, texture))
        RemoveFrom(m_RenderTextures, texture);
}

int64_t ImageManager::GetFrameTime() const
{
    const boost::shared_ptr<TaskManager> taskManager = LockTaskManager();
    return taskManager ? taskManager->GetCurrentFrameTime() : 0;
}

// The mutex keeps this read of the weak pointer from racing with SetTaskManager. The returned
// pointer keeps the task manager alive while the caller uses it, after the mutex is released.
boost::shared_ptr<TaskManager> ImageManager::LockTaskManager() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_TaskManager.lock();
}

int32_t ImageManager::GetTextureCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Textures.Size();
}

int32_t ImageManager::GetRenderTextureCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_RenderTextures.Size();
}

QorVector<boost::shared_ptr<ImageData>> ImageManager::TakeLiveRenderTextures()
{
    // Holds every texture locked below, so none can lose its last owner inside the loop. Its
    // destructor would call RemoveImageData, which takes this same non-recursive mutex and would
    // deadlock.
    QorVector<boost::shared_ptr<ImageData>> live;
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Entry& entry : m_RenderTextures) {
        if (boost::shared_ptr<ImageData> texture = entry.texture.lock())
            live.PushBack(texture);
    }
    return live;
}

bool ImageManager::RemoveFrom(QorVector<Entry>& list, const ImageData* texture)
{
    for (int32_t i = 0; i < list.Size(); ++i) {
        if (list[i].key == texture) {
            list.EraseAt(i);
            return true;
        }
    }
    return false;
}

} // namespace Qor2
