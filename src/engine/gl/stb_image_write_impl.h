#pragma once
// stb_image_write, compiled into the one file that includes this header (png_writer.cpp),
// with static linkage; see stb_truetype_impl.h.
#pragma GCC system_header
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
