/*
 * Runs OpenAL_SoundSimple and OpenAL_SoundStream on the NullDeviceTest fixture and checks what
 * reaches their OpenAL source. The source gain is the sound's own gain times the global masterGain
 * times its category's entry in categoryGain. That gain is read only when play is called, and a
 * negative product plays as 0. Play, pause, stop and update drive the source's cached state and
 * currentSample. Positional sounds take their position from the Transform that holds them, and
 * deleting a sound deletes its OpenAL source and buffer.
 */
#include "AudioTestSupport.h"

#include "audio/Gain.h"
#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_SoundStream.h"
#include "audio/OpenAL_Source.h"
#include "core/Transform.h"

namespace {

// Adds nothing to NullDeviceTest; it only gives these tests their own suite name.
class OpenAL_SoundTest : public NullDeviceTest {};


} // namespace

TEST_F(OpenAL_SoundTest, PlayUsesOwnGainTimesMasterTimesCategory) {
	struct Case {
		const char* what;
		float gain;
		float master;
		const char* category;
		float categoryValue; // negative: leave the table as it is
		float expected;
	};
	// Worked case one: own gain 1.0 × master 0.8 × sfx 0.5 gives 0.4. Case three never writes
	// "ambience", so the product is 0.
	const Case cases[] = {
		{"sfx at half under master 0.8", 1.0f, 0.8f, "sfx", 0.5f, 0.4f},
		{"own gain", 0.5f, 1.0f, "music", 1.0f, 0.5f},
		{"unknown category plays silent", 1.0f, 1.0f, "ambience", -1.0f, 0.0f},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		OpenAL_SoundSimple sound(toneFile().c_str(), false, false, c.category);
		// masterGain and categoryGain are globals shared by every case, so each case sets what it
		// depends on before play reads them.
		masterGain = c.master;
		if (c.categoryValue >= 0.0f) {
			categoryGain[c.category] = c.categoryValue;
		}
		sound.gain = c.gain;
		sound.play(false);
		EXPECT_FLOAT_EQ(sourceFloat(sound, AL_GAIN), c.expected);
		EXPECT_EQ(sound.source->state, AL_PLAYING);
	}
	// The test never wrote "ambience", yet at() finds it at 0 instead of throwing, so the unknown
	// category ended up in the table as silent.
	EXPECT_EQ(categoryGain.at("ambience"), 0.0f);
}

TEST_F(OpenAL_SoundTest, GainsAreReadAtPlayOnlyAndNegativeOnesAreSilent) {
	OpenAL_SoundSimple sound(toneFile().c_str(), false, false, "voice");
	sound.play(false);
	EXPECT_FLOAT_EQ(sourceFloat(sound, AL_GAIN), 1.0f);

	categoryGain["voice"] = 0.25f;
	// update leaves the gain from the last play even though the category changed; only the next
	// play picks up 0.25.
	sound.update(nullptr);
	EXPECT_FLOAT_EQ(sourceFloat(sound, AL_GAIN), 1.0f);
	sound.play(false);
	EXPECT_FLOAT_EQ(sourceFloat(sound, AL_GAIN), 0.25f);

	// OpenAL would refuse a negative gain and keep playing at the old one.
	categoryGain["voice"] = -1.0f;
	sound.play(false);
	EXPECT_FLOAT_EQ(sourceFloat(sound, AL_GAIN), 0.0f);
	EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAL_SoundTest, PlayPauseStopAndLoop) {
	OpenAL_SoundSimple sound(toneFile(2205).c_str(), false, true, "sfx");
	// Before any play the position reads -1. With true as the third constructor argument, the
	// sound is auto-released and held by no one yet.
	EXPECT_EQ(sound.getCurrentSample(), -1);
	EXPECT_EQ(sound.referenceCount, 0);
	EXPECT_TRUE(sound.autoRelease);

	sound.play(true);
	EXPECT_EQ(sourceInt(sound, AL_LOOPING), AL_TRUE);
	EXPECT_TRUE(sound.source->looping);

	// A looping 0.05 s sound comes back to its start instead of stopping.
	int32_t furthest = 0;
	// Polls until currentSample falls below the furthest position seen, which is the wrap back to
	// the start. Every poll must still see AL_PLAYING, so the loop never stopped on the way.
	bool wrapped = pollUntil([&] {
		sound.update(nullptr);
		EXPECT_EQ(sound.source->state, AL_PLAYING);
		if (sound.currentSample < furthest) {
			return true;
		}
		furthest = std::max(furthest, sound.currentSample);
		return false;
	});
	EXPECT_TRUE(wrapped);
	EXPECT_GT(furthest, 0);
	EXPECT_LT(furthest, 2205);

	sound.pause();
	sound.update(nullptr);
	EXPECT_EQ(sound.source->state, AL_PAUSED);
	// pause also clears the source's looping flag.
	EXPECT_FALSE(sound.source->looping);
	int32_t pausedAt = sound.getCurrentSample();
	EXPECT_GE(pausedAt, 0);
	// update copies the paused position into currentSample, so the cached field and
	// getCurrentSample agree.
	EXPECT_EQ(sound.currentSample, pausedAt);

	sound.stop();
	EXPECT_EQ(sound.source->state, AL_STOPPED);
	// stop resets the position to -1 at once, and a later update keeps it there.
	EXPECT_EQ(sound.getCurrentSample(), -1);
	sound.update(nullptr);
	EXPECT_EQ(sound.currentSample, -1);

	// Without loop it ends by itself.
	sound.play(false);
	EXPECT_TRUE(pollUntil([&] {
		sound.update(nullptr);
		return sound.source->state == AL_STOPPED;
	}));
	EXPECT_EQ(sound.currentSample, -1);
}

TEST_F(OpenAL_SoundTest, PauseOfAPlainSoundAlwaysPauses) {
	OpenAL_SoundSimple simple(toneFile().c_str(), false, false, "sfx");
	simple.pause();
	EXPECT_EQ(simple.source->state, AL_PAUSED);

	// A stream only pauses while it plays.
	OpenAL_SoundStream stream(toneFile().c_str(), false, 441, 4, "sfx");
	stream.pause();
	EXPECT_EQ(stream.source->state, AL_STOPPED);
	EXPECT_EQ(stream.getCurrentSample(), -1);
}

TEST_F(OpenAL_SoundTest, PositionalSoundsFollowTheirFirstParent) {
	Transform parent;
	parent.translate(1.0f, 2.0f, -3.0f, false);
	auto* positional = new OpenAL_SoundSimple(toneFile().c_str(), true, true, "sfx");
	auto* fixed = new OpenAL_SoundSimple(toneFile().c_str(), false, true, "sfx");
	OpenAL_SoundSimple orphan(toneFile().c_str(), true, false, "sfx");
	parent.addChild(positional, false);
	parent.addChild(fixed, false);

	positional->update(nullptr);
	fixed->update(nullptr);
	orphan.update(nullptr);
	// Each sound read its position at update. The positional child takes the parent's translation
	// (1, 2, -3), while the non-positional child and the parentless orphan stay at the origin.
	EXPECT_EQ(sourceVec3(*positional, AL_POSITION), glm::vec3(1.0f, 2.0f, -3.0f));
	EXPECT_EQ(sourceVec3(*fixed, AL_POSITION), glm::vec3(0.0f));
	EXPECT_EQ(sourceVec3(orphan, AL_POSITION), glm::vec3(0.0f));

	parent.translate(0.0f, 0.0f, -1.0f);
	positional->update(nullptr);
	// Moving the parent by -1 on z gives -3 + -1 = -4 at the next update.
	EXPECT_EQ(sourceVec3(*positional, AL_POSITION), glm::vec3(1.0f, 2.0f, -4.0f));
	// The parent releases the auto-released sounds when it goes.
}

TEST_F(OpenAL_SoundTest, DeletingASoundDeletesItsSourceAndBuffer) {
	auto* sound = new OpenAL_SoundSimple(toneFile().c_str(), false, false, "sfx");
	ALuint sourceId = sound->source->sourceId;
	ALuint bufferId = sound->source->buffer->bufferId;
	// The source starts unreferenced while the buffer counts one holder, the source. autoRelease
	// is false because the third constructor argument was false.
	EXPECT_EQ(sound->source->referenceCount, 0);
	EXPECT_EQ(sound->source->buffer->referenceCount, 1);
	EXPECT_FALSE(sound->autoRelease);
	sound->play(false);
	// Deleting while playing is allowed; both OpenAL names are gone afterwards.
	delete sound;
	EXPECT_FALSE(alIsSource(sourceId));
	EXPECT_FALSE(alIsBuffer(bufferId));
}
