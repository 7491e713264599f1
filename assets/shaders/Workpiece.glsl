// The workpiece: procedural wood lit by the scene's directional light, with the paint texture
// laid over it by the paint's alpha.
//
// The grain lives in the workpiece's own space, so it turns with the wood: growth rings are
// cylinders about a pith line parallel to the lathe axis (x) but off-centre, so the turned
// surface shows long stripes and the end caps show rings. Noise bends the rings and adds fine
// fibres along the axis. "_GrainTurn" (radians, about the axis) turns the grain back by the
// part of a fast spin that it should not show (GrainSpin), so the rings roll instead of
// flickering.

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _WorldToCamera;
uniform mat4 _CameraToClip;
uniform vec3 _CameraPosition;
uniform vec3 _LightDirection;
uniform vec3 _LightColor;
uniform vec3 _AmbientColor;

uniform sampler2D _PaintTex;
uniform vec4 _LightWood;     // early wood colour
uniform vec4 _DarkWood;      // late wood colour
uniform float _RingsPerUnit; // growth rings per scene unit of radius
uniform float _Figure;       // 0 … 1: rays and flecks across the rings (0: none)
uniform float _Sheen;        // 0 … 1: the finish's highlight (0: a soft matt one)
uniform float _GrainTurn;    // turn of the grain against the wood, radians about x

#ifdef VERTEX
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
in vec2 a_uv1;
out vec3 v_objectPosition;
out vec3 v_worldPosition;
out vec3 v_worldNormal;
out vec2 v_uv;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_objectPosition = a_position;
    v_worldPosition = world.xyz;
    v_worldNormal = (vec4(a_normal, 0.0) * _WorldToObject).xyz;
    v_uv = a_uv0;
    gl_Position = _CameraToClip * _WorldToCamera * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_objectPosition;
in vec3 v_worldPosition;
in vec3 v_worldNormal;
in vec2 v_uv;
out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.11, 0.17, 0.13));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

vec3 Wood(vec3 p) {
    // Distance from the pith, bent slowly along the axis and roughened across it. Sizes are
    // in scene units for a blank of radius 30.
    vec2 pith = vec2(-39.0, 21.0);
    float bend = Noise(vec3(p.x * 0.027, p.y * 0.05, p.z * 0.05)) * 6.6;
    float rough = Noise(p * vec3(0.133, 0.533, 0.533)) * 0.75;
    float radius = length(p.yz - pith) + bend + rough;
    float ring = fract(radius * max(_RingsPerUnit, 0.01));
    // Early wood grows wide and pale, late wood narrow and dark.
    float late = smoothstep(0.62, 0.78, ring) * (1.0 - smoothstep(0.9, 1.0, ring));
    vec3 colour = mix(_LightWood.rgb, _DarkWood.rgb, late);
    // Fine fibres along the axis.
    float fibre = Noise(vec3(p.x * 0.233, p.y * 3.0, p.z * 3.0));
    colour *= 0.9 + 0.16 * fibre;
    // Figure: short pale flecks running out from the pith across the rings, as the rays of
    // a quarter-sawn oak show; long along the axis, narrow around it.
    vec2 out_ = p.yz - pith;
    float around = atan(out_.y, out_.x);
    float fleck = Noise(vec3(p.x * 0.09, around * 60.0, radius * 0.35));
    float ray = smoothstep(0.68, 0.86, fleck) * clamp(_Figure, 0.0, 1.0);
    colour = mix(colour, _LightWood.rgb * 1.12, ray * 0.7);
    return colour;
}

void main() {
    vec3 n = normalize(v_worldNormal);
    vec3 toCamera = normalize(_CameraPosition - v_worldPosition);
    if (dot(n, toCamera) < 0.0) n = -n;  // edge-on facets of a thin ring
    float c = cos(_GrainTurn);
    float s = sin(_GrainTurn);
    vec3 p = v_objectPosition;
    vec3 base = Wood(vec3(p.x, c * p.y - s * p.z, s * p.y + c * p.z));
    vec4 paint = texture(_PaintTex, v_uv);
    base = mix(base, paint.rgb, paint.a);

    float diffuse = max(dot(n, _LightDirection), 0.0);
    vec3 halfway = normalize(_LightDirection + toCamera);
    float sheen = clamp(_Sheen, 0.0, 1.0);
    float specular = pow(max(dot(n, halfway), 0.0), 24.0 + 40.0 * sheen) * (0.12 + 0.43 * sheen);
    vec3 lit = base * (_AmbientColor + _LightColor * diffuse) + _LightColor * specular;
    fragColor = vec4(lit, 1.0);
}
#endif
