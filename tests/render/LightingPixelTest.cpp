// What a person sees of the diffuse lighting: a quad drawn through a generated MVP + diffuse
// program, read back pixel by pixel and compared with the lighting formula worked out here.
// The quad is drawn from raw GL buffers bound to the program's attributes.

#include "Compare.h"
#include "DrawGLTest.h"
#include "RawQuad.h"

#include "render/ComponentShaderBase.h"
#include "render/Light.h"
#include "render/PointLight.h"
#include "render/ShaderComponentDiffuse.h"
#include "render/ShaderComponentMVP.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

// The lighting formula, worked out on the CPU for a fragment at world position p with the given
// world normal and vertex colour.
glm::vec3 expectedLight(const std::vector<Light*>& lights, glm::vec3 p, glm::vec3 normal, glm::vec3 colour) {
	glm::vec3 sum(0.0f);
	for (const Light* light : lights) {
		glm::vec3 toLight;
		float attenuation;
		if (light->type == 1) {
			toLight = glm::normalize(light->position);
			attenuation = light->attenuation;
		} else {
			toLight = glm::normalize(light->position - p);
			float d = glm::length(light->position - p);
			if (light->cutoff > 0.0f) {
				d = std::min(d, light->cutoff);
				attenuation = std::pow(light->attenuation * (1.0f - d / light->cutoff), 2.0f);
			} else {
				attenuation = 1.0f / (1.0f + light->attenuation * d * d);
			}
			// A cone direction of length 0 (a point light) has no cone.
			if (glm::length(light->coneDirection) > 0.0f) {
				const float angle =
					glm::degrees(std::acos(glm::dot(-toLight, glm::normalize(light->coneDirection))));
				if (angle > light->coneAngle) {
					attenuation = 0.0f;
				}
			}
		}
		const glm::vec3 ambient = light->ambientCoefficient * light->intensities;
		const glm::vec3 diffuse = std::abs(glm::dot(normal, toLight)) * colour * light->intensities;
		const glm::vec3 linear = ambient + attenuation * diffuse;
		for (int c = 0; c < 3; ++c) {
			sum[c] += std::pow(linear[c], 0.4545454f);
		}
	}
	return sum;
}

struct LitCase {
	const char* name;
	// Scale of the model matrix in z (x and y are scaled by 2 so the quad fills the window).
	float modelScaleZ;
	glm::vec3 objectNormal;
	glm::vec4 colour;
	std::function<std::vector<Light*>()> makeLights;
};

void PrintTo(const LitCase& c, std::ostream* os) {
	*os << c.name;
}

PointLight* pointLight(glm::vec3 position, glm::vec3 intensities, float ambient, float attenuation, float cutoff) {
	auto* light = new PointLight(intensities, ambient, attenuation, cutoff);
	light->position = position;
	return light;
}

std::vector<LitCase> litCases() {
	return {
		{"PointLightFacingIt", 1.0f, {0, 0, 1}, {1, 1, 1, 1},
			[] { return std::vector<Light*>{pointLight({0.3f, -0.2f, 0.7f}, {0.6f, 0.45f, 0.3f}, 0.05f, 0.8f, 0)}; }},
		// Faces are lit from both sides.
		{"PointLightBehindTheFace", 1.0f, {0, 0, -1}, {1, 1, 1, 1},
			[] { return std::vector<Light*>{pointLight({0.3f, -0.2f, 0.7f}, {0.6f, 0.45f, 0.3f}, 0.05f, 0.8f, 0)}; }},
		// Beyond the cutoff radius only the ambient share is left.
		{"PointLightWithCutoff", 1.0f, {0, 0, 1}, {1, 1, 1, 1},
			[] { return std::vector<Light*>{pointLight({-0.5f, 0.4f, 0.3f}, {0.7f, 0.5f, 0.6f}, 0.1f, 0.9f, 1.2f)}; }},
		{"Directional", 1.0f, {0, 0, 1}, {1, 1, 1, 1},
			[] {
				PointLight* sun = pointLight({0.2f, 0.5f, 1.0f}, {0.5f, 0.4f, 0.3f}, 0.1f, 0.6f, 0);
				sun->type = 1;
				return std::vector<Light*>{sun};
			}},
		// A cone of 30 degrees pointing straight down at the middle of the quad.
		{"Spotlight", 1.0f, {0, 0, 1}, {1, 1, 1, 1},
			[] {
				auto* spot = new Light({0.6f, 0.6f, 0.6f}, 0.05f, 0.3f, 0.0f, 30.0f, {0, 0, -1});
				spot->position = {0.0f, 0.0f, 1.0f};
				return std::vector<Light*>{spot};
			}},
		// Two lights add up; the vertex colour tints only the diffuse share; the normal is turned by
		// the model's inverse transpose.
		{"TwoLightsColouredAndScaled", 4.0f, {0.6f, 0.0f, 0.8f}, {0.5f, 1.0f, 0.25f, 1.0f},
			[] {
				return std::vector<Light*>{pointLight({0.6f, 0.1f, 0.5f}, {0.3f, 0.2f, 0.25f}, 0.05f, 0.5f, 0),
					pointLight({-0.7f, -0.4f, 0.9f}, {0.15f, 0.3f, 0.2f}, 0.1f, 1.5f, 0)};
			}},
	};
}

class LightingPixels : public LitGLTest {
protected:
	void setUpGL() override {
		auto* diffuse = new ComponentShaderBase();
		diffuse->components.push_back(new ShaderComponentMVP(diffuse));
		diffuse->components.push_back(new ShaderComponentDiffuse(diffuse));
		diffuse->compileShader();
		diffuse->load();
		useLitShader(diffuse);
		glDisable(GL_BLEND);
		glDisable(GL_DEPTH_TEST);
	}

	// Clears to grey and draws the quad, filling the window, after the frame's light refresh.
	void draw(float modelScaleZ, glm::vec3 normal, glm::vec4 colour) {
		stack.model = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 2.0f, modelScaleZ));
		stack.mvpDirty = true;
		glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		// The object-space square [-0.5, 0.5]² at z = 0; the lighting needs every attribute.
		ASSERT_NE(shader->positionLocation, -1);
		ASSERT_NE(shader->normalsLocation, -1);
		ASSERT_NE(shader->colorLocation, -1);
		RawQuad quad(*shader, -0.5f, -0.5f, 0.5f, 0.5f, {colour.r, colour.g, colour.b, colour.a},
			{normal.x, normal.y, normal.z});
		refreshLights();
		quad.draw();
		expectNoGLError("after the draw");
	}

	// World position of the centre of window pixel (x, y) on the quad.
	static glm::vec3 worldAt(int x, int y) {
		return {(static_cast<float>(x) + 0.5f) / (WIDTH / 2.0f) - 1.0f,
			(static_cast<float>(y) + 0.5f) / (HEIGHT / 2.0f) - 1.0f, 0.0f};
	}
};

class LitQuadPixels : public LightingPixels, public ::testing::WithParamInterface<LitCase> {};

::testing::AssertionResult within1(const Pixel& actual, glm::vec3 expected) {
	for (int c = 0; c < 3; ++c) {
		const float want = std::min(std::max(expected[c], 0.0f), 1.0f) * 255.0f;
		if (std::abs(static_cast<float>(actual[c]) - want) > 1.0f) {
			return ::testing::AssertionFailure()
				<< "got (" << int(actual[0]) << ", " << int(actual[1]) << ", " << int(actual[2]) << "), expected ("
				<< expected[0] * 255.0f << ", " << expected[1] * 255.0f << ", " << expected[2] * 255.0f << ")";
		}
	}
	if (actual[3] != 255) {
		return ::testing::AssertionFailure() << "alpha " << int(actual[3]);
	}
	return ::testing::AssertionSuccess();
}

} // namespace

TEST_P(LitQuadPixels, MatchTheLightingFormula) {
	const LitCase& c = GetParam();
	lights = c.makeLights();
	draw(c.modelScaleZ, c.objectNormal, c.colour);

	const glm::mat4 model = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 2.0f, c.modelScaleZ));
	const glm::vec3 worldNormal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(model))) * c.objectNormal);
	const std::vector<uint8_t> image = pixels(0, 0, WIDTH, HEIGHT);
	int lit = 0;
	for (int y = 1; y < HEIGHT; y += 6) {
		for (int x = 2; x < WIDTH; x += 6) {
			const size_t at = (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4;
			const Pixel actual{image[at], image[at + 1], image[at + 2], image[at + 3]};
			const glm::vec3 expected = expectedLight(lights, worldAt(x, y), worldNormal, glm::vec3(c.colour));
			EXPECT_TRUE(within1(actual, expected)) << "at pixel (" << x << ", " << y << ")";
			// A coloured, non-black, non-saturated pixel: the comparison says something.
			lit += (expected.x > 0.05f && expected.x < 0.95f) ? 1 : 0;
		}
	}
	EXPECT_GT(lit, 50);
}

INSTANTIATE_TEST_SUITE_P(Lights, LitQuadPixels, ::testing::ValuesIn(litCases()),
	[](const ::testing::TestParamInfo<LitCase>& info) { return std::string(info.param.name); });

TEST_F(LightingPixels, APointLightLightsTheQuad) {
	lights = {pointLight({0.0f, 0.0f, 0.5f}, {0.8f, 0.8f, 0.8f}, 0.0f, 0.0f, 0.0f)};
	draw(1.0f, {0, 0, 1}, {1, 1, 1, 1});
	// Straight under the light: full intensity, gamma corrected.
	const Pixel centre = pixel(WIDTH / 2, HEIGHT / 2);
	const glm::vec3 toLight = glm::normalize(glm::vec3(-1.0f / 64, -1.0f / 64, 0.5f));
	const float want = std::pow(0.8f * toLight.z, 0.4545454f) * 255.0f;
	EXPECT_NEAR(centre[0], want, 1.0f);
	EXPECT_GT(centre[0], 200);
	EXPECT_EQ(centre[0], centre[1]);
	EXPECT_EQ(centre[0], centre[2]);
}

TEST_F(LightingPixels, NoLightsGiveBlackWithAlphaKept) {
	draw(1.0f, {0, 0, 1}, {1, 1, 1, 0.5f});
	EXPECT_EQ(glGetUniformLocation(static_cast<GLuint>(shader->programId), "numLights"), shader->numLightsLocation);
	GLint count = -1;
	glGetUniformiv(static_cast<GLuint>(shader->programId), shader->numLightsLocation, &count);
	EXPECT_EQ(count, 0);
	for (int y : {0, 20, 63}) {
		for (int x : {0, 33, 63}) {
			EXPECT_EQ(pixel(x, y), (Pixel{0, 0, 0, 255})) << "at pixel (" << x << ", " << y << ")";
		}
	}
}
