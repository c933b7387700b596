#version 150
// Shows the 64 x 64 road picture; where the scene drew nothing, the night behind it: a sky with
// twinkling stars above the horizon and dark fields below.
uniform sampler2D picture;
uniform float time;
in vec2 fragUV;
out vec4 outColor;

const float HORIZON = 0.624;

void main() {
	vec4 scene = texture(picture, fragUV);
	vec3 sky = mix(vec3(0.10, 0.07, 0.22), vec3(0.01, 0.01, 0.05), clamp((fragUV.y - HORIZON) / (1.0 - HORIZON), 0.0, 1.0));
	vec2 cell = floor(fragUV * 64.0);
	float seed = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
	float star = step(0.975, seed) * step(HORIZON + 0.04, fragUV.y) * (0.55 + 0.45 * sin(time * 2.0 + seed * 60.0));
	vec3 night = fragUV.y > HORIZON ? sky + vec3(star) : vec3(0.02, 0.05, 0.03);
	outColor = vec4(mix(night, scene.rgb, scene.a), 1.0);
}
