#version 150
// Shows the 64 x 64 road picture with hard pixels, opaque.
uniform sampler2D picture;
in vec2 fragUV;
out vec4 outColor;

void main() {
	outColor = vec4(texture(picture, fragUV).rgb, 1.0);
}
