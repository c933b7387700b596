#include "MY_Scene_Main.h"

#include "GameOver.h"
#include "GamePictures.h"
#include "MY_Game.h"
#include "MeshTextures.h"
#include "NightSky.h"
#include "audio/OpenAL_Sound.h"
#include "content/AssetAudio.h"
#include "content/AssetFont.h"
#include "content/AssetMesh.h"
#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "core/Easing.h"
#include "core/Engine.h"
#include "core/EventManager.h"
#include "core/Game.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/Random.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "core/Timeout.h"
#include "core/Transform.h"
#include "render/ComponentShaderText.h"
#include "render/Font.h"
#include "render/MeshEntity.h"
#include "render/PerspectiveCamera.h"
#include "render/Plane.h"
#include "render/PointLight.h"
#include "render/RenderSurface.h"
#include "render/Shader.h"
#include "render/StandardFrameBuffer.h"
#include "render/TriMesh.h"
#include "ui/TextLabel.h"
#include "ui/UILayer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <algorithm>
#include <glm/vec3.hpp>

namespace {

// The catalogue mesh of an id, dressed with a picture once and drawn with hard pixels.
TriMesh* catalogueMesh(const std::string& meshId, const std::string& textureId) {
	TriMesh* mesh = Scenario::lookupMesh(meshId)->meshes.at(0);
	mesh->minFilter = GL_NEAREST;
	mesh->magFilter = GL_NEAREST;
	addTextureOnce(mesh, Scenario::lookupTexture(textureId)->texture);
	return mesh;
}

// The Transform an entity was placed under.
Transform* holder(MeshEntity* entity) {
	return entity->primaryParent();
}

void moveZ(Transform* transform, float z) {
	transform->translate(transform->translation.x, transform->translation.y, z, false);
}

// One reference taken on a resource the scene holds.
template <typename Resource>
Resource* held(Resource* resource) {
	++resource->referenceCount;
	return resource;
}

} // namespace

MY_Scene_Main::MY_Scene_Main(Game* game)
	: MY_Scene_Base(game),
	  surfaceShader(held(new Shader("assets/RenderSurface_1", false, true))),
	  renderSurface(held(new RenderSurface(surfaceShader))),
	  frameBuffer(held(new StandardFrameBuffer(true))),
	  phrases(readPhrases()) {
	// A constructor that throws (an error that ends the program) runs no destructor: what this
	// one holds is released here; the base's destructor takes the scene tree.
	try {
		sky = new NightSky();
		// The 64 x 64 picture is enlarged with hard pixels.
		renderSurface->minFilter = GL_NEAREST;
		renderSurface->magFilter = GL_NEAREST;
		renderSurface->wrapMode = GL_CLAMP_TO_BORDER;
		// The road, the trees and the traffic first, then the dashboard drawn over them.
		addRoad();
		addTreeRows();
		addTraffic();
		addDashboard();
		setGameCursorMode(GLFW_CURSOR_DISABLED);
		addCamera();
		addShake();
		auto* light = new PointLight(glm::vec3(2.0f, 2.0f, 2.0f), 0.0f, 0.5f, -1.0f);
		childTransform->addChild(light)->translate(0.0f, 0.5f, -0.5f);
		lights.push_back(light);
	} catch (...) {
		releaseSurface();
		throw;
	}
}

void MY_Scene_Main::addRoad() {
	road = new MeshEntity(catalogueMesh("road", "road"), baseShader);
	Transform* roadTransform = childTransform->addChild(road);
	roadTransform->scale(roadWidth * ROAD_EDGE_FACTOR, 1.0f, roadLength);
	roadTransform->translate(0.0f, 0.0f, roadLength * 0.5f);
}

void MY_Scene_Main::addTreeRows() {
	auto* leftRow = new Transform();
	auto* rightRow = new Transform();
	childTransform->addChild(leftRow, false);
	childTransform->addChild(rightRow, false);
	TriMesh* treeMesh = catalogueMesh("tree", "tree");
	for (int i = 0; i < TREE_ROWS; ++i) {
		for (Transform* row : {leftRow, rightRow}) {
			auto* tree = new MeshEntity(treeMesh, baseShader);
			Transform* place = row->addChild(tree);
			place->translate(0.0f, 0.0f, static_cast<float>(i) * roadLength / TREE_ROWS);
			float size = randomFloat(0.25f, 1.5f);
			place->scale(size, size, size);
			trees.push_back(tree);
		}
	}
	leftRow->translate(-roadWidth * 0.5f, 0.0f, 0.0f);
	rightRow->translate(roadWidth * 0.5f, 0.0f, 0.0f);
	// Each row leans towards the middle until its far end reaches the road's edge: turned
	// towards the middle at half the length, the rows would cross the road and stand on it.
	for (float side : {-1.0f, 1.0f}) {
		Transform* row = side < 0.0f ? leftRow : rightRow;
		const glm::vec3 farEdge(side * roadEdge(roadWidth), 0.0f, roadLength);
		row->lookAt(farEdge, glm::vec3(0.0f, 1.0f, 0.0f), 1.0f);
	}
}

void MY_Scene_Main::addTraffic() {
	// The car is drawn from the tree picture, which holds it beside the tree.
	auto* car = new MeshEntity(catalogueMesh("car", "tree"), baseShader);
	childTransform->addChild(car)->translate(0.0f, 0.0f, roadLength, false);
	traffic.push_back(car);
}

void MY_Scene_Main::addDashboard() {
	addLayerPicture(uiLayer, "dash");
	addWheel();

	speedIcon = addLayerPicture(uiLayer, "");
	updateSpeedometer();
	healthIcon = addLayerPicture(uiLayer, "");
	showPicture(healthIcon, "health_" + std::to_string(health));

	addTicker();
	addLayerPicture(uiLayer, "dash-mask");
}

void MY_Scene_Main::addWheel() {
	wheel = makePicture(uiLayer, "wheel");
	uiLayer->addChild(wheel, true);
	wheel->setRationalWidth(0.453125f, uiLayer);
	wheel->setRationalHeight(0.453125f, uiLayer);
	wheel->setMarginLeft(0.265625f);
	wheel->setMarginBottom(0.125f);
	wheel->boxSizing = 0;
	// The picture is centred on the background's origin by the Transform right above its mesh;
	// the turn goes on the background's own Transform above that, so it is about that centre.
	wheel->background->mesh->primaryParent()->translate(-0.5f, -0.5f, 0.0f);
}

void MY_Scene_Main::addTicker() {
	phraseLine = new TextLabel(uiLayer->world, font, textShader);
	uiLayer->addChild(phraseLine, true);
	phraseLine->setRationalHeight(1.0f, uiLayer);
	phraseLine->setRationalWidth(1.0f, uiLayer);
	phraseLine->verticalAlignment = VerticalAlignment::CENTER;
	// Drawn into its own texture, so the line is clipped to its box.
	phraseLine->renderMode = NodeUI::RENDER_MODE_TEXTURE;
	phraseLine->renderDirty = true;

	phraseTimeout = new Timeout(0.0, [this](fern::Event* event) { onPhraseTimeout(event); });
	childTransform->addChild(phraseTimeout, false);
	phraseLine->setText(phrases.getFirstLine());
}

void MY_Scene_Main::addCamera() {
	camera = new PerspectiveCamera();
	camera->fieldOfView = 20.0f;
	camera->yaw = -90.0f;
	camera->pitch = -2.5f;
	camera->interpolation = 1.0f;
	camera->nearClip = 0.001f;
	camera->farClip = roadLength;
	childTransform->addChild(camera)->translate(0.0f, 0.25f, 0.0f, false);
	activeCamera = camera;
	cameras.push_back(camera);
}

void MY_Scene_Main::addShake() {
	shakeTimeout = new Timeout(0.5, [this](fern::Event* event) { onShakeComplete(event); });
	shakeTimeout->eventManager->addEventListener("progress", [this](fern::Event* event) { onShakeProgress(event); });
	childTransform->addChild(shakeTimeout);
}

MY_Scene_Main::~MY_Scene_Main() {
	releaseSurface();
}

Phrases MY_Scene_Main::readPhrases() {
	// The phrase file is read after the surface is made; when that ends the program, the surface
	// is given back here.
	try {
		return Phrases();
	} catch (...) {
		releaseSurface();
		throw;
	}
}

void MY_Scene_Main::releaseSurface() {
	delete sky;
	sky = nullptr;
	NodeResource::release(renderSurface);
	NodeResource::release(surfaceShader);
	NodeResource::release(frameBuffer);
	renderSurface = nullptr;
	surfaceShader = nullptr;
	frameBuffer = nullptr;
}

std::wstring MY_Scene_Main::getPhrase() {
	return phrases.getPhrase();
}

void MY_Scene_Main::onPhraseTimeout(fern::Event*) {
	phraseLine->clearGlyphs();
	phraseLine->setText(getPhrase());
}

void MY_Scene_Main::onShakeProgress(fern::Event* event) {
	camera->pitch = easeOutElastic(Timeout::progressOf(event), -7.5f, 5.0f, 1.0f);
}

void MY_Scene_Main::onShakeComplete(fern::Event*) {
	camera->pitch = -2.5f;
}

void MY_Scene_Main::updateSpeedometer() {
	int index = speedIconIndex(speed);
	if (index != shownSpeedIndex) {
		shownSpeedIndex = index;
		showPicture(speedIcon, "speed_" + std::to_string(index));
	}
}

void MY_Scene_Main::hit() {
	health -= 1;
	Scenario::lookupAudio("bam")->sound->play(false);
	shakeTimeout->restart();
	// Below zero the run is over and the scene goes in this very update: the catalogue has no
	// picture for that, and asking for one would warn at every game over.
	showPicture(healthIcon, "health_" + std::to_string(std::max(health, 0)));
}

void MY_Scene_Main::update(Step* step) {
	stepSeconds = static_cast<float>(step->time);
	sky->setTime(stepSeconds);
	if (MY_Game::windowResized) {
		MY_Game::windowResized = false;
		refitTicker();
	}
	if (tickerStepDue(step->cycles)) {
		stepTicker();
	}
	advanceTraffic();
	steerTowardsCursor();
	speed = nextSpeed(speed, mouse->held.count(GLFW_MOUSE_BUTTON_LEFT) > 0);
	if (aboveNearZero(speed)) {
		drive();
	}
	distance += speed;
	updateSpeedometer();
	if (health < 0) {
		handOverToGameOver();
	}
	MY_Scene_Base::update(step);
}

void MY_Scene_Main::refitTicker() {
	// The glyphs are rebuilt for the window square's new side.
	font->setSize(font->size);
	phraseLine->clearGlyphs();
	phraseLine->updateText();
	phraseLine->applyToTree(NodeUI::markDirty, true);
}

void MY_Scene_Main::stepTicker() {
	std::wstring text = phraseLine->getText();
	if (!text.empty()) {
		if (tickerBoops(text)) {
			Scenario::lookupAudio("boop")->sound->play(false);
		}
		phraseLine->setText(text.substr(1));
	} else if (phraseTimeout->isComplete || !phraseTimeout->isActive) {
		// Run empty: the next phrase comes after a pause.
		phraseTimeout->targetSeconds = randomFloat(5.0f, 10.0f);
		phraseTimeout->restart();
	}
}

void MY_Scene_Main::advanceTraffic() {
	for (MeshEntity* car : traffic) {
		Transform* place = holder(car);
		moveZ(place, trafficAdvance(place->translation.z, roadLength));
	}
}

void MY_Scene_Main::steerTowardsCursor() {
	int width = 0;
	int height = 0;
	mainWindowSize(&width, &height);
	steer = nextSteer(steer, mouse->lastRawX, width);
	wheel->background->childTransform->setOrientation(wheelTurn(steer));
	camera->yaw = steer - 90.0f;
}

void MY_Scene_Main::drive() {
	for (MeshEntity* tree : trees) {
		Transform* place = holder(tree);
		moveZ(place, scrollTree(place->translation.z, speed, roadLength));
	}
	passTraffic();
	MeshInterface* roadMesh = road->mesh;
	scrollRoad(roadMesh->vertices, speed);
	roadMesh->dirty = true;
	driftWithinTheEdges();
}

void MY_Scene_Main::passTraffic() {
	const float playerX = camera->primaryParent()->translation.x;
	for (MeshEntity* car : traffic) {
		Transform* place = holder(car);
		TrafficMove move = moveTraffic(place->translation.x, place->translation.z, speed, playerX, roadLength, roadWidth);
		if (move.hit) {
			hit();
		}
		place->translate(move.x, move.respawned ? 0.0f : place->translation.y, move.z, false);
	}
}

void MY_Scene_Main::driftWithinTheEdges() {
	Transform* cameraPlace = camera->primaryParent();
	glm::vec3 position = cameraPlace->translation;
	position.x += steerDrift(steer, speed);
	EdgeResult edges = applyRoadEdges(position.x, steer, roadWidth);
	for (int i = 0; i < edges.hits; ++i) {
		hit();
	}
	position.x = edges.x;
	steer = edges.steer;
	cameraPlace->translate(position, false);
}

void MY_Scene_Main::handOverToGameOver() {
	// A game-over scene left with Esc is still in the map: replace it, and do not leak it.
	Scene* previous = game->sceneAt("gameover");
	if (previous != game->currentScene) {
		delete previous;
	}
	game->scenes["gameover"] = new GameOver(game, distance);
	game->requestSceneSwitch(true, "gameover");
}

void MY_Scene_Main::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	const SquareViewport square = windowSquare();

	if (frameBuffer->width != RENDER_SIZE || frameBuffer->height != RENDER_SIZE) {
		frameBuffer->width = RENDER_SIZE;
		frameBuffer->height = RENDER_SIZE;
		frameBuffer->unload();
		frameBuffer->load();
	}
	renderOptions->viewport = {0, 0, RENDER_SIZE, RENDER_SIZE};
	glViewport(0, 0, RENDER_SIZE, RENDER_SIZE);
	renderOptions->clearColour = {0.0f, 0.0f, 0.0f, 0.0f};

	FrameBufferInterface::pushFramebufferStack(frameBuffer->framebufferId);
	clearTarget(renderOptions);
	sky->render();
	// The layer fills the 64 x 64 target, the viewport it is drawn in already.
	renderSceneAndLayer(matrixStack, renderOptions, nullptr);
	FrameBufferInterface::popFramebufferStack();

	renderOptions->viewport = {square.x, square.y, square.side, square.side};
	glViewport(square.x, square.y, square.side, square.side);
	surfaceTime.set(surfaceShader, stepSeconds);
	renderSurface->render(frameBuffer->channels.at(0).id);
}

void MY_Scene_Main::load() {
	MY_Scene_Base::load();
	renderSurface->load();
	sky->load();
	frameBuffer->load();
}

void MY_Scene_Main::unload() {
	surfaceTime.forget();
	frameBuffer->unload();
	sky->unload();
	renderSurface->unload();
	MY_Scene_Base::unload();
}
