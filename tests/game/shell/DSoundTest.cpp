/*
 * Makes the game's sounds from resource entries, plays them and compares the channel and loop flag
 * each sound remembers with the state of the mixer. A sound keeps its latest play only, and a
 * channel of -1 stands for no play. The last test builds a sound directly, with sound output off.
 */
#include "tests/engine/media/SoundTestSupport.h"

#include "engine/core/ObjectFactory.h"
#include "engine/core/PropertyTree.h"
#include "engine/resources/ResourceObject.h"
#include "game/shell/DSound.h"
#include "game/app/GameTypes.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

namespace {

// A "Sound" entry as a resource description gives it, made through the
// game's factories.
boost::shared_ptr<ResourceDSound> MakeGameSoundResource(const std::string& file)
{
    // The game's types have to be registered before the entry is created, since the factory
    // chooses the class from the node's type, "Sound". The cast gives null if that is not the
    // game's own kind.
    Qor2::ObjectFactory factory;
    RegisterGameTypes(factory);
    auto node = boost::make_shared<Qor2::PropertyNode>("SOUND", "Sound");
    node->AddValue(new Qor2::PropertyValue("file", file, true));
    return boost::dynamic_pointer_cast<ResourceDSound>(factory.CreateShared(node));
}

boost::shared_ptr<DSound> LoadGameSound(const std::string& file)
{
    const boost::shared_ptr<ResourceDSound> resource = MakeGameSoundResource(file);
    EXPECT_TRUE(resource) << "\"Sound\" makes the game's kind";
    if (!resource)
        return nullptr;
    // The result of Load is not looked at here; the caller asserts on the returned sound, which is
    // null if the object is of another kind.
    resource->Load();
    return boost::dynamic_pointer_cast<DSound>(resource->GetObject());
}

class GameSound : public SoundTestSupport::SoundFixture { };

TEST_F(GameSound, RemembersTheChannelAndLoopOfItsLastPlay)
{
    WriteWav("tone.wav", 22050, 22050);
    const boost::shared_ptr<DSound> sound = LoadGameSound("tone.wav");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetChannel(), -1) << "before its first play";

    // The first play loops, so it cannot run out before the mixer is asked about it further down.
    const int32_t first = sound->Play(true, 1.0f, 0.0f, 1.0f);
    const int32_t second = sound->Play(false, 1.0f, 0.0f, 1.0f);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(sound->GetChannel(), second) << "only the last play is kept";
    EXPECT_FALSE(sound->IsLooped());
    EXPECT_TRUE(m_Mixer->GetChannelState(first).playing) << "the earlier play is left alone";

    sound->Play(true, 1.0f, 0.0f, 1.0f);
    // Read before Stop, which sets the sound's channel back to -1; the mixer still has to be asked
    // about the old number.
    const int32_t looping = sound->GetChannel();
    EXPECT_TRUE(sound->IsLooped());
    sound->Stop();
    EXPECT_FALSE(m_Mixer->GetChannelState(looping).playing);
    EXPECT_EQ(sound->GetChannel(), -1);
    EXPECT_FALSE(sound->IsLooped());
}

TEST_F(GameSound, AMissingFileIsAnErrorAndPlaysNothing)
{
    const boost::shared_ptr<ResourceDSound> resource = MakeGameSoundResource("missing.wav");
    ASSERT_TRUE(resource);
    EXPECT_FALSE(resource->Load());
    // A failed load still counts as loaded and still leaves a sound object. Callers can therefore
    // play it without a special case and get -1.
    EXPECT_TRUE(resource->IsLoaded());
    EXPECT_EQ(resource->GetError(), Qor2::RESOURCE_ERROR_FILE_NOT_FOUND);
    const auto sound = boost::dynamic_pointer_cast<DSound>(resource->GetObject());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Play(false, 1.0f, 0.0f, 1.0f), -1);
}

// Uses no sound fixture, because it needs sound output to be off; the assertion stops the test if
// something has turned it on.
TEST(GameSoundOff, PlaysKeepTheChannelAtMinusOne)
{
    ASSERT_FALSE(Qor2::g_SoundEnabled);
    DSound sound(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(sound.Play(true, 1.0f, 0.0f, 1.0f), -1);
    EXPECT_EQ(sound.GetChannel(), -1);
    // Stopping with nothing playing leaves the channel at -1.
    sound.Stop();
    EXPECT_EQ(sound.GetChannel(), -1);
}

} // namespace
