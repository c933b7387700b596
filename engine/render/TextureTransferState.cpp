#include "render/TextureTransferState.h"

#include "render/GLState.h"

TextureTransferState::TextureTransferState(GLenum alignment, GLuint texture)
	: alignmentName(alignment), previousAlignment(currentInteger(alignment)),
	  previousTexture(currentBinding(GL_TEXTURE_BINDING_2D)) {
	// Rows of 1-, 2- or 3-byte pixels need not be a multiple of the default 4 bytes long: with
	// that alignment they would be read sheared and past the buffer.
	glPixelStorei(alignmentName, 1);
	glBindTexture(GL_TEXTURE_2D, texture);
}

TextureTransferState::~TextureTransferState() {
	glPixelStorei(alignmentName, previousAlignment);
	glBindTexture(GL_TEXTURE_2D, previousTexture);
}
