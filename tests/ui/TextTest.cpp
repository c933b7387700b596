// Labels and areas with a Debian font. DejaVu Sans Mono gives every character the same advance,
// so the wrap cases can be written in whole glyph widths.

#include "NarrowText.h"
#include "UITestSupport.h"

#include "core/Transform.h"
#include "render/ComponentShaderText.h"
#include "render/Font.h"
#include "render/Glyph.h"
#include "render/ShaderComponentText.h"
#include "ui/TextArea.h"
#include "ui/TextLabel.h"
#include "ui/UIGlyph.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace uitest;

namespace {

// Ends the process when a body runs past its time: a loop without end must fail, not hang.
class Deadline {
public:
	// The watchdog thread starts here and waits up to the limit for the destructor to set done;
	// the predicate also covers a notify that arrives before the wait begins. If the wait times
	// out with done still false, the whole process aborts instead of letting the test hang.
	explicit Deadline(std::chrono::seconds limit)
		: watchdog([this, limit] {
			  std::unique_lock<std::mutex> lock(mutex);
			  if (!finished.wait_for(lock, limit, [this] { return done; })) {
				  std::fprintf(stderr, "time limit exceeded\n");
				  std::abort();
			  }
		  }) {}
	// done is set under the mutex before the notify, so the watchdog either sees it in its
	// predicate or is woken by the notify. The join then blocks until the watchdog thread has
	// returned.
	~Deadline() {
		{
			std::lock_guard<std::mutex> lock(mutex);
			done = true;
		}
		finished.notify_one();
		watchdog.join();
	}

private:
	std::mutex mutex;
	std::condition_variable finished;
	bool done = false;
	// Declared last because members are built in declaration order: the mutex, condition variable
	// and flag must exist before the thread that uses them starts.
	std::thread watchdog;
};

class TextTest : public UITest {
protected:
	// If the base setup has already failed fatally, nothing here runs, and the font and shader
	// stay null.
	void setUpGL() override {
		UITest::setUpGL();
		if (HasFatalFailure()) {
			return;
		}
		font = new Font(fonttest::DEJAVU_SANS_MONO, 16, Font::PIXELS, false);
		shader = new ComponentShaderText();
		// Takes one reference on the shader, which NodeResource::release in tearDownGL gives back.
		shader->referenceCount += 1;
		shader->textComponent->textColor = {1.0f, 1.0f, 1.0f, 1.0f};
		shader->textComponent->makeDirty();
		// The advance is in 26.6 fixed point, so dividing by 64 gives pixels: 640, for example,
		// would be 10.0. glyphWidth keeps any fraction, so wrap widths are exact multiples.
		advance = font->getGlyphForChar(L'a')->advance.x;
		glyphWidth = static_cast<float>(advance) / 64.0f;
	}
	void tearDownGL() override {
		// The layer is deleted first, before the shader and font that labels added to it were
		// built with.
		delete layer;
		layer = nullptr;
		NodeResource::release(shader);
		delete font;
		UITest::tearDownGL();
	}

	// Any width of zero or less leaves the label automatically wide. The caller owns the label
	// unless it adds it to the layer.
	TextLabel* label(int32_t mode, float widthInGlyphs) {
		auto* l = new TextLabel(layer->world, font, shader);
		l->wrapMode = mode;
		if (widthInGlyphs > 0) {
			l->setPixelWidth(widthInGlyphs * glyphWidth);
		}
		return l;
	}

	Font* font = nullptr;
	ComponentShaderText* shader = nullptr;
	// The 26.6 advance of 'a'. MonospacedFontHasOneAdvance checks that the other tested characters
	// share it.
	long advance = 0;
	float glyphWidth = 0.0f;
};

} // namespace

// The space and the newline must have the same advance as the letters for whole-glyph widths to
// hold. A width above 4 pixels keeps the multiples from being degenerate.
TEST_F(TextTest, MonospacedFontHasOneAdvance) {
	for (wchar_t c : std::wstring(L"abcdefg.  \n")) {
		EXPECT_EQ(font->getGlyphForChar(c)->advance.x, advance) << static_cast<int>(c);
	}
	EXPECT_GT(glyphWidth, 4.0f);
}

TEST_F(TextTest, WrapCases) {
	struct Case {
		const char* what;
		int32_t mode;
		float widthInGlyphs;  // 0: automatic
		std::wstring text;
		std::wstring displayed;
		std::wstring overflow;
		size_t glyphs;
	};
	// In the expected glyph counts, a newline kept in displayedText adds no glyph: "ab\n" has 2.
	// Each of the three dots adds one: "ab..." has 5. With a width of 0, the line runs to the
	// first explicit break.
	const Case cases[] = {
		{"character", CHARACTER, 5, L"abcdefg", L"abcde", L"fg", 5},
		{"character, line break", CHARACTER, 5, L"ab\ncd", L"ab\n", L"cd", 2},
		{"none", NONE, 1, L"ab\ncd", L"ab\ncd", L"", 4},
		{"ellipsis", ELLIPSIS, 5, L"abcdefg", L"ab...", L"cdefg", 5},
		{"ellipsis, five characters", ELLIPSIS, 5, L"abcde", L"ab...", L"cde", 5},
		{"word", WORD, 10, L"aaaa bbbb cccc", L"aaaa bbbb \n", L"cccc", 10},
		{"word, two spaces", WORD, 20, L"aa  bb", L"aa  bb", L"", 6},
		{"word wider than the line", WORD, 3, L"aaaaaa bb", L"\n", L"aaaaaa bb", 0},
		{"automatic, character", CHARACTER, 0, L"abcdefghijkl\nmn", L"abcdefghijkl\n", L"mn", 12},
		{"automatic, word", WORD, 0, L"aaaa bbbb cccc\ndd", L"aaaa bbbb cccc\n", L"dd", 14},
		{"automatic, ellipsis", ELLIPSIS, 0, L"abcdefghijkl", L"abcdefghijkl", L"", 12},
	};
	for (const Case& c : cases) {
		// Each case gets a fresh label that is never added to the layer, so it is deleted here
		// directly.
		TextLabel* l = label(c.mode, c.widthInGlyphs);
		l->setText(c.text);
		EXPECT_EQ(narrow(l->displayedText), narrow(c.displayed)) << c.what;
		EXPECT_EQ(narrow(l->overflow), narrow(c.overflow)) << c.what;
		EXPECT_EQ(l->usedGlyphs.size(), c.glyphs) << c.what;
		// The line width is the glyph count times the exact fractional glyph width: 5 glyphs give
		// 5 * glyphWidth.
		EXPECT_FLOAT_EQ(l->lineWidth, static_cast<float>(c.glyphs) * glyphWidth) << c.what;
		delete l;
	}
}

TEST_F(TextTest, GlyphsStandSideBySideOnTheLabel) {
	TextLabel* l = label(NONE, 0);
	// Added to the layer so that frame() lays the label out and drawLayer draws it.
	layer->addChild(l, true);
	l->setText(L"abc");
	frame();
	ASSERT_EQ(l->usedGlyphs.size(), 3u);
	for (size_t i = 0; i < 3; ++i) {
		UIGlyph* g = l->usedGlyphs[i];
		EXPECT_EQ(g->character, L"abc"[i]);
		// Integer division: each glyph node is a whole number of pixels wide, and every glyph
		// after the first sits that many pixels to the right of the previous one.
		EXPECT_FLOAT_EQ(g->getWidth(), static_cast<float>(advance / 64));
		EXPECT_FLOAT_EQ(g->getHeight(), 0.0f);
		EXPECT_FLOAT_EQ(g->primaryParent()->translation.x, static_cast<float>(i) * static_cast<float>(advance / 64));
	}
	EXPECT_FLOAT_EQ(l->getWidth(), 3 * glyphWidth) << "an automatic width is the line's";
	// Loading a glyph sets the face's size, so metrics.height is meaningful before it is read.
	font->loadGlyph(L'X');
	EXPECT_FLOAT_EQ(l->getHeight(), static_cast<float>(font->face->size->metrics.height) / 64.0f);

	// Drawn: white coverage inside the label's box only.
	const std::vector<uint8_t> rgba = drawLayer({0, 0, 0, 255});
	int inside = 0;
	int outside = 0;
	for (int y = 0; y < HEIGHT; ++y) {
		for (int x = 0; x < WIDTH; ++x) {
			if (pixelAt(rgba, WIDTH, x, y)[0] > 127) {
				// The label sits at the layer origin, so its box runs from (0, 0) to its width and
				// height.
				const bool inBox = x < l->getWidth() && y < l->getHeight();
				(inBox ? inside : outside) += 1;
			}
		}
	}
	EXPECT_GT(inside, 20) << "the letters show";
	EXPECT_EQ(outside, 0);
}

TEST_F(TextTest, FractionalAdvanceGivesAWholePixelNode) {
	// A glyph 9.75 pixels wide (624 in 26.6), placed in the font's cache as FreeType would leave it.
	FT_GlyphSlotRec slot{};
	slot.advance.x = 624;
	// Putting the glyph into the font's cache means 'q' is served from this slot's advance.
	font->glyphs[L'q'] = new Glyph(&slot, L'q', false);
	TextLabel* l = label(NONE, 0);
	l->setText(L"qq");
	ASSERT_EQ(l->usedGlyphs.size(), 2u);
	EXPECT_FLOAT_EQ(l->usedGlyphs[0]->getWidth(), 9.0f) << "the node is a whole number of pixels";
	// Two exact advances of 9.75 add up to 19.5. The node width, in contrast, is truncated to 9.
	EXPECT_FLOAT_EQ(l->lineWidth, 19.5f) << "the line adds the exact advances";
	delete l;
}

TEST_F(TextTest, GlyphNodesArePooled) {
	TextLabel* l = label(NONE, 0);
	l->setText(L"0123456789");
	const std::vector<UIGlyph*> first = l->usedGlyphs;
	l->setText(L"abcd");
	EXPECT_EQ(l->usedGlyphs.size(), 4u);
	// Of the ten nodes from the first text, the four still in use stay children of contents and
	// the other six wait in the pool.
	EXPECT_EQ(l->pooledGlyphs.size(), 6u);
	EXPECT_EQ(l->contents->children.size(), 4u);
	l->setText(L"0123456789");
	EXPECT_EQ(l->usedGlyphs.size(), 10u);
	// Ten characters take all six pooled nodes back, so the pool ends empty.
	EXPECT_EQ(l->pooledGlyphs.size(), 0u);
	for (UIGlyph* g : l->usedGlyphs) {
		EXPECT_NE(std::find(first.begin(), first.end(), g), first.end()) << "no new glyph node";
	}
	EXPECT_EQ(l->usedGlyphs[3]->character, L'3');
	// A reused node is given the mesh of its new character's glyph.
	EXPECT_EQ(l->usedGlyphs[3]->mesh, reinterpret_cast<GlyphMesh*>(font->getGlyphForChar(L'3')->mesh));
	delete l;
}

// Before any text: a label one line of the font high, an area three, both automatically wide.
TEST_F(TextTest, NewLabelAndAreaAreOneAndThreeLinesHigh) {
	// FreeType's own line spacing, once a glyph has set the face's size.
	font->loadGlyph(L'X');
	// The 26.6 line height converted to pixels.
	const float line = static_cast<float>(font->face->size->metrics.height) / 64.0f;
	ASSERT_GT(line, 0.0f);
	auto* l = new TextLabel(layer->world, font, shader);
	auto* area = new TextArea(layer->world, font, shader);
	EXPECT_FLOAT_EQ(l->getHeight(), line);
	EXPECT_FLOAT_EQ(area->getHeight(), 3.0f * line);
	// Before any text, both nodes are automatically wide with a width of zero.
	for (NodeUI* node : {static_cast<NodeUI*>(l), static_cast<NodeUI*>(area)}) {
		EXPECT_EQ(node->width.type, UIUnit::AUTO);
		EXPECT_FLOAT_EQ(node->getWidth(), 0.0f);
	}
	delete area;
	delete l;
}

TEST_F(TextTest, AreaWidensBytesBySignExtension) {
	auto* area = new TextArea(layer->world, font, shader);
	area->setPixelWidth(20 * glyphWidth);
	// The byte 0xE9 is above 0x7F, so as a signed char it is negative and is widened with its sign
	// rather than mapped to U+00E9. ASCII bytes come through unchanged.
	area->setText(std::string("caf\xe9"));
	ASSERT_EQ(area->text.size(), 4u);
	EXPECT_EQ(static_cast<uint32_t>(area->text[3]), 0xFFE9u);
	EXPECT_EQ(static_cast<uint32_t>(area->text[0]), static_cast<uint32_t>('c'));
	delete area;
}

TEST_F(TextTest, AreaLinesTakeTheOverflow) {
	auto* area = new TextArea(layer->world, font, shader);
	area->setPixelWidth(5 * glyphWidth);
	// Twelve characters at five glyphs a line give lines of 5, 5 and 2.
	area->setText("abcdefghijkl");
	ASSERT_EQ(area->usedLines.size(), 3u);
	EXPECT_EQ(narrow(area->usedLines[0]->displayedText), "abcde");
	EXPECT_EQ(narrow(area->usedLines[1]->displayedText), "fghij");
	EXPECT_EQ(narrow(area->usedLines[2]->displayedText), "kl");
	EXPECT_EQ(narrow(area->renderedText), "abcdefghijkl");
	area->setText("ab\ncd");
	// In renderedText, an explicit break appears as the two characters backslash and n. Two lines
	// are now used, so one of the three is pooled.
	EXPECT_EQ(narrow(area->renderedText), "ab\\ncd");
	EXPECT_EQ(area->pooledLines.size(), 1u);
	delete area;
}

TEST_F(TextTest, UnfittableTextEnds) {
	struct Case {
		const char* what;
		int32_t mode;
		float widthInGlyphs;
		std::string text;
		std::string rendered;
	};
	// A line that can use up nothing ends the area: the rest is not shown.
	const Case cases[] = {
		{"word wider than the line", WORD, 3, "aaaaaa bb", "\\n"},
		{"fits, then a word that never fits", WORD, 6, "aa bbbbbbbbbb cc", "aa \\n\\n"},
		{"no character fits with the dots", ELLIPSIS, 3, "abc", "..."},
	};
	for (const Case& c : cases) {
		auto* area = new TextArea(layer->world, font, shader);
		// The wrap mode is set after the width, and each setText runs under a 10-second deadline
		// because a line that uses nothing could otherwise loop forever.
		area->setPixelWidth(c.widthInGlyphs * glyphWidth);
		area->setWrapMode(c.mode);
		{
			Deadline deadline(std::chrono::seconds(10));
			area->setText(c.text);
		}
		EXPECT_EQ(narrow(area->renderedText), c.rendered) << c.what;
		// A false updateRequired means the area stopped at the unfittable line instead of waiting
		// to retry.
		EXPECT_FALSE(area->updateRequired) << c.what;
		delete area;
	}
}

TEST_F(TextTest, AreaWithoutWidthWaitsForOne) {
	auto* area = new TextArea(layer->world, font, shader);
	layer->addChild(area, true);
	area->setText("abc");
	frame();
	// With no width there is nothing to wrap against: no lines are laid out, and updateRequired
	// stays set.
	EXPECT_TRUE(area->usedLines.empty());
	EXPECT_TRUE(area->updateRequired) << "tried again at every update";
	// Half the layer's width. The next frame resolves it, and the pending layout then succeeds.
	area->setRationalWidth(0.5f, layer);
	frame();
	ASSERT_EQ(area->usedLines.size(), 1u);
	EXPECT_EQ(narrow(area->renderedText), "abc");
	EXPECT_FALSE(area->updateRequired);
}

TEST_F(TextTest, NarrowingKeepsEveryLineWithinTheWidth) {
	NodeUI* holder = new NodeUI(layer->world, false);
	// The holder is exactly 12 glyphs wide, and the area follows it through a rational width of
	// 1.0.
	holder->setPixelWidth(12 * glyphWidth);
	holder->setPixelHeight(60);
	layer->addChild(holder, true);
	auto* area = new TextArea(layer->world, font, shader);
	holder->addChild(area, true);
	area->setRationalWidth(1.0f, holder);
	const std::string longText = "the quick brown fox jumps over the lazy dog";
	area->setText(longText);
	frame();
	// The 43 characters in lines of 12 give 12, 12, 12 and 7: four lines.
	ASSERT_EQ(area->usedLines.size(), 4u);
	// A short text pools three lines at the wide width.
	area->setText("short");
	ASSERT_EQ(area->pooledLines.size(), 3u);

	holder->setPixelWidth(5 * glyphWidth);
	// This frame lets the narrower holder width reach the area before the long text is set again.
	frame();
	area->setText(longText);
	frame();
	// At five glyphs a line, 43 characters need at least 9 lines: eight of 5 and one of 3.
	ASSERT_GE(area->usedLines.size(), 9u);
	for (TextLabel* line : area->usedLines) {
		EXPECT_FLOAT_EQ(line->getWidth(), 5 * glyphWidth);
		EXPECT_LE(line->lineWidth, 5 * glyphWidth) << narrow(line->displayedText);
	}
	// The concatenated lines match the input, so no character is dropped or duplicated across line
	// ends.
	EXPECT_EQ(narrow(area->renderedText), longText) << "nothing lost in character mode";
}
