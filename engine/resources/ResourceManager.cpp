/*
 * Holds resource sections by name and loads the queued ones on a thread of its own, while other
 * threads fetch, queue and unload. The member lock guards the sections, the queue and the weights;
 * callers take it through MemberLock, which counts them so that Run can let them in between two
 * resources. Run and WaitForLoading both go through LoadNextQueuedResource, which works on the
 * front section of the queue. PublishLoadState copies the outcome into atomic counters, which are
 * all that IsLoadingDone and GetLoadProgress read.
 */
#include "engine/resources/ResourceManager.h"

#include "engine/core/Application.h"
#include "engine/core/ArchiveMode.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/PlatformHelpers.h"
#include "engine/core/PropertyStore.h"
#include "engine/resources/ResourceObject.h"
#include "engine/resources/ResourceSection.h"
#include "platform/Clock.h"

#include <boost/make_shared.hpp>

#include <chrono>
#include <thread>

namespace Qor2 {
namespace {

// How long the destructor lets the loader finish before it waits for the
// resource in hand without limit.
constexpr int64_t kStopWaitMs = 100;
// The poll of WaitForLoading.
constexpr uint32_t kWaitPollMs = 10;
// How often a held loader looks whether its hold is over.
constexpr uint32_t kHeldPollMs = 2;

} // namespace

ResourceManager::ResourceManager(const boost::weak_ptr<ObjectFactory>& factory)
    : m_MemberAccessMutex(CreateMutex("Qor2::ResourceManager::m_MemberAccessMutex"))
    , m_ObjectFactory(factory)
{
    // Run uses the mutex and the queue from its first pass; the members are complete by the time
    // the constructor body runs.
    Start();
}

ResourceManager::~ResourceManager()
{
    // The stop is requested before the wake-up, so that a napping loader finds it when it looks
    // again. The thread has to end in here, as Run uses members that are destroyed after this
    // body.
    RequestStop();
    WakeUp();
    if (!WaitForStop(kStopWaitMs)) {
        DebugPrintf("The resource loader is still busy after %d ms; waiting for its resource.\n",
            static_cast<int>(kStopWaitMs));
        Join();
    }
}

ResourceManager::MemberLock::MemberLock(ResourceManager& manager)
    : m_Mutex(manager.m_MemberAccessMutex.get())
{
    // Counted before the lock is tried, so that the loader sees the caller while it still waits;
    // the count falls once the lock is held. Methods call each other under the lock, as
    // LoadSection calls GetSection, so the mutex must let its owner lock it again.
    ++manager.m_CallersWaiting;
    m_Mutex->Lock();
    --manager.m_CallersWaiting;
}

ResourceManager::MemberLock::~MemberLock()
{
    m_Mutex->Unlock();
}

void ResourceManager::LetWaitingCallersIn()
{
    // A caller woken for the lock needs a moment to take it, in which the
    // loader would take it straight back. A real pause, not the platform's
    // sleep, which a test may turn into game time.
    while (m_CallersWaiting.load() > 0 && !IsStopRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

boost::shared_ptr<ObjectFactory> ResourceManager::GetFactory() const
{
    // Just a weak pointer is kept, so the fallback also serves when the given factory has been
    // destroyed since.
    if (const boost::shared_ptr<ObjectFactory> factory = m_ObjectFactory.lock())
        return factory;
    return AppObjectFactory();
}

void ResourceManager::AddDescriptionFile(const std::string& fileName)
{
    MemberLock lock(*this);
    m_DescriptionFiles.PushBack(fileName);
}

void ResourceManager::LoadDescriptions()
{
    const boost::shared_ptr<ObjectFactory> factory = GetFactory();
    if (!factory) {
        DebugPrintf("Error: there is no object factory to make resources; no description is read.\n");
        return;
    }
    MemberLock lock(*this);
    const boost::shared_ptr<PropertyVector> trees = boost::make_shared<PropertyVector>();
    // The files are read in the order they were added, and the loop below keeps that order, so a
    // later file adds to what an earlier one set up.
    for (const std::string& fileName : m_DescriptionFiles) {
        const boost::shared_ptr<PropertyStore> store = boost::make_shared<PropertyStore>(m_BasePath + fileName);
        store->SetArchiveMode(ARCHIVE_DEFAULT);
        // Texts of the descriptions keep their spaces and line breaks.
        store->SetCondenseWhiteSpace(false);
        if (store->Load())
            trees->Add(store);
    }
    for (int32_t tree = 0; tree < trees->GetCount(); ++tree) {
        const boost::shared_ptr<PropertyNode> root = trees->GetItemNode(tree);
        const boost::shared_ptr<PropertyVector> sections = root ? root->GetPropertyVector("Sections") : nullptr;
        if (!sections)
            continue;
        for (int32_t i = 0; i < sections->GetCount(); ++i) {
            const boost::shared_ptr<PropertyNode> node = sections->GetItemNode(i);
            if (!node)
                continue;
            const auto section = boost::make_shared<ResourceSection>(*node, *factory);
            const auto known = m_Sections.find(section->GetName());
            // Merging into the registered object means that pointers handed out by GetSection
            // still lead to the section in use.
            if (known != m_Sections.end())
                known->second->Merge(*section);
            else
                AddSection(section);
        }
    }
    // Merge does not publish, yet it can add unloaded resources to a section that is already
    // queued.
    PublishLoadState();
}

void ResourceManager::AddSection(const boost::shared_ptr<ResourceSection>& section)
{
    MemberLock lock(*this);
    // The queue holds names, so a queued section that is replaced here loads from the new object.
    // Holders of the old pointer keep the old section.
    m_Sections[section->GetName()] = section;
    PublishLoadState();
}

boost::shared_ptr<ResourceSection> ResourceManager::GetSection(const std::string& name)
{
    MemberLock lock(*this);
    const auto found = m_Sections.find(name);
    return found == m_Sections.end() ? boost::shared_ptr<ResourceSection>() : found->second;
}

bool ResourceManager::HasResource(const std::string& resourceName, const std::string& sectionName)
{
    // Asked for every animation step of every walker: no second lock and no
    // copy of the section's pointer.
    MemberLock lock(*this);
    const auto found = m_Sections.find(sectionName);
    return found != m_Sections.end() && found->second && found->second->HasResource(resourceName);
}

bool ResourceManager::LoadSection(const std::string& name)
{
    MemberLock lock(*this);
    const boost::shared_ptr<ResourceSection> section = GetSection(name);
    if (!section) {
        DebugPrintf("LoadSection: no description defines the section \"%s\".\n", name.c_str());
        return false;
    }
    if (section->IsLoaded())
        return false;
    // A name queued twice would count its weight twice in m_QueuedWeight.
    for (const std::string& queued : m_LoadQueue) {
        if (queued == name)
            return true;
    }
    // The wake-up may come before the push: the loader needs the member lock, held here, before it
    // can look at the queue.
    WakeUp();
    m_LoadQueue.PushBack(name);
    // The full weight counts, even when fetches have already loaded part of the section;
    // PublishLoadState puts that part on the loaded side.
    m_QueuedWeight += section->GetTotalWeight();
    PublishLoadState();
    return true;
}

void ResourceManager::RemoveFromQueue(const std::string& name)
{
    // Goes from the back, so that an erase does not shift an entry that is still to be looked at.
    for (int32_t i = m_LoadQueue.Size() - 1; i >= 0; --i) {
        if (m_LoadQueue[i] == name)
            m_LoadQueue.EraseAt(i);
    }
}

void ResourceManager::UnloadSection(const std::string& name)
{
    MemberLock lock(*this);
    RemoveFromQueue(name);
    if (const boost::shared_ptr<ResourceSection> section = GetSection(name)) {
        // A resource may keep its data all the same: ResourceImage does not unload textures whose
        // pixels others have changed.
        for (const auto& entry : section->GetResources()) {
            if (entry.second->IsLoaded())
                entry.second->Unload();
        }
    }
    PublishLoadState();
}

void ResourceManager::RemoveSection(const std::string& name)
{
    MemberLock lock(*this);
    RemoveFromQueue(name);
    // Just the map lets go of the section; whoever still holds its pointer, or that of one of its
    // resources, can go on using it.
    m_Sections.erase(name);
    PublishLoadState();
}

void ResourceManager::ClearLoadQueue()
{
    MemberLock lock(*this);
    m_LoadQueue.Clear();
    // Both weights are reset together; a done weight left over would count towards the progress of
    // the next batch.
    m_QueuedWeight = 0;
    m_DoneWeight = 0;
    PublishLoadState();
}

boost::shared_ptr<ResourceSection> ResourceManager::NextPendingSection()
{
    while (!m_LoadQueue.IsEmpty()) {
        const boost::shared_ptr<ResourceSection> section = GetSection(m_LoadQueue[0]);
        // A section replaced by one without that name is gone: nothing is
        // left to load for it.
        if (section && !section->IsLoaded())
            return section;
        // The weight moves from the queued sections to the done sum: a section of 40 counts as 0 +
        // 40 before and 40 + 0 after, so the progress does not drop.
        if (section)
            m_DoneWeight += section->GetTotalWeight();
        m_LoadQueue.EraseAt(0);
    }
    return boost::shared_ptr<ResourceSection>();
}

bool ResourceManager::LoadNextQueuedResource()
{
    const boost::shared_ptr<ResourceSection> section = NextPendingSection();
    // The front section alone is asked, so sections load one after the other in the order they
    // were queued.
    const boost::shared_ptr<ResourceObject> resource = section ? section->GetNextUnloaded() : nullptr;
    if (!resource)
        return false;
    LoadResource(*resource);
    PublishLoadState();
    return true;
}

void ResourceManager::LoadResource(ResourceObject& resource)
{
    resource.Load();
    if (!resource.HasError())
        return;
    const std::string what = resource.GetFile().empty() ? resource.Describe() : resource.GetFile();
    // insert reports true just for a name new to the set, which keeps a repeated failure out of
    // the log. A resource without a file goes by its description.
    if (m_ReportedFailures.insert(what).second)
        DebugPrintf("The resource %s could not be loaded: %s\n", what.c_str(), resource.GetErrorText().c_str());
}

int32_t ResourceManager::Run()
{
    while (!IsStopRequested()) {
        bool loaded = false;
        bool held = false;
        {
            // Always in this order; no other code takes the thread lock
            // while it holds the member lock.
            ScopedLock threadLock(GetThreadLock());
            ScopedLock members(m_MemberAccessMutex.get());
            // Asked under the lock: a hold made before a section was queued
            // keeps the loader off that section.
            held = IsLoadingHeld();
            loaded = !held && LoadNextQueuedResource();
            if (!loaded && !held)
                SetSleepTime(1);
        }
        if (held) {
            // Not a nap: the hold also ends by itself, which wakes no one.
            Platform::SleepMilliseconds(kHeldPollMs);
        } else if (loaded) {
            // Called after both locks are released; with the member lock still held, a waiting
            // caller could not get in and this would not return before a stop.
            LetWaitingCallersIn();
        } else {
            Nap();
        }
    }
    return 0;
}

bool ResourceManager::IsLoadingDone()
{
    // A poll also wakes the loader, so that a napping one looks at the queue again.
    WakeUp();
    return m_PendingSections.load() == 0;
}

void ResourceManager::WaitForLoading()
{
    while (!IsLoadingDone()) {
        // Sleeps just while the loader can make progress. This is asked on every round, so when
        // the loader stops or a hold begins meanwhile, the work moves to this thread.
        if (IsRunning() && !IsLoadingHeld()) {
            Platform::SleepMilliseconds(kWaitPollMs);
            continue;
        }
        // Drains the queue under one lock; a loader whose hold ends meanwhile has to wait until
        // the lock is released.
        MemberLock lock(*this);
        while (LoadNextQueuedResource()) { }
    }
    // The loader takes a finished section off the queue on its next pass;
    // the caller finds the queue empty at once.
    MemberLock lock(*this);
    NextPendingSection();
}

void ResourceManager::HoldLoading()
{
    // A second call during a hold starts the time afresh.
    m_HeldSince = Platform::GetMilliseconds();
}

void ResourceManager::ReleaseLoading()
{
    m_HeldSince = -1;
}

bool ResourceManager::IsLoadingHeld() const
{
    // Read once, so that a release in between cannot slip -1 into the subtraction. A hold begun at
    // 5000 is still in force at 5999 and over at 6000.
    const int64_t since = m_HeldSince.load();
    return since >= 0 && Platform::GetMilliseconds() - since < kLongestHoldMs;
}

float ResourceManager::GetLoadProgress()
{
    // Nothing queued gives 1, which also avoids a division by zero. With 120 queued and 30 loaded
    // the answer is 0.25.
    const int32_t queued = m_PublishedQueuedWeight.load();
    if (queued <= 0)
        return 1.0f;
    const float progress = static_cast<float>(m_PublishedLoadedWeight.load()) / static_cast<float>(queued);
    // A section can gain weight by a merge after it was queued, so the loaded sum can pass the
    // queued one.
    return progress > 1.0f ? 1.0f : progress;
}

// Adds the weight of finished sections that left the queue to the loaded part of those still on
// it: 40 done and 25 loaded of the front section give 65. It walks the queue and the map without
// taking the lock itself.
void ResourceManager::PublishLoadState()
{
    int32_t pending = 0;
    int32_t loaded = m_DoneWeight;
    for (const std::string& name : m_LoadQueue) {
        const auto found = m_Sections.find(name);
        // A name whose section is gone must not count as pending, or IsLoadingDone would stay
        // false with nothing left to load.
        if (found == m_Sections.end())
            continue;
        loaded += found->second->GetLoadedWeight();
        if (!found->second->IsLoaded())
            ++pending;
    }
    // Weights first: a poll that sees no pending section sees the full count.
    m_PublishedQueuedWeight.store(m_QueuedWeight);
    m_PublishedLoadedWeight.store(loaded);
    m_PendingSections.store(pending);
}

boost::shared_ptr<ResourceObject> ResourceManager::GetResource(
    const std::string& resourceName, const std::string& sectionName)
{
    MemberLock lock(*this);
    const boost::shared_ptr<ResourceSection> section = GetSection(sectionName);
    if (!section)
        return boost::shared_ptr<ResourceObject>();
    const boost::shared_ptr<ResourceObject> resource = section->GetResource(resourceName);
    // The error is asked before the loaded state, so that a failed resource is not tried again at
    // each fetch.
    if (!resource || resource->HasError())
        return boost::shared_ptr<ResourceObject>();
    if (!resource->IsLoaded()) {
        LoadResource(*resource);
        PublishLoadState();
    }
    // A load that failed just now still hands out the resource, with its error set; the next fetch
    // gets an empty pointer.
    return resource;
}

boost::shared_ptr<BaseObject> ResourceManager::GetResourceData(
    const std::string& resourceName, const std::string& sectionName)
{
    const boost::shared_ptr<ResourceObject> resource = GetResource(resourceName, sectionName);
    // What the payload is depends on the resource: ResourceFont gives its font, while
    // ResourceImage gives itself.
    return resource ? resource->GetObject() : boost::shared_ptr<BaseObject>();
}

void ResourceManager::OnMessage(const Message&)
{
}

// Unlike the polls, this getter and the two below take the member lock, so they can wait for the
// resource in hand.
int32_t ResourceManager::GetQueuedWeight()
{
    MemberLock lock(*this);
    return m_QueuedWeight;
}

int32_t ResourceManager::GetDoneWeight()
{
    MemberLock lock(*this);
    return m_DoneWeight;
}

int32_t ResourceManager::GetQueueLength()
{
    MemberLock lock(*this);
    return m_LoadQueue.Size();
}

} // namespace Qor2
