/*
 * Checks OpenAL_Source on the null device. It takes one reference on the buffer it is given and
 * drops it when deleted, and it skips a null buffer. It is listener-relative only when not
 * positional, and it learns its playing state only when update polls OpenAL.
 */
#include "AudioTestSupport.h"

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_Source.h"

#include <cmath>

namespace {

class OpenAL_SourceTest : public NullDeviceTest {};

} // namespace

TEST_F(OpenAL_SourceTest, HoldsOneReferenceToItsBufferAndReleasesIt) {
	auto* buffer = new OpenAL_Buffer(toneFile().c_str());
	ALuint bufferId = buffer->bufferId;
	// The buffer's count goes from 0 to 1 for this source. The source itself starts at 0 with
	// autoRelease set, and AL_BUFFER names the buffer.
	auto* source = new OpenAL_Source(buffer, false);
	EXPECT_EQ(buffer->referenceCount, 1);
	EXPECT_EQ(source->referenceCount, 0);
	EXPECT_TRUE(source->autoRelease);
	EXPECT_EQ(static_cast<ALuint>(sourceInt(source->sourceId, AL_BUFFER)), bufferId);

	// A second holder keeps the buffer alive past the source.
	buffer->referenceCount += 1;
	ALuint sourceId = source->sourceId;
	// The count is 2 before the delete and 1 after. The source's release only decrements it, so
	// the buffer's OpenAL name survives.
	delete source;
	EXPECT_FALSE(alIsSource(sourceId));
	EXPECT_EQ(buffer->referenceCount, 1);
	EXPECT_TRUE(alIsBuffer(bufferId));

	// The last holder's release deletes it.
	auto* other = new OpenAL_Source(buffer, true);
	EXPECT_EQ(buffer->referenceCount, 2);
	// The test drops its own reference (2 to 1). Deleting other then takes the count to 0, which
	// deletes the buffer.
	NodeResource::release(buffer);
	delete other;
	EXPECT_FALSE(alIsBuffer(bufferId));
}

TEST_F(OpenAL_SourceTest, ASourceWithoutBufferReleasesNothing) {
	OpenAL_Buffer unrelated(nullptr);
	// With a null buffer the destructor has nothing to release; the unrelated buffer keeps its
	// count and its name.
	auto* source = new OpenAL_Source(nullptr, true);
	EXPECT_EQ(source->buffer, nullptr);
	delete source;
	EXPECT_EQ(unrelated.referenceCount, 0);
	EXPECT_TRUE(alIsBuffer(unrelated.bufferId));
}

TEST_F(OpenAL_SourceTest, RelativeUnlessPositional) {
	for (bool positional : {false, true}) {
		SCOPED_TRACE(positional ? "positional" : "relative");
		OpenAL_Source source(nullptr, positional);
		// Non-positional sources are relative to the listener. Both kinds get an infinite max
		// distance, and a rolloff and reference distance of 1.
		EXPECT_EQ(sourceInt(source.sourceId, AL_SOURCE_RELATIVE), positional ? AL_FALSE : AL_TRUE);
		EXPECT_EQ(source.positional, positional);
		EXPECT_TRUE(std::isinf(sourceFloat(source.sourceId, AL_MAX_DISTANCE)));
		EXPECT_EQ(sourceFloat(source.sourceId, AL_ROLLOFF_FACTOR), 1.0f);
		EXPECT_EQ(sourceFloat(source.sourceId, AL_REFERENCE_DISTANCE), 1.0f);
	}
}

TEST_F(OpenAL_SourceTest, UpdatePollsTheStateOpenALReports) {
	auto* buffer = new OpenAL_Buffer(toneFile().c_str());
	OpenAL_Source source(buffer, false);
	EXPECT_EQ(source.state, AL_STOPPED);

	alSourcePlay(source.sourceId);
	// Playing through OpenAL directly leaves state at AL_STOPPED until update polls it.
	source.update(nullptr);
	EXPECT_EQ(source.state, AL_PLAYING);

	// The 0.1 s sound ends by itself; the cached state learns it at an update.
	EXPECT_TRUE(pollUntil([&] {
		source.update(nullptr);
		return source.state == AL_STOPPED;
	}));
}
