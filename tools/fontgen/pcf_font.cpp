#include "pcf_font.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <zlib.h>

#include "i_system.h"

namespace
{

// Table types in the table of contents.
constexpr uint32_t PCF_ACCELERATORS = 1 << 1;
constexpr uint32_t PCF_METRICS = 1 << 2;
constexpr uint32_t PCF_BITMAPS = 1 << 3;
constexpr uint32_t PCF_BDF_ENCODINGS = 1 << 5;
constexpr uint32_t PCF_BDF_ACCELERATORS = 1 << 8;

// The format word that starts every table: a kind in the high bits, then
// the layout of the bitmaps and the byte order of every later field.
constexpr uint32_t PCF_FORMAT_MASK = 0xFFFFFF00;
constexpr uint32_t PCF_DEFAULT_FORMAT = 0;
constexpr uint32_t PCF_ACCEL_W_INKBOUNDS = 0x100;
constexpr uint32_t PCF_COMPRESSED_METRICS = 0x100;
constexpr uint32_t PCF_BYTE_MSB_FIRST = 1 << 2;
constexpr uint32_t PCF_BIT_MSB_FIRST = 1 << 3;

constexpr uint16_t NO_GLYPH = 0xFFFF;

// Larger glyphs than this are no bitmap font we would use; the limit keeps
// a damaged file from asking for absurd amounts of memory.
constexpr int MAX_GLYPH_SIDE = 1024;

int GlyphPad(uint32_t format)
{
    return 1 << (format & 3);
}
int ScanUnit(uint32_t format)
{
    return 1 << ((format >> 4) & 3);
}

// Reads the fields of one table; a read past its end yields zeros and
// marks the reader failed, so callers check once at the end.
class table_reader_t
{
  public:
    // with_format: the data starts with a format word (every table but the
    // table of contents, which is always least significant byte first).
    explicit table_reader_t(std::span<const uint8_t> data, bool with_format = true) : data_(data)
    {
        format_ = with_format ? Unsigned(4, false) : 0;
    }

    uint32_t format() const { return format_; }
    bool ok() const { return ok_; }
    size_t Remaining() const { return data_.size() - pos_; }

    int U8() { return static_cast<int>(Unsigned(1, false)); }
    int I16() { return static_cast<int16_t>(Unsigned(2, Msb())); }
    int U16() { return static_cast<int>(Unsigned(2, Msb())); }
    int I32() { return static_cast<int32_t>(Unsigned(4, Msb())); }

    std::span<const uint8_t> Bytes(size_t n)
    {
        if (!Have(n))
        {
            return {};
        }
        std::span<const uint8_t> result = data_.subspan(pos_, n);
        pos_ += n;
        return result;
    }

  private:
    bool Msb() const { return (format_ & PCF_BYTE_MSB_FIRST) != 0; }

    bool Have(size_t n)
    {
        if (data_.size() - pos_ < n)
        {
            ok_ = false;
        }
        return ok_;
    }

    uint32_t Unsigned(int n, bool msb_first)
    {
        if (!Have(n))
        {
            return 0;
        }
        uint32_t value = 0;
        for (int i = 0; i < n; ++i)
        {
            int byte = data_[pos_ + (msb_first ? i : n - 1 - i)];
            value = (value << 8) | byte;
        }
        pos_ += n;
        return value;
    }

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    uint32_t format_ = 0;
    bool ok_ = true;
};

struct parser_t
{
    std::span<const uint8_t> data;
    pcf_font_t *font;
    std::string *error;

    bool Fail(const char *why)
    {
        *error = why;
        return false;
    }
};

// The table of the given type, or an empty span when the file has none.
// False when the table of contents itself is damaged.
bool FindTable(parser_t &p, uint32_t type, std::span<const uint8_t> *table)
{
    static const uint8_t magic[4] = {1, 'f', 'c', 'p'};
    *table = {};
    if (p.data.size() < 8 || !std::equal(magic, magic + 4, p.data.begin()))
    {
        return p.Fail("not a PCF font");
    }
    table_reader_t toc(p.data.subspan(4), false);
    uint32_t count = static_cast<uint32_t>(toc.I32());
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t entry_type = static_cast<uint32_t>(toc.I32());
        toc.I32(); // format, repeated at the start of the table
        uint32_t size = static_cast<uint32_t>(toc.I32());
        uint32_t offset = static_cast<uint32_t>(toc.I32());
        if (!toc.ok())
        {
            return p.Fail("table of contents cut short");
        }
        if (offset > p.data.size())
        {
            return p.Fail("table outside the file");
        }
        if (entry_type == type)
        {
            // Writers round the sizes up, so the last table may claim bytes
            // past the end; reading beyond what is there still fails.
            *table = p.data.subspan(offset, std::min<size_t>(size, p.data.size() - offset));
            return true;
        }
    }
    return true;
}

// A reader of the table of the given type, or none (with the error set)
// when the file lacks it or has it in a format other than the given kinds.
std::optional<table_reader_t> OpenTable(parser_t &p, uint32_t type, const char *name,
                                        std::initializer_list<uint32_t> kinds)
{
    std::span<const uint8_t> table;
    if (!FindTable(p, type, &table))
    {
        return std::nullopt;
    }
    if (table.empty())
    {
        *p.error = std::string("no ") + name + " table";
        return std::nullopt;
    }
    table_reader_t r(table);
    if (std::find(kinds.begin(), kinds.end(), r.format() & PCF_FORMAT_MASK) == kinds.end())
    {
        *p.error = std::string("unknown ") + name + " format";
        return std::nullopt;
    }
    return r;
}

bool ReadMetrics(parser_t &p)
{
    auto r = OpenTable(p, PCF_METRICS, "metrics", {PCF_DEFAULT_FORMAT, PCF_COMPRESSED_METRICS});
    if (!r)
    {
        return false;
    }
    bool compressed = (r->format() & PCF_FORMAT_MASK) == PCF_COMPRESSED_METRICS;
    int count = compressed ? r->U16() : r->I32();
    if (count < 0 || !r->ok())
    {
        return p.Fail("bad metrics count");
    }
    // Each entry takes at least 5 bytes: a count beyond that is damage.
    if (static_cast<size_t>(count) > r->Remaining() / 5)
    {
        return p.Fail("metrics table cut short");
    }
    p.font->glyphs.resize(count);
    for (pcf_glyph_t &g : p.font->glyphs)
    {
        int fields[5];
        for (int &field : fields)
        {
            field = compressed ? r->U8() - 0x80 : r->I16();
        }
        if (!compressed)
        {
            r->U16(); // attributes
        }
        g.left_bearing = fields[0];
        g.right_bearing = fields[1];
        g.width = fields[2];
        g.ascent = fields[3];
        g.descent = fields[4];
        if (g.BitmapWidth() < 0 || g.BitmapHeight() < 0 || g.BitmapWidth() > MAX_GLYPH_SIDE ||
            g.BitmapHeight() > MAX_GLYPH_SIDE)
        {
            return p.Fail("bad glyph metrics");
        }
    }
    return r->ok() || p.Fail("metrics table cut short");
}

// Brings the bitmap data into the most significant bit first, byte by byte
// order that pcf_glyph_t uses.
std::vector<uint8_t> NormalisedBitmaps(std::span<const uint8_t> raw, uint32_t format)
{
    std::vector<uint8_t> bits(raw.begin(), raw.end());
    if (!(format & PCF_BIT_MSB_FIRST))
    {
        for (uint8_t &byte : bits)
        {
            uint8_t reversed = 0;
            for (int i = 0; i < 8; ++i)
            {
                reversed |= ((byte >> i) & 1) << (7 - i);
            }
            byte = reversed;
        }
    }
    // With the byte order unlike the bit order, each scan unit is stored
    // back to front.
    bool byte_msb = (format & PCF_BYTE_MSB_FIRST) != 0;
    bool bit_msb = (format & PCF_BIT_MSB_FIRST) != 0;
    size_t unit = ScanUnit(format);
    if (byte_msb != bit_msb && unit > 1)
    {
        for (size_t i = 0; i + unit <= bits.size(); i += unit)
        {
            std::reverse(bits.begin() + i, bits.begin() + i + unit);
        }
    }
    return bits;
}

bool ReadBitmaps(parser_t &p)
{
    auto r = OpenTable(p, PCF_BITMAPS, "bitmaps", {PCF_DEFAULT_FORMAT});
    if (!r)
    {
        return false;
    }
    std::vector<pcf_glyph_t> &glyphs = p.font->glyphs;
    if (r->I32() != static_cast<int>(glyphs.size()))
    {
        return p.Fail("bitmap count differs from metrics count");
    }
    std::vector<int> offsets(glyphs.size());
    for (int &offset : offsets)
    {
        offset = r->I32();
    }
    int sizes[4];
    for (int &size : sizes)
    {
        size = r->I32();
    }
    int size = sizes[r->format() & 3];
    if (!r->ok() || size < 0)
    {
        return p.Fail("bitmaps table cut short");
    }
    std::span<const uint8_t> raw = r->Bytes(size);
    if (!r->ok())
    {
        return p.Fail("bitmap data cut short");
    }
    std::vector<uint8_t> bits = NormalisedBitmaps(raw, r->format());
    int pad = GlyphPad(r->format());

    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        pcf_glyph_t &g = glyphs[i];
        int stride = (g.BitmapWidth() + 8 * pad - 1) / (8 * pad) * pad;
        g.row_bytes = (g.BitmapWidth() + 7) / 8;
        size_t need = static_cast<size_t>(stride) * g.BitmapHeight();
        if (offsets[i] < 0 || static_cast<size_t>(offsets[i]) > bits.size() ||
            bits.size() - offsets[i] < need)
        {
            return p.Fail("glyph bitmap outside the data");
        }
        for (int y = 0; y < g.BitmapHeight(); ++y)
        {
            auto row = bits.begin() + offsets[i] + y * stride;
            g.bits.insert(g.bits.end(), row, row + g.row_bytes);
        }
    }
    return true;
}

bool ReadEncodings(parser_t &p)
{
    auto r = OpenTable(p, PCF_BDF_ENCODINGS, "encodings", {PCF_DEFAULT_FORMAT});
    if (!r)
    {
        return false;
    }
    pcf_font_t &f = *p.font;
    f.min_byte2 = r->I16();
    f.max_byte2 = r->I16();
    f.min_byte1 = r->I16();
    f.max_byte1 = r->I16();
    r->I16(); // default character
    auto in_byte_range = [](int lo, int hi) { return lo >= 0 && lo <= hi && hi <= 0xFF; };
    if (!r->ok() || !in_byte_range(f.min_byte2, f.max_byte2) ||
        !in_byte_range(f.min_byte1, f.max_byte1))
    {
        return p.Fail("bad encoding ranges");
    }
    int count = (f.max_byte2 - f.min_byte2 + 1) * (f.max_byte1 - f.min_byte1 + 1);
    f.glyph_index.resize(count);
    for (uint16_t &index : f.glyph_index)
    {
        index = static_cast<uint16_t>(r->U16());
        if (index != NO_GLYPH && index >= f.glyphs.size())
        {
            return p.Fail("encoding names a glyph that does not exist");
        }
    }
    return r->ok() || p.Fail("encodings table cut short");
}

bool ReadAccelerators(parser_t &p)
{
    // The BDF accelerators are the exact ones; the older table may be
    // computed from the ink.
    std::span<const uint8_t> bdf;
    if (!FindTable(p, PCF_BDF_ACCELERATORS, &bdf))
    {
        return false;
    }
    auto r = OpenTable(p, bdf.empty() ? PCF_ACCELERATORS : PCF_BDF_ACCELERATORS, "accelerators",
                       {PCF_DEFAULT_FORMAT, PCF_ACCEL_W_INKBOUNDS});
    if (!r)
    {
        return false;
    }
    r->Bytes(8); // seven flags and a pad byte
    p.font->ascent = r->I32();
    p.font->descent = r->I32();
    return r->ok() || p.Fail("accelerators table cut short");
}

} // namespace

const pcf_glyph_t *pcf_font_t::Glyph(unsigned int code_point) const
{
    int byte1 = static_cast<int>(code_point >> 8);
    int byte2 = static_cast<int>(code_point & 0xFF);
    if (code_point > 0xFFFF || byte1 < min_byte1 || byte1 > max_byte1 || byte2 < min_byte2 ||
        byte2 > max_byte2)
    {
        return nullptr;
    }
    size_t slot = (byte1 - min_byte1) * (max_byte2 - min_byte2 + 1) + (byte2 - min_byte2);
    uint16_t index = glyph_index[slot];
    return index == NO_GLYPH ? nullptr : &glyphs[index];
}

bool PCF_ParseFont(std::span<const uint8_t> data, pcf_font_t *font, std::string *error)
{
    parser_t p{data, font, error};
    *font = pcf_font_t{};
    return ReadMetrics(p) && ReadBitmaps(p) && ReadEncodings(p) && ReadAccelerators(p);
}

pcf_font_t PCF_LoadFont(const std::string &path)
{
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        I_Error("Cannot open font %s", path.c_str());
    }
    std::vector<uint8_t> data;
    uint8_t buffer[65536];
    int n;
    while ((n = gzread(file, buffer, sizeof(buffer))) > 0)
    {
        data.insert(data.end(), buffer, buffer + n);
    }
    int status = n < 0 ? Z_ERRNO : Z_OK;
    gzclose(file);
    if (status != Z_OK)
    {
        I_Error("Cannot read font %s", path.c_str());
    }

    pcf_font_t font;
    std::string error;
    if (!PCF_ParseFont(data, &font, &error))
    {
        I_Error("%s: %s", path.c_str(), error.c_str());
    }
    return font;
}
