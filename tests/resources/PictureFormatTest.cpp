// The form of the embedded pictures, read straight from their bytes: GIF header, palette,
// transparency, frame layout and pixels (through a small LZW decoder), and the JPEG's frame
// header. A picture redrawn with the wrong size, palette or transparency fails here before any
// window shows it.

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
    const char *file;
    int width, height;
    int paletteSize;
    bool transparent;
    std::optional<int> transparentIndex; // where the picture's design fixes it
    std::optional<int> backgroundIndex; // likewise
};

void PrintTo(const GifCase &c, std::ostream *os)
{
    *os << c.file;
}

const GifCase gifCases[] = {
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

INSTANTIATE_TEST_SUITE_P(Pictures, GifForm, ::testing::ValuesIn(gifCases), fileCaseName);

// ---------------------------------------------------------------------------------------------
// Letter images: they stand on the window face and must line up in the type windows.

constexpr int letterTop = 5;
constexpr int letterBottom = 90;
constexpr int maxSideMargin = 4;

class LetterImage : public ::testing::TestWithParam<GifCase>
{
};

TEST_P(LetterImage, DrawsWithinTheCommonBandAndAcrossTheWidth)
{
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
            left = left || x < maxSideMargin + 1;
            right = right || x >= gif.width - maxSideMargin - 1;
        }
    }
    // Rows 0-4 and 91-119 stay clear; the letter starts on row 5 in every image so that the
    // letters of one window share their top line.
    EXPECT_EQ(firstRow, letterTop);
    EXPECT_EQ(lastRow, letterBottom);
    EXPECT_TRUE(left) << "more than " << maxSideMargin << " clear columns on the left";
    EXPECT_TRUE(right) << "more than " << maxSideMargin << " clear columns on the right";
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
    const double top = redOverGreen(10, 20);
    const double bottom = redOverGreen(75, 85);
    EXPECT_GT(top, 30.0);
    EXPECT_GT(top - bottom, 30.0);
}

// The letter images follow the sunflower, chart and tree in the table.
const GifCase *const firstLetter = std::begin(gifCases) + 3;

INSTANTIATE_TEST_SUITE_P(Letters, LetterImage, ::testing::ValuesIn(firstLetter, std::end(gifCases)),
                         fileCaseName);

// ---------------------------------------------------------------------------------------------
// Pictures with their own colour rules.

bool cornersTransparent(const Gif &gif)
{
    return !gif.opaqueAt(0, 0) && !gif.opaqueAt(gif.width - 1, 0)
        && !gif.opaqueAt(0, gif.height - 1) && !gif.opaqueAt(gif.width - 1, gif.height - 1);
}

TEST(Sunflower, BackgroundIsTheYellowGreenTransparentColour)
{
    Gif gif;
    ASSERT_NO_THROW(gif = loadGif("sunflower.gif"));
    ASSERT_TRUE(gif.transparentIndex);
    ASSERT_LT(*gif.transparentIndex, static_cast<int>(gif.palette.size()));
    EXPECT_EQ(gif.palette[static_cast<std::size_t>(*gif.transparentIndex)], (Rgb {204, 255, 0}));
    ASSERT_EQ(gif.pixels.size(), std::size_t {40 * 59});
    EXPECT_TRUE(cornersTransparent(gif));
    EXPECT_GT(std::count_if(gif.pixels.begin(), gif.pixels.end(),
                            [&](std::uint8_t i) { return i != *gif.transparentIndex; }),
              40 * 59 / 3)
        << "the flower should fill a good part of the picture";
}

TEST(Tree, SixthPaletteEntryIsTheTransparentLightGrey)
{
    Gif gif;
    ASSERT_NO_THROW(gif = loadGif("tree.gif"));
    ASSERT_EQ(gif.palette.size(), std::size_t {16});
    const Rgb grey = gif.palette[5];
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_GE(grey.r, 160) << "index 5 should be a light grey";
    EXPECT_LT(grey.r, 255);
    EXPECT_EQ(gif.transparentIndex, 5);
    ASSERT_EQ(gif.pixels.size(), std::size_t {14 * 14});
    EXPECT_TRUE(cornersTransparent(gif));
}

TEST(Chart, SixteenSquaresOfTheirOwnColourWithWhiteTextInside)
{
    Gif gif;
    ASSERT_NO_THROW(gif = loadGif("chart.gif"));
    ASSERT_EQ(gif.pixels.size(), std::size_t {300 * 300});
    EXPECT_FALSE(gif.transparentIndex);

    constexpr int side = 75;
    constexpr int edge = 2; // text keeps this far from the square's border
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
            EXPECT_GT(whiteInside, 150) << "no code and nickname drawn";
            EXPECT_EQ(whiteAtEdge, 0) << "text runs into the square's border";
            fills.push_back(colour);
        }
    }
    for (std::size_t i = 0; i < fills.size(); ++i)
        for (std::size_t j = i + 1; j < fills.size(); ++j)
            EXPECT_NE(fills[i], fills[j]) << "squares " << i << " and " << j << " share a colour";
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
    Bytes bytes;
    ASSERT_NO_THROW(bytes = readFile("form7.jpg"));
    JpegFrame frame;
    ASSERT_NO_THROW(frame = parseJpeg(bytes));
    EXPECT_EQ(frame.sofMarker, 0xC0) << "not a baseline (SOF0) JPEG";
    EXPECT_EQ(frame.width, 575);
    EXPECT_EQ(frame.height, 600);
    EXPECT_EQ(frame.components, 3);
    EXPECT_TRUE(frame.endsWithEoi) << "file is cut short";
    EXPECT_GE(bytes.size(), std::size_t {90 * 1024});
    EXPECT_LE(bytes.size(), std::size_t {110 * 1024});
}

} // namespace
