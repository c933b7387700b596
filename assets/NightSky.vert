#version 150
// The quad is already in clip space; the picture's bottom row is at v = 0.
in vec3 aVertexPosition;
in vec2 aVertexUVs;
out vec2 fragUV;

void main() {
	fragUV = aVertexUVs;
	gl_Position = vec4(aVertexPosition, 1.0);
}
