#version 150
// The night behind the road: a sky with twinkling stars above the horizon and dark fields below,
// one star to a picture pixel.
uniform float time;
in vec2 fragUV;
out vec4 outColor;

const float HORIZON = 0.624;

void main() {
	vec3 sky = mix(vec3(0.07, 0.05, 0.16), vec3(0.01, 0.01, 0.05), clamp((fragUV.y - HORIZON) / (1.0 - HORIZON), 0.0, 1.0));
	vec2 cell = floor(fragUV * 64.0);
	float seed = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
	float star = step(0.975, seed) * step(HORIZON + 0.04, fragUV.y) * (0.55 + 0.45 * sin(time * 2.0 + seed * 60.0));
	vec3 night = fragUV.y > HORIZON ? sky + vec3(star) : vec3(0.02, 0.05, 0.03);
	outColor = vec4(night, 1.0);
}
