// The form of the embedded pictures, read straight from their bytes: GIF header, palette,
// transparency, frame layout and pixels (through a small LZW decoder), and the JPEG's frame
// header. A picture redrawn with the wrong size, palette or transparency fails here before any
// window shows it. Every picture has a variant drawn at twice the size for scaled screens
// (NAME@2x.EXT); it has the same form at exactly twice the size, and shows the same picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef VELKOR_RESOURCE_DIR
#error "VELKOR_RESOURCE_DIR must name the folder that holds the pictures"
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string &name)
{
    const std::filesystem::path path = std::filesystem::path(VELKOR_RESOURCE_DIR) / name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Rgb
{
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb &) const = default;
};

void PrintTo(const Rgb &c, std::ostream *os)
{
    *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Reads a byte stream front to back; running past the end is a malformed file.
class Reader
{
public:
    explicit Reader(const Bytes &bytes)
        : m_bytes(bytes)
    {
    }

    int u8()
    {
        if (m_pos >= m_bytes.size())
            throw std::runtime_error("unexpected end of file");
        return m_bytes[m_pos++];
    }
    int u16le()
    {
        const int low = u8();
        return low | (u8() << 8);
    }
    int u16be()
    {
        const int high = u8();
        return (high << 8) | u8();
    }
    void skip(std::size_t count)
    {
        if (count > m_bytes.size() - m_pos)
            throw std::runtime_error("unexpected end of file");
        m_pos += count;
    }
    // GIF data sub-blocks up to the zero-length terminator, joined.
    Bytes subBlocks()
    {
        Bytes joined;
        for (int size = u8(); size != 0; size = u8())
            for (int i = 0; i < size; ++i)
                joined.push_back(static_cast<std::uint8_t>(u8()));
        return joined;
    }
    std::size_t position() const { return m_pos; }

private:
    const Bytes &m_bytes;
    std::size_t m_pos = 0;
};

// GIF variable-width LZW: codes are read least significant bit first; the width grows when the
// table fills the current width, up to 12 bits; a clear code starts the table afresh.
Bytes decodeLzw(const Bytes &data, int minCodeSize)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    std::vector<Bytes> table;
    int codeSize = 0;
    const auto reset = [&] {
        table.assign(static_cast<std::size_t>(endCode + 1), Bytes {});
        for (int i = 0; i < clearCode; ++i)
            table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i)};
        codeSize = minCodeSize + 1;
    };
    reset();

    Bytes out;
    std::optional<Bytes> previous;
    std::size_t bit = 0;
    for (;;) {
        if (bit + static_cast<std::size_t>(codeSize) > data.size() * 8)
            throw std::runtime_error("LZW data ends without an end code");
        int code = 0;
        for (int i = 0; i < codeSize; ++i, ++bit)
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;

        if (code == clearCode) {
            reset();
            previous.reset();
            continue;
        }
        if (code == endCode)
            return out;
        Bytes entry;
        const bool known = code < clearCode || (code > endCode && code < std::ssize(table));
        if (known) {
            entry = table[static_cast<std::size_t>(code)];
        } else if (static_cast<std::size_t>(code) == table.size() && previous) {
            // The code being defined right now: previous string plus its own first byte.
            entry = *previous;
            entry.push_back(previous->front());
        } else {
            throw std::runtime_error("LZW code outside the table");
        }
        out.insert(out.end(), entry.begin(), entry.end());
        if (previous && table.size() < 4096) {
            Bytes added = *previous;
            added.push_back(entry.front());
            table.push_back(std::move(added));
            if (table.size() == (std::size_t {1} << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = std::move(entry);
    }
}

struct Gif
{
    std::string signature;
    int screenWidth = 0, screenHeight = 0;
    int backgroundIndex = 0;
    std::vector<Rgb> palette; // the global colour table
    std::optional<int> transparentIndex; // of the first frame
    int frameCount = 0;
    int left = 0, top = 0, width = 0, height = 0; // of the first frame
    bool interlaced = false;
    bool localPalette = false;
    Bytes pixels; // palette indices of the first frame, row by row

    bool opaqueAt(int x, int y) const
    {
        const int index = pixels[static_cast<std::size_t>(y * width + x)];
        return !transparentIndex || index != *transparentIndex;
    }
    Rgb colourAt(int x, int y) const
    {
        return palette.at(pixels[static_cast<std::size_t>(y * width + x)]);
    }
};

Gif parseGif(const Bytes &bytes)
{
    Reader in(bytes);
    Gif gif;
    for (int i = 0; i < 6; ++i)
        gif.signature.push_back(static_cast<char>(in.u8()));
    gif.screenWidth = in.u16le();
    gif.screenHeight = in.u16le();
    const int screenFlags = in.u8();
    gif.backgroundIndex = in.u8();
    in.u8(); // pixel aspect ratio
    if (screenFlags & 0x80) {
        const int entries = 2 << (screenFlags & 0x07);
        for (int i = 0; i < entries; ++i) {
            const int r = in.u8();
            const int g = in.u8();
            gif.palette.push_back({r, g, in.u8()});
        }
    }

    std::optional<int> pendingTransparent;
    for (;;) {
        const int block = in.u8();
        if (block == 0x3B)
            return gif;
        if (block == 0x21) {
            const int label = in.u8();
            if (label == 0xF9) {
                const Bytes control = in.subBlocks();
                if (control.size() != 4)
                    throw std::runtime_error("graphic control extension of wrong size");
                pendingTransparent.reset();
                if (control[0] & 0x01)
                    pendingTransparent = control[3];
            } else {
                in.subBlocks();
            }
        } else if (block == 0x2C) {
            ++gif.frameCount;
            const int left = in.u16le();
            const int top = in.u16le();
            const int width = in.u16le();
            const int height = in.u16le();
            const int flags = in.u8();
            if (flags & 0x80)
                in.skip(static_cast<std::size_t>(3 * (2 << (flags & 0x07))));
            const int minCodeSize = in.u8();
            const Bytes data = in.subBlocks();
            if (gif.frameCount == 1) {
                gif.left = left;
                gif.top = top;
                gif.width = width;
                gif.height = height;
                gif.interlaced = (flags & 0x40) != 0;
                gif.localPalette = (flags & 0x80) != 0;
                gif.transparentIndex = pendingTransparent;
                gif.pixels = decodeLzw(data, minCodeSize);
            }
            pendingTransparent.reset();
        } else {
            throw std::runtime_error("unknown GIF block at byte " + std::to_string(in.position()));
        }
    }
}

Gif loadGif(const std::string &name)
{
    return parseGif(readFile(name));
}

// WCAG contrast of white text on a colour.
double contrastWithWhite(Rgb c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return 1.05 / (luminance + 0.05);
}

// ---------------------------------------------------------------------------------------------
// Form shared by every GIF.

struct GifCase
{
    std::string file;
    int width, height;
    int paletteSize;
    bool transparent;
    std::optional<int> transparentIndex; // where the picture's design fixes it
    std::optional<int> backgroundIndex; // likewise
    int scale = 1; // 2 for the variant drawn at twice the size
};

void PrintTo(const GifCase &c, std::ostream *os)
{
    *os << c.file;
}

// "chart.gif" -> "chart@2x.gif".
std::string doubleSizeName(const std::string &file)
{
    const std::size_t dot = file.rfind('.');
    return file.substr(0, dot) + "@2x" + file.substr(dot);
}

// The pictures as the windows show them on ordinary screens.
const std::vector<GifCase> gifCases = {
    {"sunflower.gif", 40, 59, 16, true, std::nullopt, std::nullopt},
    {"chart.gif", 300, 300, 256, false, std::nullopt, std::nullopt},
    {"tree.gif", 14, 14, 16, true, 5, std::nullopt},
    {"letter_I.gif", 29, 120, 64, true, 63, 63},
    {"letter_E.gif", 68, 120, 64, true, 63, 63},
    {"letter_S.gif", 59, 120, 64, true, 63, 63},
    {"letter_N.gif", 61, 120, 64, true, 63, 63},
    {"letter_T.gif", 72, 120, 64, true, 63, 63},
    {"letter_F.gif", 68, 120, 64, true, 63, 63},
    {"letter_J.gif", 56, 120, 64, true, 63, 63},
    {"letter_P.gif", 73, 120, 64, true, 63, 63},
};

GifCase doubled(GifCase c)
{
    c.file = doubleSizeName(c.file);
    c.width *= 2;
    c.height *= 2;
    c.scale = 2;
    return c;
}

// Each picture followed by its variant at twice the size: same palette size and transparency.
const std::vector<GifCase> allGifCases = [] {
    std::vector<GifCase> all;
    for (const GifCase &c : gifCases) {
        all.push_back(c);
        all.push_back(doubled(c));
    }
    return all;
}();

bool isLetter(const GifCase &c)
{
    return c.file.starts_with("letter_");
}

std::vector<GifCase> letterCases()
{
    std::vector<GifCase> letters;
    std::copy_if(allGifCases.begin(), allGifCases.end(), std::back_inserter(letters), isLetter);
    return letters;
}

class GifForm : public ::testing::TestWithParam<GifCase>
{
};

TEST_P(GifForm, IsOneFullSizeFrameWithTheStatedPaletteAndTransparency)
{
    const GifCase &expected = GetParam();
    Gif gif;
    ASSERT_NO_THROW(gif = loadGif(expected.file));

    EXPECT_EQ(gif.signature, "GIF89a");
    EXPECT_EQ(gif.screenWidth, expected.width);
    EXPECT_EQ(gif.screenHeight, expected.height);
    EXPECT_EQ(gif.palette.size(), static_cast<std::size_t>(expected.paletteSize));
    EXPECT_FALSE(gif.localPalette);
    EXPECT_EQ(gif.frameCount, 1);
    EXPECT_EQ(gif.left, 0);
    EXPECT_EQ(gif.top, 0);
    EXPECT_EQ(gif.width, expected.width);
    EXPECT_EQ(gif.height, expected.height);
    EXPECT_FALSE(gif.interlaced);
    EXPECT_EQ(gif.transparentIndex.has_value(), expected.transparent);
    if (gif.transparentIndex) {
        EXPECT_LT(*gif.transparentIndex, expected.paletteSize);
    }
    if (expected.transparentIndex) {
        EXPECT_EQ(gif.transparentIndex, expected.transparentIndex);
    }
    if (expected.backgroundIndex) {
        EXPECT_EQ(gif.backgroundIndex, *expected.backgroundIndex);
    }

    ASSERT_EQ(gif.pixels.size(), static_cast<std::size_t>(expected.width * expected.height));
    const int highest = *std::max_element(gif.pixels.begin(), gif.pixels.end());
    EXPECT_LT(highest, expected.paletteSize) << "a pixel points past the palette";
}

// Test names from file names: "letter_I.gif" -> "letter_I_gif".
std::string fileCaseName(const ::testing::TestParamInfo<GifCase> &param)
{
    std::string name = param.param.file;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, GifForm, ::testing::ValuesIn(allGifCases), fileCaseName);

// The variant at twice the size is the same picture drawn finer: a 2 x 2 block of it is opaque
// where the 1x pixel is (mostly), in about the 1x pixel's colour.
class DoubleSizeVariant : public ::testing::TestWithParam<GifCase>
{
};

TEST_P(DoubleSizeVariant, ShowsTheSamePictureAsThe1xOne)
{
    const GifCase &single = GetParam();
    Gif small, large;
    ASSERT_NO_THROW(small = loadGif(single.file));
    ASSERT_NO_THROW(large = loadGif(doubleSizeName(single.file)));
    ASSERT_EQ(small.pixels.size(), static_cast<std::size_t>(single.width * single.height));
    ASSERT_EQ(large.pixels.size(), static_cast<std::size_t>(4 * single.width * single.height));

    int sameOpacity = 0, bothOpaque = 0;
    double colourDistance = 0;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int opaque = 0;
            double r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (large.opaqueAt(2 * x + dx, 2 * y + dy)) {
                        ++opaque;
                        const Rgb c = large.colourAt(2 * x + dx, 2 * y + dy);
                        r += c.r, g += c.g, b += c.b;
                    }
            sameOpacity += (opaque >= 2) == small.opaqueAt(x, y);
            if (opaque == 4 && small.opaqueAt(x, y)) {
                const Rgb c = small.colourAt(x, y);
                colourDistance
                    += std::abs(r / 4 - c.r) + std::abs(g / 4 - c.g) + std::abs(b / 4 - c.b);
                ++bothOpaque;
            }
        }
    }
    const int count = small.width * small.height;
    EXPECT_GE(sameOpacity, count * 97 / 100) << "the outlines differ";
    ASSERT_GT(bothOpaque, count / 10);
    EXPECT_LT(colourDistance / bothOpaque, 40.0) << "the colours differ";
}

INSTANTIATE_TEST_SUITE_P(Pictures, DoubleSizeVariant, ::testing::ValuesIn(gifCases), fileCaseName);

// ---------------------------------------------------------------------------------------------
// Letter images: they stand on the window face and must line up in the type windows.

// In 1x pixels.
constexpr int letterTop = 5;
constexpr int letterBottom = 90;
constexpr int maxSideMargin = 4;

class LetterImage : public ::testing::TestWithParam<GifCase>
{
};

TEST_P(LetterImage, DrawsWithinTheCommonBandAndAcrossTheWidth)
{
    const int scale = GetParam().scale;
    const int margin = maxSideMargin * scale;
    Gif gif;
    ASSERT_NO_THROW(gif = loadGif(GetParam().file));
    ASSERT_EQ(gif.pixels.size(), static_cast<std::size_t>(gif.width * gif.height));

    int firstRow = -1, lastRow = -1;
    bool left = false, right = false;
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            if (!gif.opaqueAt(x, y))
                continue;
            if (firstRow < 0)
                firstRow = y;
            lastRow = y;
            left = left || x < margin + 1;
            right = right || x >= gif.width - margin - 1;
        }
    }
    // Rows 0-4 and 91-119 stay clear (at 1x); the letter starts on row 5 in every image so that
    // the letters of one window share their top line.
    EXPECT_EQ(firstRow, letterTop * scale);
    EXPECT_EQ(lastRow, (letterBottom + 1) * scale - 1);
    EXPECT_TRUE(left) << "more than " << margin << " clear columns on the left";
    EXPECT_TRUE(right) << "more than " << margin << " clear columns on the right";
}

// Transparency is all or nothing, so a pixel at the letter's edge shows as it is on any
// background: it must be the letter's own dark outline, never a blend with some window colour
// (a blend with light grey is a pale fringe on a dark window).
TEST_P(LetterImage, EdgeIsTheDarkOutlineWithNoFringe)
{
    Gif gif;
    ASSERT_NO_THROW(gif = loadGif(GetParam().file));
    ASSERT_EQ(gif.pixels.size(), static_cast<std::size_t>(gif.width * gif.height));

    const auto luminance = [](Rgb c) { return 299 * c.r + 587 * c.g + 114 * c.b; };
    std::optional<Rgb> outline; // the darkest colour of the letter
    for (int y = 0; y < gif.height; ++y)
        for (int x = 0; x < gif.width; ++x)
            if (gif.opaqueAt(x, y)
                && (!outline || luminance(gif.colourAt(x, y)) < luminance(*outline)))
                outline = gif.colourAt(x, y);
    ASSERT_TRUE(outline);
    EXPECT_LT(luminance(*outline), 1000 * 80) << "the outline should be dark";

    const auto clearAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= gif.width || y >= gif.height || !gif.opaqueAt(x, y);
    };
    int edge = 0, foreign = 0;
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            if (!gif.opaqueAt(x, y)
                || !(clearAt(x - 1, y) || clearAt(x + 1, y) || clearAt(x, y - 1)
                     || clearAt(x, y + 1)))
                continue;
            ++edge;
            if (gif.colourAt(x, y) != *outline) {
                if (foreign++ < 3)
                    ADD_FAILURE() << "edge pixel at " << x << ", " << y << " is "
                                  << ::testing::PrintToString(gif.colourAt(x, y))
                                  << ", not the outline " << ::testing::PrintToString(*outline);
            }
        }
    }
    EXPECT_GT(edge, gif.height);
    EXPECT_EQ(foreign, 0) << "of " << edge << " edge pixels";
}

TEST_P(LetterImage, IsShadedFromOrangeAtTheTopToYellowGreenAtTheBottom)
{
    Gif gif;
    ASSERT_NO_THROW(gif = loadGif(GetParam().file));
    ASSERT_EQ(gif.pixels.size(), static_cast<std::size_t>(gif.width * gif.height));

    // Mean red minus green over the opaque pixels of a band of rows: large for orange, near zero
    // or below for yellow-green.
    const auto redOverGreen = [&](int fromRow, int toRow) {
        double sum = 0;
        int count = 0;
        for (int y = fromRow; y <= toRow; ++y)
            for (int x = 0; x < gif.width; ++x)
                if (gif.opaqueAt(x, y)) {
                    const Rgb c = gif.colourAt(x, y);
                    sum += c.r - c.g;
                    ++count;
                }
        return count ? sum / count : 0.0;
    };
    const int s = GetParam().scale;
    const double top = redOverGreen(10 * s, 20 * s);
    const double bottom = redOverGreen(75 * s, 85 * s);
    EXPECT_GT(top, 30.0);
    EXPECT_GT(top - bottom, 30.0);
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterImage, ::testing::ValuesIn(letterCases()), fileCaseName);

// ---------------------------------------------------------------------------------------------
// Pictures with their own colour rules.

bool cornersTransparent(const Gif &gif)
{
    return !gif.opaqueAt(0, 0) && !gif.opaqueAt(gif.width - 1, 0)
        && !gif.opaqueAt(0, gif.height - 1) && !gif.opaqueAt(gif.width - 1, gif.height - 1);
}

// Both sizes of a picture: the 1x file and the variant at twice the size.
struct Sized
{
    std::string file;
    int scale;
};

std::vector<Sized> bothSizes(const std::string &file)
{
    return {{file, 1}, {doubleSizeName(file), 2}};
}

TEST(Sunflower, BackgroundIsTheYellowGreenTransparentColour)
{
    for (const auto &[file, scale] : bothSizes("sunflower.gif")) {
        SCOPED_TRACE(file);
        Gif gif;
        ASSERT_NO_THROW(gif = loadGif(file));
        ASSERT_TRUE(gif.transparentIndex);
        ASSERT_LT(*gif.transparentIndex, static_cast<int>(gif.palette.size()));
        EXPECT_EQ(gif.palette[static_cast<std::size_t>(*gif.transparentIndex)],
                  (Rgb {204, 255, 0}));
        const int area = 40 * 59 * scale * scale;
        ASSERT_EQ(gif.pixels.size(), static_cast<std::size_t>(area));
        EXPECT_TRUE(cornersTransparent(gif));
        EXPECT_GT(std::count_if(gif.pixels.begin(), gif.pixels.end(),
                                [&](std::uint8_t i) { return i != *gif.transparentIndex; }),
                  area / 3)
            << "the flower should fill a good part of the picture";
    }
}

TEST(Tree, SixthPaletteEntryIsTheTransparentLightGrey)
{
    for (const auto &[file, scale] : bothSizes("tree.gif")) {
        SCOPED_TRACE(file);
        Gif gif;
        ASSERT_NO_THROW(gif = loadGif(file));
        ASSERT_EQ(gif.palette.size(), std::size_t {16});
        const Rgb grey = gif.palette[5];
        EXPECT_EQ(grey.r, grey.g);
        EXPECT_EQ(grey.g, grey.b);
        EXPECT_GE(grey.r, 160) << "index 5 should be a light grey";
        EXPECT_LT(grey.r, 255);
        EXPECT_EQ(gif.transparentIndex, 5);
        ASSERT_EQ(gif.pixels.size(), static_cast<std::size_t>(14 * 14 * scale * scale));
        EXPECT_TRUE(cornersTransparent(gif));
    }
}

// The chart's sixteen squares of `side` pixels: each one colour of its own, with white text that
// keeps `edge` pixels from the square's border.
void checkChartSquares(const Gif &gif, int side, int edge)
{
    const auto isWhite = [](Rgb c) { return c.r >= 200 && c.g >= 200 && c.b >= 200; };
    std::vector<Rgb> fills;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE("square in row " + std::to_string(row + 1) + ", column "
                         + std::to_string(col + 1));
            std::map<int, int> counts; // packed colour -> pixels
            int whiteInside = 0, whiteAtEdge = 0;
            for (int y = row * side; y < (row + 1) * side; ++y) {
                for (int x = col * side; x < (col + 1) * side; ++x) {
                    const Rgb c = gif.colourAt(x, y);
                    ++counts[(c.r << 16) | (c.g << 8) | c.b];
                    const int dx = x - col * side, dy = y - row * side;
                    const bool nearEdge
                        = dx < edge || dy < edge || dx >= side - edge || dy >= side - edge;
                    if (isWhite(c))
                        ++(nearEdge ? whiteAtEdge : whiteInside);
                }
            }
            const auto fill = std::max_element(counts.begin(), counts.end(),
                                               [](auto a, auto b) { return a.second < b.second; });
            const Rgb colour {fill->first >> 16, (fill->first >> 8) & 0xFF, fill->first & 0xFF};
            EXPECT_GT(fill->second, side * side / 2) << "the square is not one colour";
            EXPECT_GE(contrastWithWhite(colour), 4.5) << "white text would be hard to read";
            EXPECT_GT(whiteInside, 150 * side * side / (75 * 75)) << "no code and nickname drawn";
            EXPECT_EQ(whiteAtEdge, 0) << "text runs into the square's border";
            fills.push_back(colour);
        }
    }
    for (std::size_t i = 0; i < fills.size(); ++i)
        for (std::size_t j = i + 1; j < fills.size(); ++j)
            EXPECT_NE(fills[i], fills[j]) << "squares " << i << " and " << j << " share a colour";
}

TEST(Chart, SixteenSquaresOfTheirOwnColourWithWhiteTextInside)
{
    for (const auto &[file, scale] : bothSizes("chart.gif")) {
        SCOPED_TRACE(file);
        Gif gif;
        ASSERT_NO_THROW(gif = loadGif(file));
        const int side = 75 * scale;
        ASSERT_EQ(gif.pixels.size(), static_cast<std::size_t>(16 * side * side));
        EXPECT_FALSE(gif.transparentIndex);
        checkChartSquares(gif, side, 2 * scale);
    }
}

// ---------------------------------------------------------------------------------------------
// The photograph.

struct JpegFrame
{
    int sofMarker = 0; // 0xC0 baseline, 0xC2 progressive, ...
    int width = 0, height = 0, components = 0;
    bool endsWithEoi = false;
};

// Walks the marker segments up to the first scan; the frame header comes before it.
JpegFrame parseJpeg(const Bytes &bytes)
{
    Reader in(bytes);
    if (in.u8() != 0xFF || in.u8() != 0xD8)
        throw std::runtime_error("no SOI marker");
    JpegFrame frame;
    frame.endsWithEoi
        = bytes.size() >= 4 && bytes[bytes.size() - 2] == 0xFF && bytes.back() == 0xD9;
    for (;;) {
        if (in.u8() != 0xFF)
            throw std::runtime_error("marker expected");
        int marker = in.u8();
        while (marker == 0xFF)
            marker = in.u8();
        if (marker == 0xD9 || marker == 0xDA)
            return frame;
        const int length = in.u16be();
        if (length < 2)
            throw std::runtime_error("bad segment length");
        const bool isFrameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4
            && marker != 0xC8 && marker != 0xCC;
        if (isFrameHeader) {
            if (frame.sofMarker != 0)
                throw std::runtime_error("two frame headers");
            frame.sofMarker = marker;
            in.u8(); // sample precision
            frame.height = in.u16be();
            frame.width = in.u16be();
            frame.components = in.u8();
            in.skip(static_cast<std::size_t>(length - 8));
        } else {
            in.skip(static_cast<std::size_t>(length - 2));
        }
    }
}

TEST(Photograph, IsABaselineColourJpegOfTheWindowSize)
{
    for (const auto &[file, scale] : bothSizes("form7.jpg")) {
        SCOPED_TRACE(file);
        Bytes bytes;
        ASSERT_NO_THROW(bytes = readFile(file));
        JpegFrame frame;
        ASSERT_NO_THROW(frame = parseJpeg(bytes));
        EXPECT_EQ(frame.sofMarker, 0xC0) << "not a baseline (SOF0) JPEG";
        EXPECT_EQ(frame.width, 575 * scale);
        EXPECT_EQ(frame.height, 600 * scale);
        EXPECT_EQ(frame.components, 3);
        EXPECT_TRUE(frame.endsWithEoi) << "file is cut short";
        if (scale == 1) {
            // The size the window was laid out for.
            EXPECT_GE(bytes.size(), std::size_t {90 * 1024});
            EXPECT_LE(bytes.size(), std::size_t {110 * 1024});
        }
    }
}

} // namespace
