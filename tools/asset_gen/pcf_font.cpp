/*
 * Glyph bitmaps are taken out of a font file by way of its table of contents: the properties
 * confirm the encoding, the metrics give each glyph's box, the bitmaps its bits, and the encodings
 * tie code points to glyph indices. The metrics are read before the bitmaps and encodings because
 * their glyph count sizes and checks what follows. Table fields go through a bounds-checked cursor
 * that remembers a failure, so a run of fields can be read first and tested once. The result is
 * built aside and handed over on success alone.
 */
#include "tools/asset_gen/pcf_font.h"

#include <cstdint>

namespace asset_gen {

namespace {

// Table types and format bits of the PCF format.
constexpr uint32_t kProperties = 1u << 0;
constexpr uint32_t kAccelerators = 1u << 1;
constexpr uint32_t kMetrics = 1u << 2;
constexpr uint32_t kBitmaps = 1u << 3;
constexpr uint32_t kEncodings = 1u << 5;
constexpr uint32_t kBdfAccelerators = 1u << 8;
constexpr uint32_t kCompressedMetrics = 0x100;
constexpr uint32_t kByteMsbFirst = 1u << 2;
constexpr uint32_t kBitMsbFirst = 1u << 3;
// No real font comes near these; they keep a damaged file from asking for absurd memory.
constexpr int64_t kMaxTables = 64;
constexpr int64_t kMaxGlyphs = 1 << 20;
constexpr int kMaxGlyphSide = 256;

// Reads one table's fields in the byte order its format names, within the file's bounds.
class Reader {
  public:
    Reader(std::string_view data, size_t at, bool big_endian)
        : data_(data), at_(at), big_(big_endian) {}

    bool ok() const { return ok_; }
    size_t at() const { return at_; }
    void skip(size_t n) {
        if (need(n)) at_ += n;
    }

    // Joins up to four bytes into a number: 01 02 gives 0x0102 in big-endian order and 0x0201 in
    // little-endian. A failed read gives 0, which cannot be told from a stored 0 without asking
    // ok().
    uint32_t u(int bytes) {
        if (!need(static_cast<size_t>(bytes))) return 0;
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            const uint32_t b = static_cast<unsigned char>(data_[at_ + static_cast<size_t>(i)]);
            v |= big_ ? b << (8 * (bytes - 1 - i)) : b << (8 * i);
        }
        at_ += static_cast<size_t>(bytes);
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u(4)); }
    int16_t i16() { return static_cast<int16_t>(u(2)); }
    uint8_t u8() { return static_cast<uint8_t>(u(1)); }
    std::string_view bytes(size_t n) {
        if (!need(n)) return {};
        const std::string_view out = data_.substr(at_, n);
        at_ += n;
        return out;
    }

  private:
    bool need(size_t n) {
        // One failure makes all later reads fail as well, even those that would fit, so a single
        // ok() after a group of fields covers the whole group.
        if (ok_ && at_ + n <= data_.size()) return true;
        fail();
        return false;
    }
    void fail() { ok_ = false; }

    std::string_view data_;
    size_t at_;
    bool big_;
    bool ok_ = true;
};

struct Table {
    uint32_t format = 0;
    size_t offset = 0;
    bool present = false;
};

struct Metric {
    int left = 0, right = 0, advance = 0, ascent = 0, descent = 0;
};

// The table's own format word (always little-endian) and a reader for its fields.
Reader open_table(std::string_view data, const Table& t, uint32_t& format) {
    // The format is taken from the table itself, not from its entry in the table of contents, and
    // the returned reader starts just past those four bytes.
    Reader head(data, t.offset, false);
    format = head.u(4);
    return Reader(data, head.at(), (format & kByteMsbFirst) != 0);
}

bool fail_with(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Looks through the properties in file order for a string property of that name. A missing name, a
// property that is not a string and a damaged table all give an empty string.
std::string property_string(std::string_view data, const Table& t, std::string_view name) {
    uint32_t format = 0;
    Reader r = open_table(data, t, format);
    const int32_t count = r.i32();
    if (!r.ok() || count < 0 || count > 4096) return {};
    struct Prop {
        int32_t name;
        bool is_string;
        int32_t value;
    };
    std::vector<Prop> props;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t n = r.i32();
        const bool is_string = r.u8() != 0;
        props.push_back({n, is_string, r.i32()});
    }
    // Each record takes 9 bytes and the block is padded to a multiple of 4. Five records take 45
    // bytes, so 3 are skipped; since 9 leaves 1 over when divided by 4, the count alone gives the
    // padding.
    if (count & 3) r.skip(static_cast<size_t>(4 - (count & 3)));
    const int32_t size = r.i32();
    if (!r.ok() || size < 0) return {};
    const std::string_view strings = r.bytes(static_cast<size_t>(size));
    const auto str = [&](int32_t at) -> std::string_view {
        if (at < 0 || static_cast<size_t>(at) >= strings.size()) return {};
        const std::string_view s = strings.substr(static_cast<size_t>(at));
        // Without a closing NUL, find gives npos and the string runs to the end of the block.
        return s.substr(0, s.find('\0'));
    };
    for (const Prop& p : props)
        if (p.is_string && str(p.name) == name) return std::string(str(p.value));
    return {};
}

}  // namespace

bool parse_pcf(std::string_view data, PcfFont& font, std::string* error) {
    // Emptied first, so that each failing return below leaves the caller an empty font.
    font = PcfFont();
    if (data.substr(0, 4) != std::string_view("\1fcp", 4)) return fail_with(error, "not a PCF");
    Reader toc(data, 4, false);
    const int64_t count = toc.u(4);
    if (!toc.ok() || count > kMaxTables) return fail_with(error, "damaged table of contents");
    Table properties, accelerators, metrics_table, bitmaps_table, encodings;
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t type = toc.u(4);
        const uint32_t format = toc.u(4);
        toc.u(4);  // size
        const uint32_t offset = toc.u(4);
        if (!toc.ok() || offset >= data.size()) return fail_with(error, "table off the file");
        const Table t{format, offset, true};
        if (type == kProperties) properties = t;
        // The BDF accelerators win wherever they stand in the file: they replace the plain ones,
        // which are taken only while nothing has been found.
        if (type == kBdfAccelerators || (type == kAccelerators && !accelerators.present))
            accelerators = t;
        if (type == kMetrics) metrics_table = t;
        if (type == kBitmaps) bitmaps_table = t;
        if (type == kEncodings) encodings = t;
    }
    if (!properties.present || !accelerators.present || !metrics_table.present ||
        !bitmaps_table.present || !encodings.present)
        return fail_with(error, "a table is missing");
    if (property_string(data, properties, "CHARSET_REGISTRY") != "ISO10646")
        return fail_with(error, "not encoded in ISO 10646");

    uint32_t format = 0;
    Reader acc = open_table(data, accelerators, format);
    acc.skip(8);  // the flags
    const int ascent = acc.i32();
    const int descent = acc.i32();
    if (!acc.ok() || ascent < 0 || descent < 0 || ascent + descent > kMaxGlyphSide)
        return fail_with(error, "damaged accelerators");

    Reader m = open_table(data, metrics_table, format);
    const bool compressed = (format & kCompressedMetrics) != 0;
    // The compressed form stores the count in 16 bits and each metric in one byte; the other form
    // uses 32 and 16 bits.
    const int64_t glyph_count = compressed ? m.i16() : m.i32();
    if (!m.ok() || glyph_count < 0 || glyph_count > kMaxGlyphs)
        return fail_with(error, "damaged metrics");
    std::vector<Metric> metrics(static_cast<size_t>(glyph_count));
    for (Metric& g : metrics) {
        if (compressed) {
            // Compressed metrics are biased by 0x80: byte 0x85 means 5 and 0x7E means -2.
            const auto c = [&m] { return static_cast<int>(m.u8()) - 0x80; };
            // A braced list is evaluated from left to right, so the reads follow the order of the
            // file; function arguments would not promise that.
            g = {c(), c(), c(), c(), c()};
        } else {
            g = {m.i16(), m.i16(), m.i16(), m.i16(), m.i16()};
            m.i16();  // attributes
        }
    }
    if (!m.ok()) return fail_with(error, "damaged metrics");

    Reader b = open_table(data, bitmaps_table, format);
    const uint32_t bitmap_format = format;
    if (b.i32() != glyph_count) return fail_with(error, "bitmaps do not match the metrics");
    std::vector<uint32_t> offsets(static_cast<size_t>(glyph_count));
    for (uint32_t& o : offsets)
        o = b.u(4);
    uint32_t sizes[4];
    for (uint32_t& s : sizes)
        s = b.u(4);
    const size_t bitmap_data = b.at();
    // The low two format bits give the row padding as 1, 2, 4 or 8 bytes, and also select which of
    // the four sizes applies. Bits 4 and 5 give the unit in which the bits were stored.
    const uint32_t pad = 1u << (bitmap_format & 3);
    const uint32_t unit = 1u << ((bitmap_format >> 4) & 3);
    const bool bit_msb = (bitmap_format & kBitMsbFirst) != 0;
    // When bit order and byte order differ, the bytes inside each unit lie in reverse; one-byte
    // units have nothing to reverse.
    const bool swap = bit_msb != ((bitmap_format & kByteMsbFirst) != 0) && unit > 1;
    if (!b.ok() || bitmap_data + sizes[bitmap_format & 3] > data.size())
        return fail_with(error, "damaged bitmaps");

    Reader e = open_table(data, encodings, format);
    // Separate declarators are initialised in order, as the file needs: the range of the low byte
    // comes first, then that of the high byte.
    const int min2 = e.i16(), max2 = e.i16(), min1 = e.i16(), max1 = e.i16();
    e.i16();  // default character
    if (!e.ok() || min2 < 0 || max2 > 255 || min2 > max2 || min1 < 0 || max1 > 255 || min1 > max1)
        return fail_with(error, "damaged encodings");

    PcfFont out;
    out.ascent = ascent;
    out.descent = descent;
    for (int b1 = min1; b1 <= max1; ++b1)
        for (int b2 = min2; b2 <= max2; ++b2) {
            // An index is read for each code in the rectangle, including those skipped below, or
            // the codes after a gap would get the wrong glyphs.
            const uint32_t index = e.u(2);
            if (!e.ok()) return fail_with(error, "damaged encodings");
            // 0xFFFF marks a code that has no glyph.
            if (index == 0xFFFF || index >= metrics.size()) continue;
            const Metric& mt = metrics[index];
            PcfGlyph g;
            // Left may be negative when ink starts before the pen: left -1 and right 11 give a
            // width of 12.
            g.width = mt.right - mt.left;
            g.height = mt.ascent + mt.descent;
            g.left = mt.left;
            g.ascent = mt.ascent;
            g.advance = mt.advance;
            if (g.width < 0 || g.height < 0 || g.width > kMaxGlyphSide || g.height > kMaxGlyphSide)
                return fail_with(error, "damaged glyph metrics");
            // Bytes per row, rounded up to the padding: a width of 12 takes 2 bytes with a padding
            // of 1, and 4 with a padding of 4.
            const uint32_t stride =
                (static_cast<uint32_t>(g.width) + 8 * pad - 1) / (8 * pad) * pad;
            const size_t start = bitmap_data + offsets[index];
            // The pixel loop indexes data directly instead of going through Reader, so the whole
            // bitmap has to be checked here.
            if (start + static_cast<size_t>(stride) * static_cast<size_t>(g.height) > data.size())
                return fail_with(error, "glyph bitmap off the file");
            g.ink.resize(static_cast<size_t>(g.width * g.height));
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    uint32_t byte = static_cast<uint32_t>(x) / 8;
                    // Mirrors the byte within its unit: with units of 4, byte 0 becomes 3 and byte
                    // 5 becomes 6.
                    if (swap) byte = byte / unit * unit + (unit - 1 - byte % unit);
                    const unsigned char bits =
                        static_cast<unsigned char>(data[start + y * stride + byte]);
                    const int bit = x % 8;
                    // The leftmost pixel is the high or the low bit by format, so x = 2 tests 0x20
                    // or 0x04.
                    g.ink[static_cast<size_t>(y * g.width + x)] =
                        (bits & (bit_msb ? 0x80 >> bit : 1 << bit)) != 0;
                }
            // The high byte is the row and the low byte the column: 0x4E and 0x2D make U+4E2D.
            out.glyphs[static_cast<char32_t>(b1 << 8 | b2)] = std::move(g);
        }
    font = std::move(out);
    return true;
}

}  // namespace asset_gen
