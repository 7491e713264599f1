// A target outline: a ribbon whose first UV channel runs across it from -1 to 1, drawn as a
// bright core with a darker rim so that it reads over light wood and dark backdrop alike.
// The channel's second coordinate says where the carved piece stands against this stretch of
// the line: 0 above it (the core in _Color), 1 on it (_OnColor), -1 cut below it
// (_BelowColor).

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToCamera;
uniform mat4 _CameraToClip;

uniform vec4 _Color;      // the core's colour and opacity
uniform vec4 _EdgeColor;  // the rim's colour and opacity
uniform float _Core;      // the core's share of the ribbon's width, 0 to 1
uniform vec4 _OnColor;    // the core where the piece lies on the line
uniform vec4 _BelowColor; // the core where the cut went below the line

#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv0;
out float v_across;
out float v_state;
void main() {
    v_across = a_uv0.x;
    v_state = a_uv0.y;
    gl_Position = _CameraToClip * _WorldToCamera * _ObjectToWorld * vec4(a_position, 1.0);
}
#endif

#ifdef FRAGMENT
in float v_across;
in float v_state;
out vec4 fragColor;
void main() {
    float d = abs(v_across);
    float w = fwidth(v_across) * 1.2;
    float core = 1.0 - smoothstep(_Core - w, _Core + w, d);
    float outer = 1.0 - smoothstep(1.0 - 2.0 * w, 1.0, d);
    vec4 coreColour = v_state > 0.0 ? mix(_Color, _OnColor, clamp(v_state, 0.0, 1.0))
                                    : mix(_Color, _BelowColor, clamp(-v_state, 0.0, 1.0));
    vec4 colour = mix(_EdgeColor, coreColour, core);
    fragColor = vec4(colour.rgb, colour.a * outer);
}
#endif
