// The stb implementations the game calls (image decoding, PNG writing, font rasterising),
// compiled into the browser build; the desktop links Debian's compiled libstb instead.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
