#pragma once
#include "engine/core/MessageListener.h"
#include "engine/core/Mutex.h"
#include "engine/core/QorThread.h"
#include "engine/core/QorVector.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace Qor2 {

class BaseObject;
class Image;
class ObjectFactory;
class ResourceObject;
class ResourceSection;

// Keeps every resource section declared by the description files and loads
// queued sections on its own loader thread, one resource per pass. Any
// thread may fetch a resource; one that is not loaded yet loads at once on
// the fetching thread. Every load runs under the member lock, so a resource
// is never loaded twice at the same time.
class ResourceManager : public QorThread, public iMessageListener {
public:
    // Starts the loader thread, so Run is not for subclasses to replace.
    // Without a factory, the application's object factory makes the
    // resources.
    explicit ResourceManager(const boost::weak_ptr<ObjectFactory>& factory = boost::weak_ptr<ObjectFactory>());
    // Stops the loader between two resources and joins it.
    ~ResourceManager() override;

    // Reads every description file and registers its sections. Sections of
    // the same name add up, so that several files can fill one section; a
    // later resource of the same name replaces the earlier. A file that does
    // not load adds nothing.
    virtual void LoadDescriptions();
    void AddDescriptionFile(const std::string& fileName);

    // Replaces any section of that name.
    void AddSection(const boost::shared_ptr<ResourceSection>& section);
    boost::shared_ptr<ResourceSection> GetSection(const std::string& name);
    bool HasResource(const std::string& resourceName, const std::string& sectionName);

    // True when the section is not loaded yet and is now queued (or was
    // already). False for a loaded or on-demand section and for a name no
    // description defines; nothing is queued then.
    bool LoadSection(const std::string& name);
    // Takes the section off the queue and unloads its loaded resources.
    void UnloadSection(const std::string& name);
    // Takes the section off the queue and forgets it.
    void RemoveSection(const std::string& name);
    // Empties the queue and restarts the progress count.
    void ClearLoadQueue();

    // True when no queued section is left to load. Like GetLoadProgress it
    // answers from counters, never waiting for the resource in hand.
    bool IsLoadingDone();
    // Returns once the queue has drained. When the loader thread does not run
    // or is held, the caller loads what is queued itself, so this never waits
    // forever.
    void WaitForLoading();
    // The loader leaves the queue alone until ReleaseLoading, for at most
    // kLongestHoldMs: at start the first frame needs the processor and the
    // memory's page faults more than the sections queued behind it do. A
    // fetch still loads its resource at once on the fetching thread.
    void HoldLoading();
    void ReleaseLoading();
    bool IsLoadingHeld() const;
    static constexpr int64_t kLongestHoldMs = 1000;
    // The share of the weight queued since the last clear that is loaded:
    // 1 when nothing was queued.
    float GetLoadProgress();

    // The resource, loaded now when it was not; empty when the section or
    // the resource does not exist or the resource failed to load earlier.
    boost::shared_ptr<ResourceObject> GetResource(const std::string& resourceName, const std::string& sectionName);
    // The fetched resource's payload; empty when there is no resource.
    boost::shared_ptr<BaseObject> GetResourceData(const std::string& resourceName, const std::string& sectionName);
    // The picture of an image resource; empty when it is missing, failed or
    // is no image.
    boost::shared_ptr<Image> GetImage(const std::string& resourceName, const std::string& sectionName);
    // The picture an image resource keeps under an image name.
    boost::shared_ptr<Image> GetSheetImage(
        const std::string& resourceName, const std::string& sectionName, const std::string& imageName);

    // The loader body.
    int32_t Run() override;
    // The manager takes no message.
    void OnMessage(const Message& message) override;

    int32_t GetQueuedWeight();
    int32_t GetDoneWeight();
    int32_t GetQueueLength();

private:
    // Under the member lock: drops finished (and vanished) sections off the
    // front of the queue and answers the first still pending.
    boost::shared_ptr<ResourceSection> NextPendingSection();
    // Under the member lock: loads the next resource of the queue; false when
    // there was none.
    bool LoadNextQueuedResource();
    // Under the member lock: loads the resource; a failure goes to the log
    // with the file and why, once per file and run.
    void LoadResource(ResourceObject& resource);
    void RemoveFromQueue(const std::string& name);
    // Under the member lock, after every change of the queue or of what is
    // loaded: the counters the polls read without the lock.
    void PublishLoadState();
    boost::shared_ptr<ObjectFactory> GetFactory() const;

    // The member lock as every caller but the loader takes it: the loader
    // lets such a caller in before its next resource instead of taking the
    // lock straight back, so a fetch or a queue change waits at most for the
    // resource in hand.
    class MemberLock {
    public:
        explicit MemberLock(ResourceManager& manager);
        ~MemberLock();
        MemberLock(const MemberLock&) = delete;
        MemberLock& operator=(const MemberLock&) = delete;

    private:
        Mutex* m_Mutex;
    };
    // The loader's side of it: returns once no caller waits for the lock.
    void LetWaitingCallersIn();

    std::unique_ptr<Mutex> m_MemberAccessMutex;
    boost::weak_ptr<ObjectFactory> m_ObjectFactory;
    std::unordered_map<std::string, boost::shared_ptr<ResourceSection>> m_Sections;
    std::string m_BasePath;
    QorVector<std::string> m_DescriptionFiles;
    QorVector<std::string> m_LoadQueue;
    int32_t m_QueuedWeight = 0;
    int32_t m_DoneWeight = 0;
    // A frame polls the loading while the loader may hold the member lock
    // for the length of a decode; these answer at once.
    std::atomic<int32_t> m_PendingSections { 0 };
    std::atomic<int32_t> m_PublishedQueuedWeight { 0 };
    std::atomic<int32_t> m_PublishedLoadedWeight { 0 };
    std::atomic<int32_t> m_CallersWaiting { 0 };
    // When HoldLoading was called; -1 when the loader is not held.
    std::atomic<int64_t> m_HeldSince { -1 };
    // Files whose failed load is in the log.
    std::set<std::string> m_ReportedFailures;
};

} // namespace Qor2
