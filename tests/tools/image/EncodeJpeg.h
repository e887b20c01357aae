/*
 * Compresses the first channel of an image into a JPEG in memory, driving libjpeg one row at a
 * time, and returns a copy of the bytes.
 */
#pragma once

// A phone's JPEG of a picture, made in code: grey (the red channel), at `quality`.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "platform/image.h"

namespace DrawnPage {

inline std::vector<uint8_t> EncodeJpeg(const Engine::Image& image, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // Set before jpeg_create_compress, which may already report errors. The standard handler exits
    // the process, so a failure never returns to the caller.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // Reads in_color_space, so that comes first; it also resets the quality, so jpeg_set_quality
    // comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(image.width));
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < image.width; ++x)
            row[static_cast<size_t>(x)] = image.At(x, static_cast<int>(info.next_scanline))[0];
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // `buffer` and `size` are final only after jpeg_finish_compress.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // libjpeg allocated this buffer, and jpeg_destroy_compress does not release it.
    std::free(buffer);
    return out;
}

}  // namespace DrawnPage
