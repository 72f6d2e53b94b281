#pragma once
// stb_truetype, compiled into the one file that includes this header (font_set.cpp),
// with static linkage so that no other library's copy can clash with it. The system
// header pragma keeps the third-party code out of our -Werror warnings.
#pragma GCC system_header
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
