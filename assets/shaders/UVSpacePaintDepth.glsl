// The painter's depth map: the workpiece seen from the camera over the brush square only
// (_PMatrix is the camera's projection narrowed to the square), each pixel holding the
// camera distance of the nearest surface as a 24-bit fraction of _OcclusionParams.x in red,
// green and blue. The map is cleared to white, the farthest distance.

uniform mat4 _PMatrix;
uniform mat4 _MVMatrix;
uniform vec4 _OcclusionParams;  // x: distance stored as 1 (the camera's far clip)

#ifdef VERTEX
in vec3 a_position;
out float v_distance;
void main() {
    vec4 camera = _MVMatrix * vec4(a_position, 1.0);
    v_distance = -camera.z;
    gl_Position = _PMatrix * camera;
}
#endif

#ifdef FRAGMENT
in float v_distance;
out vec4 fragColor;
void main() {
    float range = max(_OcclusionParams.x, 1e-6);
    uint q = uint(clamp(v_distance / range, 0.0, 1.0) * 16777215.0 + 0.5);
    uvec3 bytes = uvec3(q >> 16, (q >> 8) & 255u, q & 255u);
    fragColor = vec4(vec3(bytes) / 255.0, 1.0);
}
#endif
