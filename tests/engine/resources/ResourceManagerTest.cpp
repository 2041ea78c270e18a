/*
 * Checks how the resource manager reads descriptions, queues sections, loads them and reports
 * progress, both with its loader thread running and with the calling thread doing the work.
 * Counting resources made by a test factory write each load into a LoadLog shared by reference,
 * and the tests compare that log with the manager's own answers. Tests that need exact counts stop
 * the loader first through MakeIdleManager; those about holding, polling, overlap and destruction
 * keep it running and wait on the log's counters before they act. Section contents come from one
 * description text, extended by a second file in a single test.
 */
#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceObject.h"
#include "engine/resources/ResourceSection.h"
#include "tests/engine/resources/ResourceTestSupport.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace {

using ResourceTesting::DataFolderFixture;

// What the counting resources went through.
struct LoadLog {
    // Guards the map alone; the counters are atomic, so tests can read them while a load is in
    // progress.
    std::mutex mutex;
    // Keyed by file and not by id, because ids such as "a" occur in more than one section.
    std::map<std::string, int> loads;
    std::atomic<int> running { 0 };
    // High-water mark of running; it stays at 1 as long as no two loads overlap.
    std::atomic<int> mostAtOnce { 0 };
    std::atomic<int> started { 0 };
    std::atomic<int> finished { 0 };
    // Resources marked "held" finish their load only once this is set.
    std::atomic<bool> released { false };

    int Loads(const std::string& file)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A file that was not loaded gets a new entry of zero here, so the caller reads 0. The
        // insertion is also why reading needs the lock.
        return loads[file];
    }
};

class Payload : public Qor2::BaseObject { };

// A resource kind that counts its loads; "fail" makes a load fail, "delay"
// makes it take that many milliseconds.
class CountingResource : public Qor2::ResourceObject {
public:
    // The log is kept by reference and has to outlive the resource. A missing "delay" means 0; a
    // text that is no number makes std::stoi throw.
    CountingResource(const boost::shared_ptr<Qor2::PropertyNode>& node, LoadLog& log)
        : Qor2::ResourceObject(node)
        , m_Log(log)
        , m_Fail(node->GetPropertyBool("fail"))
        , m_DelayMs(node->HasProperty("delay") ? std::stoi(node->GetPropertyString("delay")) : 0)
        , m_Held(node->GetPropertyBool("held"))
    {
    }

    bool Load() override
    {
        // Running before started, so that a load seen started is in hand.
        const int running = ++m_Log.running;
        ++m_Log.started;
        int most = m_Log.mostAtOnce;
        // Raises the maximum without a lock. With most at 1 and running at 2 it tries to store 2;
        // if another thread changed the value first, the failed exchange puts the new value in
        // most and the test is made again, so a larger maximum is not overwritten.
        while (running > most && !m_Log.mostAtOnce.compare_exchange_weak(most, running)) { }
        if (m_DelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_DelayMs));
        // Spins until a test sets released, so a test that loads the "held" section must set it,
        // or the load does not return.
        while (m_Held && !m_Log.released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        {
            // Taken after the waiting is over, so that Loads() is not blocked by a delayed or held
            // resource.
            std::lock_guard<std::mutex> lock(m_Log.mutex);
            ++m_Log.loads[m_File];
        }
        // A failing load has already been counted above, which lets tests tell a new attempt from
        // a remembered failure.
        if (m_Fail)
            SetError(Qor2::RESOURCE_ERROR_INVALID_FORMAT);
        else
            m_Payload = boost::make_shared<Payload>();
        // Set after a failure too: such a resource is loaded and has an error at once, and just
        // the return value and the error tell it from a good one.
        SetLoaded();
        --m_Log.running;
        // Comes last, so once finished equals started no counted load is still running.
        ++m_Log.finished;
        return !HasError();
    }
    // Null until a load has succeeded, so a failed resource has no object to hand out.
    boost::shared_ptr<Qor2::BaseObject> GetObject() override { return m_Payload; }

private:
    LoadLog& m_Log;
    bool m_Fail;
    int m_DelayMs;
    bool m_Held;
    boost::shared_ptr<Qor2::BaseObject> m_Payload;
};

// Passes its log on to the resources it makes, so one LoadLog sees the loads of all sections.
class CountingFactory : public Qor2::SharedFactory {
public:
    explicit CountingFactory(LoadLog& log)
        : m_Log(log)
    {
    }
    boost::shared_ptr<Qor2::BaseObject> Create(boost::shared_ptr<Qor2::PropertyNode> node) override
    {
        return boost::make_shared<CountingResource>(node, m_Log);
    }

private:
    LoadLog& m_Log;
};

// Makes something that is no resource.
class PlainFactory : public Qor2::SharedFactory {
public:
    boost::shared_ptr<Qor2::BaseObject> Create(boost::shared_ptr<Qor2::PropertyNode>) override
    {
        return boost::make_shared<Payload>();
    }
};

// The sections differ in what they provoke: "three" and "five" share ids but not files, and their
// sizes make the weights easy to tell apart. "mixed" has one usable entry out of four, "slow"
// takes at least 4 x 20 = 80 ms, and "held" blocks on its first resource until released.
const char* const kDescription = R"(<root><Vector id="Sections">
  <Section name="three">
    <Counted id="a" file="three/a"/><Counted id="b" file="three/b"/><Counted id="c" file="three/c"/>
  </Section>
  <Section name="five">
    <Counted id="a" file="five/a"/><Counted id="b" file="five/b"/><Counted id="c" file="five/c"/>
    <Counted id="d" file="five/d"/><Counted id="e" file="five/e"/>
  </Section>
  <Section name="lazy" ondemand="true"><Counted id="x" file="lazy/x"/><Counted id="y" file="lazy/y"/></Section>
  <Section name="broken"><Counted id="bad" file="broken/bad" fail="true"/><Counted id="good" file="broken/good"/></Section>
  <Section name="mixed">
    <Counted id="ok" file="mixed/ok"/><Nope id="unknown"/><Plain id="plain"/><String id="note" value="no node"/>
  </Section>
  <Section name="slow">
    <Counted id="1" file="slow/1" delay="20"/><Counted id="2" file="slow/2" delay="20"/>
    <Counted id="3" file="slow/3" delay="20"/><Counted id="4" file="slow/4" delay="20"/>
  </Section>
  <Section name="held"><Counted id="long" file="held/long" held="true"/><Counted id="short" file="held/short"/></Section>
</Vector></root>)";

class ResourceManagerTest : public DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        m_Factory = boost::make_shared<Qor2::ObjectFactory>();
        // The factory keeps a reference to m_Loads, so the fixture's log is the one the tests
        // read.
        m_Factory->RegisterSharedFactory("Counted", boost::make_shared<CountingFactory>(m_Loads));
        m_Factory->RegisterSharedFactory("Plain", boost::make_shared<PlainFactory>());
        TestSupport::WriteTextFile(m_Folder + "/res/main.xml", kDescription);
    }

    // The description file has to be added before LoadDescriptions reads it. Nothing is queued
    // yet, so the loader has no work until a test calls LoadSection.
    boost::shared_ptr<Qor2::ResourceManager> MakeManager()
    {
        const auto manager = boost::make_shared<Qor2::ResourceManager>(m_Factory);
        manager->AddDescriptionFile("res/main.xml");
        manager->LoadDescriptions();
        return manager;
    }

    // A manager whose loader thread has ended, so that only the caller loads.
    boost::shared_ptr<Qor2::ResourceManager> MakeIdleManager()
    {
        const auto manager = MakeManager();
        manager->RequestStop();
        // RequestStop merely asks. Without this wait the loader could still take a section that
        // the test queues next, and the exact counts would depend on timing.
        manager->WaitForStop(-1);
        return manager;
    }

    // Declared before m_Factory and therefore destroyed after it, since the factories refer to it.
    LoadLog m_Loads;
    boost::shared_ptr<Qor2::ObjectFactory> m_Factory;
};

TEST_F(ResourceManagerTest, DescriptionsMakeSectionsOfTheResourcesTheFactoryMakes)
{
    TestSupport::WriteTextFile(m_Folder + "/res/later.xml",
        R"(<root><Vector id="Sections"><Section name="three"><Counted id="more" file="later/more"/>
           <Counted id="b" file="later/b"/></Section><Section name="lazy"/><Section name="fresh" ondemand="true"/>
           </Vector></root>)");
    TestSupport::WriteTextFile(m_Folder + "/res/nosections.xml", "<root><Vector id=\"Other\"/></root>");
    TestSupport::WriteTextFile(m_Folder + "/res/broken.xml", "<root><Vector id=\"Sections\">");
    const auto manager = boost::make_shared<Qor2::ResourceManager>(m_Factory);
    // Order matters, because later.xml has to merge into the sections of main.xml. The last three
    // give no sections: one has no "Sections" vector, one is cut off and one does not exist. They
    // must not spoil what the others gave.
    for (const char* file : { "res/main.xml", "res/later.xml", "res/nosections.xml", "res/broken.xml", "res/none.xml" })
        manager->AddDescriptionFile(file);
    manager->LoadDescriptions();

    const auto three = manager->GetSection("three");
    ASSERT_TRUE(three);
    // A later file's section of the same name adds its resources; one of the
    // same name replaces the earlier in its place.
    std::vector<std::string> files;
    for (const auto& entry : three->GetResources())
        files.push_back(entry.second->GetFile());
    EXPECT_EQ(files, (std::vector<std::string> { "three/a", "later/b", "three/c", "later/more" }));
    // main.xml sets ondemand for "lazy" and later.xml declares it again without the attribute and
    // without resources; neither the flag nor the two resources may be lost.
    EXPECT_TRUE(manager->GetSection("lazy")->IsOnDemand()) << "on demand when either declaration says so";
    EXPECT_EQ(manager->GetSection("lazy")->GetResources().size(), 2u);
    EXPECT_TRUE(manager->GetSection("fresh")->IsOnDemand());

    const auto mixed = manager->GetSection("mixed");
    ASSERT_TRUE(mixed);
    // "Nope" has no factory, "Plain" makes an object that is no resource, and "String" is a value
    // and not a node, which leaves "ok".
    EXPECT_EQ(mixed->GetResources().size(), 1u) << "only the node the factory made a resource of is kept";
    EXPECT_TRUE(mixed->HasResource("ok"));
    EXPECT_FALSE(manager->HasResource("unknown", "mixed"));
    // Just the unregistered type is worth a message box; the plain object and the unusable files
    // are passed over without one.
    ASSERT_EQ(TestSupport::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(TestSupport::ShownMessageBoxes()[0].text.find("Type not found: Nope"), std::string::npos);
    EXPECT_FALSE(manager->GetSection("nosuch"));
}

TEST_F(ResourceManagerTest, QueueingFollowsTheSectionsState)
{
    const auto manager = MakeIdleManager();
    EXPECT_FALSE(manager->LoadSection("lazy")) << "an on-demand section is never queued";
    EXPECT_FALSE(manager->LoadSection("nosuch")) << "an undefined name queues nothing";
    EXPECT_EQ(manager->GetQueueLength(), 0);

    EXPECT_TRUE(manager->LoadSection("three"));
    // Asking again for a queued section still answers true, but adds neither a second entry nor
    // its weight: the length stays 1 and the weight 3.
    EXPECT_TRUE(manager->LoadSection("three"));
    EXPECT_EQ(manager->GetQueueLength(), 1);
    EXPECT_EQ(manager->GetQueuedWeight(), 3);

    manager->WaitForLoading();
    EXPECT_EQ(manager->GetQueueLength(), 0);
    EXPECT_FALSE(manager->LoadSection("three")) << "a loaded section is not queued again";
    // The queued weight is a running total and not what is left, so it stays at 3 after the queue
    // has emptied, and the refused request adds nothing.
    EXPECT_EQ(manager->GetQueuedWeight(), 3);
    EXPECT_EQ(manager->GetDoneWeight(), 3);
}

TEST_F(ResourceManagerTest, WaitForLoadingLoadsTheQueueItselfWhenTheLoaderDoesNotRun)
{
    const auto manager = MakeIdleManager();
    ASSERT_FALSE(manager->IsRunning());
    manager->LoadSection("three");
    manager->LoadSection("five");
    // With the loader ended, a wait that merely slept would not return; the calling thread has to
    // load the 3 + 5 resources itself.
    manager->WaitForLoading();
    EXPECT_TRUE(manager->IsLoadingDone());
    EXPECT_TRUE(manager->GetSection("five")->IsLoaded());
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 1.0f);
}

TEST_F(ResourceManagerTest, AHeldLoaderLeavesTheQueueToCallersUntilReleased)
{
    const auto manager = MakeManager();
    // Held before anything is queued, or the loader could take "three" at once.
    manager->HoldLoading();
    ASSERT_TRUE(manager->LoadSection("three"));
    ASSERT_TRUE(manager->LoadSection("five"));
    // Gives a loader that ignored the hold time to show itself in the started counter.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(m_Loads.started, 0) << "the held loader took nothing off the queue";
    EXPECT_FALSE(manager->IsLoadingDone());
    EXPECT_TRUE(manager->GetResource("e", "five")->IsLoaded()) << "a fetch loads at once all the same";
    // While held, a wait loads the queue itself instead of waiting for it.
    manager->WaitForLoading();
    EXPECT_TRUE(manager->GetSection("three")->IsLoaded());

    // A loaded section is refused by LoadSection, so it is unloaded first to give the released
    // loader something to do.
    manager->UnloadSection("three");
    ASSERT_TRUE(manager->LoadSection("three"));
    manager->ReleaseLoading();
    EXPECT_FALSE(manager->IsLoadingHeld());
    // Polls for about two seconds or more instead of calling WaitForLoading, which may load on
    // this thread and would hide a loader that did not wake up.
    for (int i = 0; i < 2000 && !manager->IsLoadingDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(manager->IsLoadingDone()) << "the released loader went through the queue";
    EXPECT_TRUE(manager->GetSection("three")->IsLoaded());
}

TEST_F(ResourceManagerTest, AHoldNobodyReleasesEndsByItself)
{
    const auto manager = MakeManager();
    manager->HoldLoading();
    ASSERT_TRUE(manager->LoadSection("three"));
    // Three times the longest hold leaves room for the loads and a slow machine, yet ends the test
    // if the hold does not lapse.
    const auto limit = std::chrono::milliseconds(3 * Qor2::ResourceManager::kLongestHoldMs);
    const auto start = std::chrono::steady_clock::now();
    // The loop just asks and fetches nothing, so the loader itself must have done the loading once
    // the hold lapsed.
    while (!manager->IsLoadingDone() && std::chrono::steady_clock::now() - start < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(manager->IsLoadingDone());
    EXPECT_FALSE(manager->IsLoadingHeld());
}

TEST_F(ResourceManagerTest, ProgressCountsOnlyWhatWasQueuedSinceTheLastClear)
{
    const auto manager = MakeIdleManager();
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 1.0f) << "nothing queued";
    manager->LoadSection("three");
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 0.0f);
    // A fetch of a queued resource counts towards progress as a load from the queue does: one of
    // three is done.
    manager->GetResource("a", "three");
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 1.0f / 3.0f);

    // Forgets both the queued and the done weight. Without it the next value would be 1/8 instead
    // of 0, and the two fetches would give 3/8 instead of 2/5.
    manager->ClearLoadQueue();
    manager->LoadSection("five");
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 0.0f);
    manager->GetResource("a", "five");
    manager->GetResource("b", "five");
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 2.0f / 5.0f);
    manager->WaitForLoading();
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 1.0f);
}

TEST_F(ResourceManagerTest, UnloadingAQueuedSectionTakesItOffAndProgressStaysBelowOne)
{
    const auto manager = MakeIdleManager();
    manager->LoadSection("three");
    manager->GetResource("a", "three");
    manager->UnloadSection("three");
    EXPECT_EQ(manager->GetQueueLength(), 0);
    EXPECT_FALSE(manager->GetSection("three")->GetResource("a")->IsLoaded());
    // The queue is empty, but the unloaded section was not completed, so progress must not jump to
    // full; clearing the queue is what resets it to 1.
    EXPECT_LT(manager->GetLoadProgress(), 1.0f);
    manager->ClearLoadQueue();
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 1.0f);

    manager->LoadSection("five");
    // Removing a queued section has to take its queue entry along, or loading would not count as
    // done.
    manager->RemoveSection("five");
    EXPECT_EQ(manager->GetQueueLength(), 0);
    EXPECT_FALSE(manager->GetSection("five"));
    EXPECT_TRUE(manager->IsLoadingDone());
}

TEST_F(ResourceManagerTest, FailedResourceIsFetchedAgainOnlyAfterItsSectionWasUnloaded)
{
    const auto manager = MakeIdleManager();
    const auto first = manager->GetResource("bad", "broken");
    ASSERT_TRUE(first) << "the fetch that tried the load returns the resource";
    EXPECT_EQ(first->GetError(), Qor2::RESOURCE_ERROR_INVALID_FORMAT);
    // The failure is remembered: this fetch gives null and does not try the file again, so the
    // count below stays at 1.
    EXPECT_FALSE(manager->GetResource("bad", "broken"));
    EXPECT_FALSE(manager->GetResourceData("bad", "broken"));
    EXPECT_EQ(m_Loads.Loads("broken/bad"), 1);

    // Unloading drops the remembered error, so the next fetch makes a second attempt and again
    // returns the resource that it tried.
    manager->UnloadSection("broken");
    EXPECT_TRUE(manager->GetResource("bad", "broken"));
    EXPECT_EQ(m_Loads.Loads("broken/bad"), 2);
}

// However often the section loads, from the queue or on a fetch.
TEST_F(ResourceManagerTest, AFailedLoadIsLoggedOnceWithItsFileAndWhy)
{
    const auto manager = MakeIdleManager();
    manager->LoadSection("broken");
    manager->WaitForLoading();
    manager->UnloadSection("broken");
    EXPECT_TRUE(manager->GetResource("bad", "broken"));
    // One load came from the queue and one from the fetch, so there were two failures that could
    // have been logged.
    EXPECT_EQ(m_Loads.Loads("broken/bad"), 2);
    const std::string line = "The resource broken/bad could not be loaded: Invalid format.";
    EXPECT_NE(m_Log.find(line), std::string::npos) << m_Log;
    // The first and last position being equal means that the line occurs once.
    EXPECT_EQ(m_Log.find(line), m_Log.rfind(line)) << m_Log;
    EXPECT_FALSE(LogContains("broken/good")) << m_Log;
}

TEST_F(ResourceManagerTest, FetchesOfMissingThingsGiveNothing)
{
    const auto manager = MakeIdleManager();
    EXPECT_FALSE(manager->GetResource("a", "nosuch"));
    EXPECT_FALSE(manager->GetResource("nosuch", "three"));
    EXPECT_FALSE(manager->GetResourceData("nosuch", "three"));
    // The resource exists, but is of another kind, so the typed getter gives null.
    EXPECT_FALSE(manager->GetImage("a", "three")) << "not an image";
    EXPECT_TRUE(manager->GetResourceData("x", "lazy")) << "on-demand resources load when fetched";
    EXPECT_EQ(m_Loads.Loads("lazy/x"), 1);
    // Fetching one resource of an on-demand section leaves its neighbour unloaded.
    EXPECT_EQ(m_Loads.Loads("lazy/y"), 0);
}

TEST_F(ResourceManagerTest, LoaderThreadAndFetchesLoadEveryResourceExactlyOnce)
{
    const auto manager = MakeManager();
    // Queued first so that its delays keep the loader busy while this thread fetches from "five",
    // which is when two loads could overlap.
    ASSERT_TRUE(manager->LoadSection("slow"));
    ASSERT_TRUE(manager->LoadSection("three"));
    ASSERT_TRUE(manager->LoadSection("five"));
    // Asked for before its section's turn: loads at once on this thread.
    const auto early = manager->GetResource("e", "five");
    ASSERT_TRUE(early);
    EXPECT_TRUE(early->IsLoaded());
    manager->WaitForLoading();
    for (const char* section : { "slow", "three", "five" }) {
        for (const auto& entry : manager->GetSection(section)->GetResources()) {
            EXPECT_TRUE(entry.second->IsLoaded()) << section << "/" << entry.first;
            // A count of 2 would mean that the loader loaded "five/e" again when it reached the
            // section after the early fetch.
            EXPECT_EQ(m_Loads.Loads(entry.second->GetFile()), 1) << entry.second->GetFile();
        }
    }
    EXPECT_EQ(m_Loads.mostAtOnce, 1) << "loads never overlap";
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 1.0f);
}

TEST_F(ResourceManagerTest, PollsAnswerWhileTheLoaderIsInTheMiddleOfALoad)
{
    const auto manager = MakeManager();
    ASSERT_TRUE(manager->LoadSection("held"));
    // From here on the loader is inside the load of "held/long", which cannot end before released
    // is set.
    while (m_Loads.started == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Releases the load after the polls, or after a while in any case, so
    // that a poll that waits for the load ends too.
    std::promise<void> polled;
    std::thread release([this, answered = polled.get_future()] {
        // Returns as soon as the polls are over, or after two seconds if one of them is stuck
        // behind the load.
        answered.wait_for(std::chrono::seconds(2));
        m_Loads.released = true;
    });
    const bool done = manager->IsLoadingDone();
    const float progress = manager->GetLoadProgress();
    polled.set_value();
    EXPECT_EQ(m_Loads.running, 1) << "both polls returned while the load was still in hand";
    EXPECT_FALSE(done);
    // Neither of the section's two resources is finished, so a resource in hand does not count as
    // part done.
    EXPECT_FLOAT_EQ(progress, 0.0f);
    // Between the thread's start and this join there are no ASSERT checks: one that returned early
    // would destroy a joinable thread, which terminates the program.
    release.join();
    manager->WaitForLoading();
    EXPECT_EQ(manager->GetQueueLength(), 0);
    EXPECT_FLOAT_EQ(manager->GetLoadProgress(), 1.0f);
}

TEST_F(ResourceManagerTest, ACallerWaitsOnlyForTheResourceInHandNotForTheRestOfTheQueue)
{
    const auto manager = MakeManager();
    ASSERT_TRUE(manager->LoadSection("slow"));
    // Yields instead of sleeping, to act while the first of the four resources is likely still
    // loading.
    while (m_Loads.started == 0)
        std::this_thread::yield();
    const int startedBefore = m_Loads.started;
    manager->ClearLoadQueue();
    // The loader may have begun one more resource in the moment before the
    // call; it must not go on through the section while the call waits.
    EXPECT_LE(m_Loads.started, startedBefore + 1);
    manager->WaitForLoading();
    // Two of the four may be finished, the one in hand and one more begun before the clear; four
    // would mean that the loader kept to its old section.
    EXPECT_LT(m_Loads.finished, 4) << "the cleared queue was not loaded to its end";
}

TEST_F(ResourceManagerTest, DestructionWaitsForTheResourceInHandAndStopsBetweenResources)
{
    {
        const auto manager = MakeManager();
        manager->LoadSection("slow");
        while (m_Loads.started == 0)
            std::this_thread::yield();
    }
    EXPECT_EQ(m_Loads.started, m_Loads.finished) << "no load is cut off";
    EXPECT_LT(m_Loads.finished, 4) << "the loader stopped before the section was done";
}

} // namespace
