// The stroke pass: draws the workpiece's mesh unwrapped into its paint texture and lays the
// brush over the old paint where the surface lies under the brush square on screen.
//
// Each vertex is placed at its first UV (u across, v up, 0 … 1 over the whole target); its
// object position, through _MVMatrix and _PMatrix, gives where it is on screen. A texel starts
// from the old paint (_MainTex at its own UV) and takes the brush when its surface point
//   - lies on screen inside _BrushUVClamp, in front of the camera,
//   - faces the camera (camera-space normal towards the eye), and
//   - is not more than the tolerance behind the nearest surface there (_OcclusionTex, the
//     depth map the painter draws over _BrushUVClamp; white or no range: no test). The
//     tolerance grows with the surface's slope across one map texel, so a surface seen at a
//     glancing angle does not hide itself.
// The brush is sampled across _BrushUVRect (0 … 1 over the whole square, so clipping the
// square never rescales it) and multiplied by _BrushColor; the old paint is blended toward
// that colour by its alpha, as a coat of paint over paint.
//
// Strip draws (_BleedWindow.x ≠ 0) paint thin strips just outside the mesh's texture regions
// before the mesh itself is drawn, each texel taking the value of the surface point it was
// moved from, so bilinear lookups at a region's edge find paint rather than blank:
//   1  lateral band only, shifted by _BleedShift.xy, kept where placed v is in the window
//   2  lateral band only, shifted by _BleedShift.xy, kept where placed u is in the window
//   3  caps only, each disc grown about its centre by the factor 1 + _BleedShift.z
//   4  2 on the band and 3 on the caps in one draw (they move different vertices)
//   5  both strips across the seam in one draw: band vertices below v = _BleedSeam.x are
//      shifted by _BleedShift.y and kept in the window _BleedWindow.yz, the others by
//      _BleedSeam.y and kept in _BleedSeam.zw
// The window is kept with the depth clip planes: placed position → z in −1 … 1 inside it.
// In mode 5 the upper half's z runs the other way, so a point far from either window has
// z > 1 from both halves: a triangle across the band's middle, whose vertices are shifted
// apart, lies wholly beyond the far plane and is dropped, and no strip texel is drawn by a
// triangle that mixes the two shifts.

uniform sampler2D _BrushTex;
uniform mat4 _PMatrix;
uniform vec4 _BrushUVRect;   // x, y, w, h: brush square on screen, screen fractions
uniform vec4 _BrushUVClamp;  // x0, y0, x1, y1: the square clipped to the screen
uniform vec4 _BrushColor;
uniform sampler2D _MainTex;
uniform mat4 _MVMatrix;
uniform mat4 _MVInverse;        // inverse of _MVMatrix, for the normals (set once a stroke)
uniform sampler2D _OcclusionTex;
uniform vec4 _OcclusionParams;  // x: distance of a white texel (the camera's far clip),
                                // y: tolerance, z: a map texel's size as a view-angle tangent
uniform vec4 _BleedShift;       // xy: shift of the band, z: growth of the caps
uniform vec4 _BleedWindow;      // x: strip mode, y … z: window in placed u or v
uniform vec4 _BleedSeam;        // mode 5, upper half: x: v where it starts, y: shift in v,
                                // z … w: window in placed v

#ifdef VERTEX
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv0;
out vec4 v_clip;
out vec3 v_cameraPosition;
out vec3 v_cameraNormal;
out vec2 v_uv;

const float kBandLimit = 0.805;  // band vertices lie below, cap vertices above

void main() {
    vec4 camera = _MVMatrix * vec4(a_position, 1.0);
    v_cameraPosition = camera.xyz;
    // A row vector times the inverse is the inverse transpose times the column: the normal
    // stays perpendicular to the surface under any scale.
    v_cameraNormal = (vec4(a_normal, 0.0) * _MVInverse).xyz;
    v_clip = _PMatrix * camera;
    v_uv = a_uv0;

    bool band = a_uv0.y <= kBandLimit;
    int mode = int(_BleedWindow.x + 0.5);
    vec2 placed = a_uv0;
    float z = 0.0;
    if (band && (mode == 1 || mode == 2 || mode == 4)) {
        placed += _BleedShift.xy;
        float along = mode == 1 ? placed.y : placed.x;
        float span = max(_BleedWindow.z - _BleedWindow.y, 1e-6);
        z = 2.0 * (along - _BleedWindow.y) / span - 1.0;
    } else if (band && mode == 5) {
        bool lower = a_uv0.y < _BleedSeam.x;
        placed += vec2(0.0, lower ? _BleedShift.y : _BleedSeam.y);
        vec2 window = lower ? _BleedWindow.yz : _BleedSeam.zw;
        float span = max(window.y - window.x, 1e-6);
        float depth = 2.0 * (placed.y - window.x) / span - 1.0;
        z = lower ? depth : -depth;
    } else if (!band && (mode == 3 || mode == 4)) {
        vec2 centre = vec2(a_uv0.x < 0.5 ? 0.1 : 0.9, 0.9);
        placed = centre + (a_uv0 - centre) * (1.0 + _BleedShift.z);
    } else if (mode != 0) {
        z = 4.0;  // not this strip's vertices
    }
    gl_Position = vec4(placed * 2.0 - 1.0, z, 1.0);
}
#endif

#ifdef FRAGMENT
in vec4 v_clip;
in vec3 v_cameraPosition;
in vec3 v_cameraNormal;
in vec2 v_uv;
out vec4 fragColor;

float UnpackDistance(vec3 encoded) {
    uvec3 bytes = uvec3(round(encoded * 255.0));
    uint q = (bytes.r << 16) | (bytes.g << 8) | bytes.b;
    return float(q) / 16777215.0;
}

bool Hidden(vec2 screen, float facing) {
    float range = _OcclusionParams.x;
    if (range <= 0.0) return false;
    vec2 mapUV = (screen - _BrushUVClamp.xy) / max(_BrushUVClamp.zw - _BrushUVClamp.xy, 1e-6);
    float nearest = UnpackDistance(texture(_OcclusionTex, clamp(mapUV, 0.0, 1.0)).rgb) * range;
    float distance = -v_cameraPosition.z;
    // Depth change across one map texel of a surface at this angle to the view.
    float slope = sqrt(max(1.0 - facing * facing, 0.0)) / max(facing, 0.02);
    float tolerance = _OcclusionParams.y + 2.0 * distance * _OcclusionParams.z * slope;
    return distance > nearest + tolerance;
}

void main() {
    vec4 old = texture(_MainTex, v_uv);
    fragColor = old;
    if (v_clip.w <= 0.0) return;
    vec2 screen = v_clip.xy / v_clip.w * 0.5 + 0.5;
    if (screen.x < _BrushUVClamp.x || screen.y < _BrushUVClamp.y ||
        screen.x > _BrushUVClamp.z || screen.y > _BrushUVClamp.w) {
        return;
    }
    float facing = dot(normalize(v_cameraNormal), normalize(-v_cameraPosition));
    if (!(facing > 0.0)) return;  // faces away (or has no normal)
    if (Hidden(screen, facing)) return;

    vec2 brushUV = (screen - _BrushUVRect.xy) / _BrushUVRect.zw;
    // Clamped to the outer texel centres, so a brush's edge never wraps to its other side.
    vec2 edge = 0.5 / vec2(textureSize(_BrushTex, 0));
    vec4 brush = texture(_BrushTex, clamp(brushUV, edge, 1.0 - edge)) * _BrushColor;
    float a = clamp(brush.a, 0.0, 1.0);
    float alpha = a + old.a * (1.0 - a);
    vec3 rgb = alpha > 0.0 ? (brush.rgb * a + old.rgb * old.a * (1.0 - a)) / alpha : old.rgb;
    fragColor = vec4(rgb, alpha);
}
#endif
