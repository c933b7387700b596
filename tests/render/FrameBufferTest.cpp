/*
 * Tests StandardFrameBuffer, the framebuffer stack in FrameBufferInterface, and FBOTexture. A test
 * draws into a target by pushing it onto the stack, which binds it for both reading and drawing,
 * and popping it again, which rebinds the entry below or the window. Pictures are drawn as
 * exact-byte clears in two horizontal bands, read back bottom row first through getPixelData, and
 * compared byte for byte. FBOTexture copies a target's colour channel into data and a texture of
 * its own that change only on refresh.
 */
#include "GLTest.h"
#include "LogCapture.h"
#include "TextureImages.h"
#include "render/FBOTexture.h"
#include "render/FrameBufferInterface.h"
#include "render/StandardFrameBuffer.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace textest;

namespace {

using Rgba = std::array<uint8_t, 4>;

// Starts at -1 so that a query that wrote nothing cannot pass for the window's 0.
GLuint boundFramebuffer(GLenum binding) {
	GLint name = -1;
	glGetIntegerv(binding, &name);
	return static_cast<GLuint>(name);
}

// Fills a rectangle of the bound draw target with one exact byte colour.
void fillRect(int x, int y, int width, int height, Rgba colour) {
	// The scissor limits glClear to the rectangle, and disabling it afterwards keeps later clears
	// full-size; a byte divided by 255 converts back to the same byte in an 8-bit normalised
	// target, so the bytes come out exact.
	glEnable(GL_SCISSOR_TEST);
	glScissor(x, y, width, height);
	glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	glDisable(GL_SCISSOR_TEST);
}

// A picture of solid rows: the lowest `bottomRows` rows in one colour, the rest in another.
std::vector<uint8_t> twoBands(int width, int height, int bottomRows, Rgba bottom, Rgba top) {
	// Rows run from y = 0 upward, the order glReadPixels returns; for example, twoBands(5, 3, 1,
	// ...) is 5 bottom-colour pixels followed by 10 top-colour pixels, 60 bytes in all.
	std::vector<uint8_t> result;
	for (int y = 0; y < height; ++y) {
		for (int x = 0; x < width; ++x) {
			const Rgba& c = y < bottomRows ? bottom : top;
			result.insert(result.end(), c.begin(), c.end());
		}
	}
	return result;
}

// Draws the two bands into the framebuffer as its users draw into one.
void drawBands(FrameBufferInterface& target, int bottomRows, Rgba bottom, Rgba top) {
	// Fills the whole target with top, then the lowest bottomRows rows with bottom; the pop
	// restores whatever binding was there before.
	FrameBufferInterface::pushFramebufferStack(target.framebufferId);
	glViewport(0, 0, target.width, target.height);
	fillRect(0, 0, target.width, target.height, top);
	fillRect(0, 0, target.width, bottomRows, bottom);
	FrameBufferInterface::popFramebufferStack();
}

std::vector<uint8_t> takePixels(FrameBufferInterface& target, size_t size) {
	// The buffer must be released with free; a null result, from an unreadable channel or an
	// unloaded target, gives an empty vector.
	uint8_t* data = target.getPixelData(0);
	std::vector<uint8_t> result;
	if (data != nullptr) {
		result.assign(data, data + size);
		std::free(data);
	}
	return result;
}

// The object's debug label, empty if it has none; it tells a new object apart from a deleted one
// whose name GL hands out again.
std::string label(GLenum identifier, GLuint name) {
	char text[64] = {};
	GLsizei length = 0;
	glGetObjectLabel(identifier, name, sizeof text, &length, text);
	return std::string(text, static_cast<size_t>(length));
}

GLenum completeness(GLuint framebuffer) {
	// Binds through the stack to ask for the status, then pops so that the previous binding comes
	// back.
	FrameBufferInterface::pushFramebufferStack(framebuffer);
	const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
	FrameBufferInterface::popFramebufferStack();
	return status;
}

// Every channel differs between the two colours, including a translucent alpha of 129, so swapped
// channels or a dropped alpha show up in the comparisons.
const Rgba kBottom = {10, 200, 131, 255};
const Rgba kTop = {250, 3, 77, 129};

class FrameBufferTest : public GLTest {};

} // namespace

TEST_F(FrameBufferTest, StackRebindsTheTargetBelowForReadAndDraw) {
	StandardFrameBuffer a(false);
	StandardFrameBuffer b(false);
	EXPECT_TRUE(FrameBufferInterface::framebufferStack.empty());
	ASSERT_NE(a.framebufferId, b.framebufferId);

	// Each push binds read and draw to the new top; each pop rebinds the entry below it, down to
	// the window's 0.
	FrameBufferInterface::pushFramebufferStack(a.framebufferId);
	FrameBufferInterface::pushFramebufferStack(b.framebufferId);
	EXPECT_EQ(boundFramebuffer(GL_READ_FRAMEBUFFER_BINDING), b.framebufferId);
	EXPECT_EQ(boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING), b.framebufferId);

	// Building a target while another is bound leaves that one bound.
	StandardFrameBuffer c(false);
	EXPECT_EQ(boundFramebuffer(GL_READ_FRAMEBUFFER_BINDING), b.framebufferId);
	EXPECT_EQ(boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING), b.framebufferId);

	FrameBufferInterface::popFramebufferStack();
	EXPECT_EQ(boundFramebuffer(GL_READ_FRAMEBUFFER_BINDING), a.framebufferId);
	EXPECT_EQ(boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING), a.framebufferId);

	FrameBufferInterface::popFramebufferStack();
	EXPECT_EQ(boundFramebuffer(GL_READ_FRAMEBUFFER_BINDING), 0u);
	EXPECT_EQ(boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING), 0u);
	EXPECT_TRUE(FrameBufferInterface::framebufferStack.empty());

	// Popping an empty stack keeps the window bound.
	glBindFramebuffer(GL_FRAMEBUFFER, a.framebufferId);
	FrameBufferInterface::popFramebufferStack();
	EXPECT_EQ(boundFramebuffer(GL_READ_FRAMEBUFFER_BINDING), 0u);
	EXPECT_EQ(boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING), 0u);
	EXPECT_TRUE(FrameBufferInterface::framebufferStack.empty());
}

// Each window size must yield a complete framebuffer: a colour texture that is unsigned normalised
// with 8 alpha bits and a linear min filter, plus a renderbuffer with depth bits, both sized like
// the window. Building it must leave nothing bound, nothing on the stack and no GL error.
TEST_F(FrameBufferTest, StandardFrameBufferIsACompleteTargetOfTheWindowsSize) {
	struct Case {
		int width;
		int height;
	};
	// 1 x 1 is the size the framebuffer starts from before it takes the window's.
	const Case cases[] = {{GLTest::WIDTH, GLTest::HEIGHT}, {800, 600}, {1, 1}};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
		glfwSetWindowSize(window, c.width, c.height);
		int windowWidth = 0;
		int windowHeight = 0;
		glfwGetWindowSize(window, &windowWidth, &windowHeight);
		ASSERT_EQ(windowWidth, c.width);
		ASSERT_EQ(windowHeight, c.height);

		StandardFrameBuffer target(false);
		EXPECT_TRUE(target.loaded);
		EXPECT_EQ(target.width, c.width);
		EXPECT_EQ(target.height, c.height);
		ASSERT_EQ(target.channels.size(), 2u);
		EXPECT_TRUE(glIsFramebuffer(target.framebufferId));
		EXPECT_TRUE(glIsTexture(target.channels[0].id));
		EXPECT_TRUE(glIsRenderbuffer(target.channels[1].id));
		EXPECT_EQ(completeness(target.framebufferId), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

		EXPECT_EQ(levelParameter(target.channels[0].id, 0, GL_TEXTURE_WIDTH), c.width);
		EXPECT_EQ(levelParameter(target.channels[0].id, 0, GL_TEXTURE_HEIGHT), c.height);
		EXPECT_EQ(levelParameter(target.channels[0].id, 0, GL_TEXTURE_RED_TYPE), GL_UNSIGNED_NORMALIZED);
		EXPECT_EQ(levelParameter(target.channels[0].id, 0, GL_TEXTURE_ALPHA_SIZE), 8);
		GLint depthBits = 0;
		glBindRenderbuffer(GL_RENDERBUFFER, target.channels[1].id);
		glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_DEPTH_SIZE, &depthBits);
		EXPECT_GT(depthBits, 0);
		GLint filter = 0;
		glBindTexture(GL_TEXTURE_2D, target.channels[0].id);
		glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
		EXPECT_EQ(filter, GL_LINEAR);
		EXPECT_TRUE(FrameBufferInterface::framebufferStack.empty());
		EXPECT_EQ(boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING), 0u);
		expectNoGLError("build");
	}
}

TEST_F(FrameBufferTest, ClearedColourReadsBackExactlyBottomRowFirst) {
	StandardFrameBuffer target(false);
	// A new size takes effect through unload and load; 5 x 3 with one bottom row leaves two top
	// rows.
	target.width = 5;
	target.height = 3;
	target.unload();
	target.load();
	drawBands(target, 1, kBottom, kTop);

	// The odd width gives rows that would shear under a 4-byte pack alignment for other formats;
	// the caller's alignment is left as it was.
	glPixelStorei(GL_PACK_ALIGNMENT, 8);
	// 5 * 3 * 4 = 60 bytes; at an 8-byte pack alignment each 20-byte row would be padded to 24
	// bytes, yet the caller's 8 must still be set afterwards.
	EXPECT_EQ(takePixels(target, 5 * 3 * 4), twoBands(5, 3, 1, kBottom, kTop));
	GLint alignment = 0;
	glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
	EXPECT_EQ(alignment, 8);
	// Puts back GL's default pack alignment for the tests that follow.
	glPixelStorei(GL_PACK_ALIGNMENT, 4);

	// The same pixels as the target itself shows when read.
	FrameBufferInterface::pushFramebufferStack(target.framebufferId);
	// With the target on the stack, (0, 0) is the bottom-left pixel in the bottom band and (4, 2)
	// the top-right pixel in the top band.
	EXPECT_EQ(pixel(0, 0), kBottom);
	EXPECT_EQ(pixel(4, 2), kTop);
	FrameBufferInterface::popFramebufferStack();
}

TEST_F(FrameBufferTest, ChannelsThatCannotBeReadBackGiveNothing) {
	StandardFrameBuffer target(false);
	LogCapture log;
	// Only channel 0, the colour texture, reads back: -1, the depth renderbuffer at 1, and the
	// absent channel 2 each return null with a warning naming the index, and so does an unloaded
	// target.
	for (int index : {-1, 1, 2}) {
		SCOPED_TRACE(index);
		EXPECT_EQ(target.getPixelData(index), nullptr);
		EXPECT_TRUE(log.has(LogLevel::Warning, "Framebuffer channel " + std::to_string(index) + " cannot be read back"));
	}
	target.unload();
	EXPECT_EQ(target.getPixelData(0), nullptr);
}

TEST_F(FrameBufferTest, ResizingBuildsNewObjectsOfTheNewSize) {
	StandardFrameBuffer target(false);
	// Labels mark the old objects: GL may hand out a deleted name again, but never its label.
	glObjectLabel(GL_FRAMEBUFFER, target.framebufferId, -1, "old");
	glObjectLabel(GL_TEXTURE, target.channels[0].id, -1, "old");
	glObjectLabel(GL_RENDERBUFFER, target.channels[1].id, -1, "old");
	const GLuint oldFramebuffer = target.framebufferId;
	const GLuint oldTexture = target.channels[0].id;
	const GLuint oldRenderbuffer = target.channels[1].id;

	// After the new size and unload, the ids are 0 and the old GL objects no longer exist; a
	// second unload must find nothing to delete.
	target.width = 32;
	target.height = 16;
	target.unload();
	EXPECT_FALSE(target.loaded);
	EXPECT_EQ(target.framebufferId, 0u);
	EXPECT_EQ(target.channels[0].id, 0u);
	EXPECT_EQ(target.channels[1].id, 0u);
	EXPECT_FALSE(glIsFramebuffer(oldFramebuffer));
	EXPECT_FALSE(glIsTexture(oldTexture));
	EXPECT_FALSE(glIsRenderbuffer(oldRenderbuffer));
	// A second unload finds nothing to delete.
	target.unload();

	// load builds fresh, unlabelled objects at 32 x 16 that are complete and drawable: 5 bottom
	// rows and 11 top rows.
	target.load();
	EXPECT_TRUE(target.loaded);
	ASSERT_NE(target.framebufferId, 0u);
	EXPECT_EQ(label(GL_FRAMEBUFFER, target.framebufferId), "");
	EXPECT_EQ(label(GL_TEXTURE, target.channels[0].id), "");
	EXPECT_EQ(label(GL_RENDERBUFFER, target.channels[1].id), "");
	EXPECT_EQ(levelParameter(target.channels[0].id, 0, GL_TEXTURE_WIDTH), 32);
	EXPECT_EQ(levelParameter(target.channels[0].id, 0, GL_TEXTURE_HEIGHT), 16);
	GLint renderbufferWidth = 0;
	GLint renderbufferHeight = 0;
	glBindRenderbuffer(GL_RENDERBUFFER, target.channels[1].id);
	glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &renderbufferWidth);
	glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &renderbufferHeight);
	EXPECT_EQ(renderbufferWidth, 32);
	EXPECT_EQ(renderbufferHeight, 16);
	EXPECT_EQ(completeness(target.framebufferId), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

	drawBands(target, 5, kBottom, kTop);
	EXPECT_EQ(takePixels(target, 32 * 16 * 4), twoBands(32, 16, 5, kBottom, kTop));
}

// load on a loaded target keeps its objects and its contents, so the 7 drawn bottom rows survive,
// and leaves the stack empty.
TEST_F(FrameBufferTest, LoadingALoadedTargetChangesNothing) {
	StandardFrameBuffer target(false);
	drawBands(target, 7, kBottom, kTop);
	const GLuint framebuffer = target.framebufferId;
	const GLuint texture = target.channels[0].id;
	const GLuint renderbuffer = target.channels[1].id;

	target.load();
	EXPECT_EQ(target.framebufferId, framebuffer);
	EXPECT_EQ(target.channels[0].id, texture);
	EXPECT_EQ(target.channels[1].id, renderbuffer);
	EXPECT_TRUE(FrameBufferInterface::framebufferStack.empty());
	EXPECT_EQ(takePixels(target, WIDTH * HEIGHT * 4), twoBands(WIDTH, HEIGHT, 7, kBottom, kTop));
}

// Destroying the target deletes its framebuffer, texture and renderbuffer.
TEST_F(FrameBufferTest, DestructionDeletesTheGLObjects) {
	GLuint framebuffer = 0;
	GLuint texture = 0;
	GLuint renderbuffer = 0;
	{
		StandardFrameBuffer target(false);
		framebuffer = target.framebufferId;
		texture = target.channels[0].id;
		renderbuffer = target.channels[1].id;
	}
	EXPECT_FALSE(glIsFramebuffer(framebuffer));
	EXPECT_FALSE(glIsTexture(texture));
	EXPECT_FALSE(glIsRenderbuffer(renderbuffer));
}

TEST_F(FrameBufferTest, FBOTextureCopiesTheColourChannel) {
	StandardFrameBuffer target(false);
	drawBands(target, 9, kBottom, kTop);

	// The copy reads channel 0 at once into its own data and its own GL texture, separate from the
	// target's colour texture, with 4 channels at the target's size.
	auto texture = std::make_unique<FBOTexture>(&target);
	EXPECT_EQ(texture->frameBuffer, &target);
	EXPECT_EQ(texture->channelIndex, 0);
	EXPECT_TRUE(texture->loaded);
	EXPECT_TRUE(texture->autoRelease);
	EXPECT_TRUE(texture->storeData);
	EXPECT_FALSE(texture->generateMipmaps);
	EXPECT_EQ(texture->src, "");
	EXPECT_EQ(texture->width, WIDTH);
	EXPECT_EQ(texture->height, HEIGHT);
	EXPECT_EQ(texture->channels, 4);
	EXPECT_EQ(texture->numPixels, WIDTH * HEIGHT);
	EXPECT_EQ(texture->numBytes, WIDTH * HEIGHT * 4);
	ASSERT_NE(texture->data, nullptr);
	const std::vector<uint8_t> drawn = twoBands(WIDTH, HEIGHT, 9, kBottom, kTop);
	EXPECT_EQ(std::vector<uint8_t>(texture->data, texture->data + texture->numBytes), drawn);
	ASSERT_NE(texture->textureId, 0u);
	EXPECT_NE(texture->textureId, target.channels[0].id);
	EXPECT_EQ(texels(texture->textureId, WIDTH, HEIGHT, 4), drawn);

	// The copy keeps what was drawn when the framebuffer draws something else ...
	drawBands(target, 2, kTop, kBottom);
	EXPECT_EQ(texels(texture->textureId, WIDTH, HEIGHT, 4), drawn);

	// ... until it is refreshed, which also follows a new framebuffer size.
	target.width = 6;
	target.height = 4;
	target.unload();
	target.load();
	drawBands(target, 2, kTop, kBottom);
	texture->refresh();
	EXPECT_EQ(texture->width, 6);
	EXPECT_EQ(texture->height, 4);
	EXPECT_EQ(texture->numPixels, 24);
	EXPECT_EQ(texture->numBytes, 96);
	const std::vector<uint8_t> redrawn = twoBands(6, 4, 2, kTop, kBottom);
	EXPECT_EQ(std::vector<uint8_t>(texture->data, texture->data + texture->numBytes), redrawn);
	EXPECT_EQ(texels(texture->textureId, 6, 4, 4), redrawn);
	// A width of 0 at level 1 means only level 0 exists.
	EXPECT_EQ(levelParameter(texture->textureId, 1, GL_TEXTURE_WIDTH), 0) << "no mipmaps are built";
}

// refresh on an unreadable channel warns and keeps the previous texture id and pixels rather than
// emptying them.
TEST_F(FrameBufferTest, FBOTextureKeepsItsPixelsWhenTheChannelCannotBeRead) {
	StandardFrameBuffer target(false);
	drawBands(target, 3, kBottom, kTop);
	FBOTexture texture(&target);
	const GLuint textureId = texture.textureId;
	LogCapture log;

	texture.channelIndex = 1;
	texture.refresh();
	EXPECT_TRUE(log.has(LogLevel::Warning, "Framebuffer channel 1 cannot be read back"));
	EXPECT_EQ(texture.textureId, textureId);
	EXPECT_EQ(texture.width, WIDTH);
	EXPECT_EQ(texels(texture.textureId, WIDTH, HEIGHT, 4), twoBands(WIDTH, HEIGHT, 3, kBottom, kTop));
}
