// A solid in one colour lit by the scene's directional light, with a highlight as sharp and
// as bright as its material says: polished steel (the chisel), matte paint (the character).
// Flat faces carry their own normals.

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _WorldToCamera;
uniform mat4 _CameraToClip;
uniform vec3 _CameraPosition;
uniform vec3 _LightDirection;
uniform vec3 _LightColor;
uniform vec3 _AmbientColor;

uniform vec4 _Color;        // the surface's colour
uniform float _Shininess;   // highlight exponent: higher is sharper
uniform float _Highlight;   // highlight strength, 0 for none

#ifdef VERTEX
in vec3 a_position;
in vec3 a_normal;
out vec3 v_worldPosition;
out vec3 v_worldNormal;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_worldNormal = (vec4(a_normal, 0.0) * _WorldToObject).xyz;
    gl_Position = _CameraToClip * _WorldToCamera * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_worldPosition;
in vec3 v_worldNormal;
out vec4 fragColor;
void main() {
    vec3 n = normalize(v_worldNormal);
    vec3 toCamera = normalize(_CameraPosition - v_worldPosition);
    float diffuse = max(dot(n, _LightDirection), 0.0);
    vec3 halfway = normalize(_LightDirection + toCamera);
    float specular = pow(max(dot(n, halfway), 0.0), max(_Shininess, 1.0)) * _Highlight;
    vec3 lit = _Color.rgb * (_AmbientColor + _LightColor * diffuse) + _LightColor * specular;
    fragColor = vec4(lit, 1.0);
}
#endif
