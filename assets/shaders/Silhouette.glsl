// A flat silhouette in one colour, unlit, blended by the colour's alpha. The mesh has
// positions only.

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToCamera;
uniform mat4 _CameraToClip;

uniform vec4 _Color;  // fill colour and opacity

#ifdef VERTEX
in vec3 a_position;
void main() {
    gl_Position = _CameraToClip * _WorldToCamera * _ObjectToWorld * vec4(a_position, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = _Color; }
#endif
