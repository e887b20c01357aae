/*
 * Turns the bytes of a PNG or JPEG into a grey picture of one byte a pixel. ReadFile loads the
 * bytes within a size limit and passes them to Decode, which calls ReadHeader first, so the
 * picture's dimensions are checked before a pixel buffer is made. The format is told from the
 * leading bytes; the name only goes into messages. Damaged or refused input surfaces as a
 * PictureError, and libjpeg's errors, which arrive by longjmp, become a message that Decode
 * throws.
 */
#include "tools/image/Picture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/files.h"
#include "platform/render/Png.h"

namespace Photo {

namespace {

bool IsPng(const uint8_t* d, size_t n) {
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return n >= 8 && std::equal(kSig, kSig + 8, d);
}
bool IsJpeg(const uint8_t* d, size_t n) {
    return n >= 3 && d[0] == 0xFF && d[1] == 0xD8;
}

uint32_t Big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Walks the JPEG markers to the first frame header.
Size JpegSize(const uint8_t* d, size_t n, const std::string& name) {
    // Starts past the two-byte start marker. Each pass needs four bytes: a marker and its length.
    size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) throw PictureError(name + ": the JPEG's markers are damaged");
        const uint8_t m = d[i + 1];
        // A marker may be padded with extra 0xFF bytes, so step one byte until the code itself
        // follows.
        if (m == 0xFF) {
            ++i;
            continue;
        }
        const size_t length = (size_t{d[i + 2]} << 8) | d[i + 3];
        // C0 to CF are frame headers except C4, C8 and CC, which carry no picture size.
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            if (i + 9 > n) break;
            // The height comes before the width in the file, while Size takes the width first.
            // Bytes 02 80 give 640.
            return {(d[i + 7] << 8) | d[i + 8], (d[i + 5] << 8) | d[i + 6]};
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20. Below 2, the step would land inside the length field.
        if (length < 2) throw PictureError(name + ": the JPEG's markers are damaged");
        i += 2 + length;
    }
    throw PictureError(name + ": the JPEG ends before its frame header");
}

// `manager` must stay the first member: the handlers cast libjpeg's pointer to it back to a
// JpegFail.
struct JpegFail {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool cutShort = false;
};

// libjpeg makes up the rest of a file that ends early and only warns: that is damage here.
void OnJpegMessage(j_common_ptr info, int level) {
    // Negative levels are warnings. Other warnings are dropped and decoding goes on.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegFail*>(info->err)->cutShort = true;
}

void OnJpegError(j_common_ptr info) {
    auto* fail = reinterpret_cast<JpegFail*>(info->err);
    info->err->format_message(info, fail->message);
    // libjpeg requires that its error handler does not return, so control goes back to the setjmp
    // in DecodeJpeg.
    std::longjmp(fail->jump, 1);
}

// Every C++ object lives outside the setjmp frame: the jump skips no destructor.
bool DecodeJpeg(const uint8_t* data, size_t size, Grey& out, char* message) {
    jpeg_decompress_struct info;
    JpegFail fail;
    // Fills in the default handlers, so the two overrides must follow it, and all of it must
    // precede jpeg_create_decompress, which can itself fail.
    info.err = jpeg_std_error(&fail.manager);
    fail.manager.error_exit = OnJpegError;
    fail.manager.emit_message = OnJpegMessage;
    fail.message[0] = '\0';
    if (setjmp(fail.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", fail.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Set between reading the header, which chooses a default, and starting; grey output keeps a
    // row to one byte a pixel.
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    // Rows are written straight into `out.pixels`, which the caller sized from ReadHeader's
    // result; a larger frame would run past its end.
    if (static_cast<int>(info.output_width) != out.width ||
        static_cast<int>(info.output_height) != out.height) {
        std::snprintf(message, JMSG_LENGTH_MAX, "its frame size changed while decoding");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.pixels.data() + static_cast<size_t>(info.output_scanline) * out.width;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Checked only after the last row, since the warning may come at any point of the decoding.
    if (fail.cutShort) {
        std::snprintf(message, JMSG_LENGTH_MAX, "the file is cut short");
        return false;
    }
    return true;
}

}  // namespace

Size ReadHeader(const uint8_t* data, size_t size, const std::string& name) {
    Size s;
    if (IsPng(data, size)) {
        if (size < 24 || Big32(data + 12) != 0x49484452u)
            throw PictureError(name + ": the PNG ends before its header");
        const uint32_t w = Big32(data + 16), h = Big32(data + 20);
        // Keeps the casts to int below from turning negative.
        if (w > 0x7fffffffu || h > 0x7fffffffu)
            throw PictureError(name + ": the PNG header claims an impossible size");
        s = {static_cast<int>(w), static_cast<int>(h)};
    } else if (IsJpeg(data, size)) {
        s = JpegSize(data, size, name);
    } else {
        throw PictureError(name + ": not a PNG or JPEG picture", {Svg::Reason::NotAPicture, {}});
    }
    if (s.width <= 0 || s.height <= 0) throw PictureError(name + ": the picture has no pixels");
    // Widened before multiplying: 50000 x 50000 is 2.5 billion, too much for a 32-bit int.
    const long long pixels = static_cast<long long>(s.width) * s.height;
    if (s.width > kMaxSide || s.height > kMaxSide || pixels > kMaxPixels)
        throw PictureError(name + ": the picture is " + std::to_string(s.width) + " x " +
                               std::to_string(s.height) + " pixels, over the limit of " +
                               std::to_string(kMaxPixels / 1'000'000) + " megapixels and " +
                               std::to_string(kMaxSide) + " pixels a side",
                           {Svg::Reason::TooManyPixels,
                            {{"WIDTH", std::to_string(s.width)},
                             {"HEIGHT", std::to_string(s.height)},
                             {"MEGAPIXELS", std::to_string(kMaxPixels / 1'000'000)},
                             {"SIDE", std::to_string(kMaxSide)}}});
    return s;
}

Grey Decode(const uint8_t* data, size_t size, const std::string& name) {
    const Size s = ReadHeader(data, size, name);
    Grey grey;
    grey.width = s.width;
    grey.height = s.height;
    if (IsPng(data, size)) {
        Engine::Image image;
        try {
            image = Engine::DecodePng(data, size, kMaxSide);
        } catch (const Engine::PngError& e) {
            throw PictureError(name + ": the PNG is damaged or cut short (" + e.what() + ")");
        }
        // The loop below indexes the decoded pixels by the header's size, so the two must agree.
        if (image.width != s.width || image.height != s.height)
            throw PictureError(name + ": the PNG's size does not match its header");
        grey.pixels.resize(static_cast<size_t>(s.width) * s.height);
        // The weights add up to 256, so white stays 255 after the shift.
        for (size_t i = 0; i < grey.pixels.size(); ++i) {
            const uint8_t* p = image.pixels.data() + i * 4;
            // Transparent parts read as paper.
            const int lum = (p[0] * 54 + p[1] * 183 + p[2] * 19) >> 8;
            // Blends over white by alpha: black at alpha 128 gives 127.
            grey.pixels[i] = static_cast<uint8_t>((lum * p[3] + 255 * (255 - p[3])) / 255);
        }
        return grey;
    }
    // DecodeJpeg writes through raw row pointers and never resizes, so the buffer needs its full
    // size here.
    grey.pixels.assign(static_cast<size_t>(s.width) * s.height, 255);
    char message[JMSG_LENGTH_MAX];
    if (!DecodeJpeg(data, size, grey, message))
        throw PictureError(name + ": the JPEG cannot be read: " + message);
    return grey;
}

Grey ReadFile(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        bytes = Platform::ReadFileWithin(path, kMaxFileBytes);
    } catch (const Platform::FileError& e) {
        throw PictureError(
            e.what(), {Svg::Reason::FileUnreadable, {{"MB", std::to_string(kMaxFileBytes >> 20)}}});
    }
    // An empty result means a missing file; a file of zero bytes goes on to ReadHeader, which
    // refuses it as not a picture.
    if (!bytes) throw PictureError(path + ": no such file", {Svg::Reason::FileMissing, {}});
    return Decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), path);
}

}  // namespace Photo
