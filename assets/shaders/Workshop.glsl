// The workshop behind the lathe, drawn on the background quad: a wall of vertical boards with
// a shelf near the top and a workbench along the bottom, lit by a warm lamp over the lathe and
// darkening towards the corners. "_Color" is the level's colour; everything is shades of it,
// so each level's workshop has its own tint while staying darker than the wood.
//
// The pattern is laid out in lathe-plane units: each point of the quad is carried along its
// line of sight onto the plane z = 0 (where the workpiece spins, its axis on y = 0, radius 30),
// so the boards, the shelf and the bench keep their place relative to the lathe on any screen.
// The cost is a handful of arithmetic operations a pixel: no textures, no trigonometry, no noise.

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToCamera;
uniform mat4 _CameraToClip;
uniform vec3 _CameraPosition;

uniform vec4 _Color;  // the level's colour

#ifdef VERTEX
in vec3 a_position;
out vec3 v_world;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_world = world.xyz;
    gl_Position = _CameraToClip * _WorldToCamera * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_world;
out vec4 fragColor;

// A cheap hash without trigonometry: a software renderer pays dearly for sin() a pixel.
float Hash(float n) { return fract(fract(n * 0.1031) * (n + 33.33) * 7.77); }

void main() {
    // Onto the lathe plane along the line of sight.
    vec3 ray = v_world - _CameraPosition;
    vec2 q = _CameraPosition.xy + ray.xy * (-_CameraPosition.z / max(ray.z, 1e-3));

    // Wall boards 15 units wide, each a little lighter or darker, with a faint streak of grain
    // down it and a dark seam between neighbours.
    float column = q.x / 15.0 + 0.5;
    float board = floor(column);
    float across = column - board;
    float shade = 0.88 + 0.16 * Hash(board + 3.0);
    float streak = abs(fract(across * 3.0 + Hash(board) + q.y * 0.004) - 0.5);
    shade *= 0.985 + 0.06 * streak;
    float seam = min(across, 1.0 - across);
    shade *= mix(0.55, 1.0, clamp(seam * 28.0, 0.0, 1.0));

    // A shelf board high on the wall: a lit front edge, a shadow under it.
    float shelfTop = 74.0;
    if (q.y > shelfTop - 4.0 && q.y < shelfTop) shade = 1.18;
    shade *= 1.0 - 0.35 * clamp((q.y - (shelfTop - 14.0)) / 10.0, 0.0, 1.0) *
                       step(q.y, shelfTop - 4.0);

    // The workbench along the bottom: a lit top edge and a darker front of planks below it;
    // above it, its soft shadow up the wall.
    float benchTop = -104.0;
    if (q.y < benchTop) {
        float down = (benchTop - q.y) / 11.0;
        float plank = floor(down);
        shade = (0.62 + 0.05 * Hash(plank + 9.0)) * mix(0.6, 1.0, clamp((down - plank) * 12.0, 0.0, 1.0));
        if (q.y > benchTop - 3.0) shade = 1.25;
    } else {
        shade *= 1.0 - 0.3 * clamp(1.0 - (q.y - benchTop) / 22.0, 0.0, 1.0);
    }

    // A warm lamp over the lathe; darker towards the corners.
    vec2 fromLamp = (q - vec2(0.0, 8.0)) / vec2(95.0, 125.0);
    float light = 1.12 - 0.5 * min(dot(fromLamp, fromLamp), 1.4);
    vec3 warm = vec3(1.03, 1.0, 0.95);

    fragColor = vec4(_Color.rgb * shade * light * warm, 1.0);
}
#endif
