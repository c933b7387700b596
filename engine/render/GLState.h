#pragma once

#include <GL/glew.h>

// How the engine shares the one GL context (every drawable's header says what it leaves):
//
// - Set per draw, left as the draw set it: the current program, the active texture unit, the
//   textures bound to the units, their wrap mode and filters (a draw without textures sets none),
//   and the blend function. Every draw sets all of these again for itself, so nobody may rely on
//   what an earlier draw left.
// - Restored by whoever changes it: the vertex array binding (a caller may be building its own
//   vertex array object; GL_ARRAY_BUFFER may be left, since it is no part of a vertex array
//   object's state), the framebuffer binding (through FrameBufferInterface's stack), the
//   viewport and clear colour of an offscreen pass, the line width, and the depth test of a
//   draw that turns it off (through DepthTestOff). Blending is the one exception: the render
//   surface and the scene leave it on.
// - Uploads and read-backs, which happen outside any draw (loading, a reload, a screenshot):
//   restore the texture binding of the active unit and the pack or unpack alignment they set.
// - Queries: the driver is asked (glGet*, glIs*) only for what no object here knows: the bindings
//   a caller had, and whether a GL name somebody else may have deleted is still an object. What
//   an object's own fields say (a loaded flag, a program id) is read from the object.

// The name or value the context holds for `what` (glGetIntegerv).
GLint currentInteger(GLenum what);
// Whether a GL context is current on this thread. Safe to ask at any time: before the window
// system starts, and in programs that never open a window.
bool glContextCurrent();
// The object bound at `binding`, such as GL_VERTEX_ARRAY_BINDING.
GLuint currentBinding(GLenum binding);
