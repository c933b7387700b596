/*
 * Ties one mesh to a shader inside the scene tree and counts the entity's references on both.
 * Loading goes mesh, then shader, then attribute binding, because the binding needs both the
 * mesh's buffers and the shader's locations. Rendering chooses the shader through applyShader, and
 * afterwards puts the render options' own shader back.
 */
#include "render/MeshEntity.h"

#include "core/Log.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/MeshInterface.h"
#include "render/Shader.h"

namespace {

void refuseUncompiled(Shader* shader) {
	if (shader != nullptr && !shader->isCompiled) {
		throw FernException("shader not compiled; cannot setShader");
	}
}

} // namespace

MeshEntity::MeshEntity(MeshInterface* meshIn, Shader* shaderIn, bool doLoad) : mesh(meshIn) {
	// Refused before the mesh joins the tree: unwinding would otherwise release the caller's mesh.
	refuseUncompiled(shaderIn);
	if (mesh != nullptr) {
		childTransform->addChild(mesh, true);
	}
	setShader(shaderIn, doLoad);
	if (mesh != nullptr) {
		mesh->referenceCount += 1;
	}
}

void MeshEntity::setShader(Shader* newShader, bool doLoad) {
	if (newShader == nullptr) {
		NodeResource::release(shader);
		shader = nullptr;
		return;
	}
	refuseUncompiled(newShader);
	// Setting the same shader again takes no second reference.
	if (newShader != shader) {
		NodeResource::release(shader);
		shader = newShader;
		shader->referenceCount += 1;
	}
	// Without a mesh, loading is left for later; there are no buffers to bind attributes to.
	if (doLoad && mesh != nullptr) {
		load();
	}
}

void MeshEntity::load() {
	if (!loaded) {
		// The mesh first: its vertex array and buffers must exist before bindVertexAttributes
		// points the shader's locations at them.
		if (mesh != nullptr) {
			mesh->load();
		}
		if (shader != nullptr) {
			shader->load();
			if (mesh != nullptr) {
				mesh->bindVertexAttributes(shader);
			}
		}
	}
	childTransform->load();
	NodeLoadable::load();
}

void MeshEntity::unload() {
	if (loaded) {
		if (shader != nullptr) {
			shader->unload();
		}
		if (mesh != nullptr) {
			mesh->unload();
		}
	}
	childTransform->unload();
	NodeLoadable::unload();
}

void MeshEntity::render(MatrixStack* matrixStack, RenderOptions* renderOptions) {
	if (!visible) {
		return;
	}
	// Kept so that siblings drawn after this entity see the caller's shader, not the one chosen
	// here.
	Shader* previous = renderOptions->shader;
	applyShader(renderOptions);
	childTransform->render(matrixStack, renderOptions);
	renderOptions->shader = previous;
}
