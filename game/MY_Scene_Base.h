#pragma once

#include "core/Scene.h"

class ComponentShaderBase;
class ComponentShaderText;
class Font;
class JoystickVirtual;
class MousePerspectiveCamera;
class UILayer;
struct SquareViewport;

// What every game scene has: a lit textured mesh shader, a red text shader, the game font, a free
// debug camera, a UI layer over the scene and the keys Esc (menu), F11, 1 (camera), 2 (debug).
class MY_Scene_Base : public Scene {
public:
	ComponentShaderBase* baseShader;
	ComponentShaderText* textShader;
	// Owned by the catalogue.
	Font* font;
	MousePerspectiveCamera* mouseCamera;
	UILayer* uiLayer;
	JoystickVirtual* joystick;

	explicit MY_Scene_Base(Game* game);
	~MY_Scene_Base() override;

	virtual void enableDebugDraw();
	virtual void disableDebugDraw();

	void update(Step* step) override;
	void render(MatrixStack* matrixStack, RenderOptions* renderOptions) override;
	void load() override;
	void unload() override;

protected:
	// The window's centred square, where the scenes lay out and draw their UI and pictures.
	static SquareViewport windowSquare();
	// Clears colour, depth and stencil of the bound target with the options' clear colour.
	void clearTarget(const RenderOptions* renderOptions);
	// The scene, then the UI layer over it. With a layer area the layer is drawn there and the
	// viewport put back for whatever draws after the scene; without one, in the current viewport.
	void renderSceneAndLayer(MatrixStack* matrixStack, RenderOptions* renderOptions, const SquareViewport* layerArea);
};

// Sets the cursor mode of the current context's window and records it for focus changes.
void setGameCursorMode(int mode);
