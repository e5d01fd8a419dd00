/*
 * Encodes two tiny images, one with a palette and one with alpha, and takes the bytes apart again
 * to check them. Chunks cuts the file up by its big-endian lengths, and Inflate unpacks the image
 * data with zlib, so the tests compare pixel rows and do not depend on how well the data was
 * compressed.
 */
#include "png_file.h"

#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

namespace
{

uint32_t BigEndian(const std::vector<uint8_t> &b, size_t at)
{
    // Each byte is widened before its shift: left as an int, a byte of 0x80 or more shifted by 24
    // would not fit.
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

struct chunk_t
{
    std::string type;
    std::vector<uint8_t> data;
};

// Splits the file into chunks, checking each one's CRC on the way.
std::vector<chunk_t> Chunks(const std::vector<uint8_t> &png)
{
    std::vector<chunk_t> chunks;
    // The 8 bytes skipped are the signature; 12 is the size of a chunk without data: length, type
    // and CRC of 4 bytes each.
    for (size_t at = 8; at + 12 <= png.size();)
    {
        uint32_t length = BigEndian(png, at);
        chunk_t chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                      std::vector<uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // from at + 4.
        EXPECT_EQ(crc32(0, png.data() + at + 4, length + 4), BigEndian(png, at + 8 + length))
            << chunk.type;
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

// The rows of the image data, inflated to the expected size.
std::vector<uint8_t> Inflate(const chunk_t &idat, size_t size)
{
    std::vector<uint8_t> rows(size);
    // On entry got is the room in rows, on return the bytes written: too much data fails the first
    // check, too little the second.
    uLongf got = rows.size();
    EXPECT_EQ(uncompress(rows.data(), &got, idat.data.data(), idat.data.size()), Z_OK);
    EXPECT_EQ(got, rows.size());
    return rows;
}

TEST(EncodePng, WritesAPaletteImageThatDecodes)
{
    const int w = 3, h = 2;
    const std::vector<uint8_t> pixels = {0, 1, 2, 2, 1, 0};
    const std::vector<png_color_t> palette = {{0, 0, 0}, {0xFE, 0xFE, 0xFE}, {0, 0, 0xA8}};
    std::vector<uint8_t> png = EncodePng(w, h, pixels, palette);

    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(png.size(), 8u);
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));

    std::vector<chunk_t> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 3, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "PLTE");
    EXPECT_EQ(chunks[1].data, (std::vector<uint8_t>{0, 0, 0, 0xFE, 0xFE, 0xFE, 0, 0, 0xA8}));
    EXPECT_EQ(chunks[2].type, "IDAT");
    EXPECT_EQ(chunks[3].type, "IEND");
    EXPECT_TRUE(chunks[3].data.empty());

    // Each row is led by a filter byte, here 0, so 2 rows of 3 pixels take 2 * (3 + 1) = 8 bytes.
    EXPECT_EQ(Inflate(chunks[2], h * (w + 1)), (std::vector<uint8_t>{0, 0, 1, 2, 0, 2, 1, 0}));
}

TEST(EncodePng, WritesAColourImageWithAlphaThatDecodes)
{
    const std::vector<uint32_t> pixels = {0x11223344, 0x55667788, 0x99aabbcc, 0xddeeff00};
    std::vector<uint8_t> png = EncodePngRgba(2, 2, pixels);

    std::vector<chunk_t> chunks = Chunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // 8 bits a sample, colour with alpha
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 2, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_EQ(Inflate(chunks[1], 2 * (1 + 2 * 4)),
              (std::vector<uint8_t>{0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0, 0x99,
                                    0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff, 0x00}));
}

} // namespace
