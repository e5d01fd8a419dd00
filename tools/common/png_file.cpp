/*
 * Encodes images as PNG files in memory. Both public functions turn pixels into rows, each led by
 * a filter byte, and hand them to one encoder, which writes the signature, header, optional
 * palette, compressed rows and end chunk in that order. Chunks are appended to one growing buffer,
 * and a compression failure goes to I_Error.
 */
#include "png_file.h"

#include <zlib.h>

#include "i_system.h"

namespace
{

// Most significant byte first, as PNG requires: 0x00000102 is appended as 00 00 01 02.
void AppendU32(std::vector<uint8_t> *out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        out->push_back(static_cast<uint8_t>(value >> shift));
    }
}

void AppendChunk(std::vector<uint8_t> *out, const char type[4], const std::vector<uint8_t> &data)
{
    AppendU32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length, because a chunk's checksum covers its type and data but not its
    // length.
    size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    uLong crc = crc32(0, out->data() + start, static_cast<uInt>(out->size() - start));
    AppendU32(out, static_cast<uint32_t>(crc));
}

// The whole file: the header for the colour type, the chunks that come
// before the image data (a palette), the rows (each starting with its
// filter type, 0: none) deflated.
std::vector<uint8_t> EncodeImage(int w, int h, uint8_t color_type, const std::vector<uint8_t> &rows,
                                 const char *extra_type, const std::vector<uint8_t> &extra)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> out(signature, signature + 8);

    std::vector<uint8_t> header;
    AppendU32(&header, w);
    AppendU32(&header, h);
    // 8 bits per sample, deflate, standard filters, no interlace
    header.insert(header.end(), {8, color_type, 0, 0, 0});
    AppendChunk(&out, "IHDR", header);
    if (extra_type != nullptr)
    {
        AppendChunk(&out, extra_type, extra);
    }

    // In: the room available, the worst case for this input. Out: the bytes really written, to
    // which the buffer is then cut.
    uLongf packed_size = compressBound(rows.size());
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, rows.data(), rows.size(), Z_BEST_COMPRESSION) !=
        Z_OK)
    {
        I_Error("EncodePng: compression failed");
    }
    packed.resize(packed_size);
    AppendChunk(&out, "IDAT", packed);
    AppendChunk(&out, "IEND", {});
    return out;
}

} // namespace

std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t> &pixels,
                               const std::vector<png_color_t> &palette)
{
    std::vector<uint8_t> colors;
    for (const png_color_t &c : palette)
    {
        colors.insert(colors.end(), {c.r, c.g, c.b});
    }

    std::vector<uint8_t> rows;
    for (int y = 0; y < h; ++y)
    {
        rows.push_back(0);
        // Each row takes w + 1 bytes; pixels must hold at least w * h indexes.
        rows.insert(rows.end(), pixels.begin() + y * w, pixels.begin() + (y + 1) * w);
    }
    // Colour type 3 means palette indexes, and its PLTE chunk has to come before the image data.
    return EncodeImage(w, h, 3, rows, "PLTE", colors);
}

std::vector<uint8_t> EncodePngRgba(int w, int h, const std::vector<uint32_t> &pixels)
{
    std::vector<uint8_t> rows;
    for (int y = 0; y < h; ++y)
    {
        rows.push_back(0);
        for (int x = 0; x < w; ++x)
        {
            // High byte first turns 0xRRGGBBAA into the R, G, B, A order of colour type 6. The
            // cast keeps the index product from overflowing int.
            AppendU32(&rows, pixels[static_cast<size_t>(y) * w + x]);
        }
    }
    return EncodeImage(w, h, 6, rows, nullptr, {});
}
