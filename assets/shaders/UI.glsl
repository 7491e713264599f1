// The interface: screen-pixel quads, a texture (white when none is set) times each
// vertex's colour, alpha-blended over the scene.

uniform vec2 _ScreenSize;  // pixels of the target the canvas is laid out on
uniform sampler2D _MainTex;

#ifdef VERTEX
in vec2 a_position;  // pixels from the lower-left corner
in vec2 a_uv0;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv0;
    v_color = a_color;
    gl_Position = vec4(a_position / _ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * v_color; }
#endif
