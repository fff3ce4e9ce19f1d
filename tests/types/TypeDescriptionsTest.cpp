// Checks the sixteen type texts against the layout each type window is built for: line counts,
// sizes, indents and blank lines of every list, the encoding the texts must survive, and the
// lookup.
#include "types/TypeDescriptions.h"

#include "tests/support/TextChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using types::TypeDescription;

using textchecks::chars;
using textchecks::codePoints;
using textchecks::convert;
using textchecks::kCrlf;
using textchecks::linesOf;

// --- Text helpers -------------------------------------------------------------------------------

// Characters of a text as the layout counts them: line breaks left out.
int charsWithoutBreaks(std::string_view text)
{
    const auto all = codePoints(text);
    return static_cast<int>(
        std::ranges::count_if(all, [](char32_t c) { return c != U'\r' && c != U'\n'; }));
}

int leadingSpaces(std::string_view line)
{
    return static_cast<int>(std::min(line.find_first_not_of(' '), line.size()));
}

std::string_view trimRight(std::string_view line)
{
    const auto last = line.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view {} : line.substr(0, last + 1);
}

bool isHangulSyllable(char32_t c)
{
    return c >= U'\uAC00' && c <= U'\uD7A3';
}

// The four texts of a record with their field names, for checks that hold for every text.
std::array<std::pair<const char *, std::string_view>, 4> textsOf(const TypeDescription &d)
{
    return {{{"summary", d.summary},
             {"description", d.description},
             {"traits", d.traits},
             {"suggestions", d.suggestions}}};
}

const TypeDescription *recordFor(std::string_view code)
{
    const auto all = types::typeDescriptions();
    const auto found = std::ranges::find(all, code, &TypeDescription::code);
    return found == all.end() ? nullptr : &*found;
}

// --- Summary box
// ----------------------------------------------------------------------------------
//
// Text1 is 321 px wide; its borders and margins leave about 313 px for text. At the 9-pt UI font
// a Hangul syllable is 12 px wide, while spaces and punctuation are between 3 px (proportional
// fonts) and 6 px (half-width Korean fonts). Whatever the font and whether it wraps at spaces or
// between syllables, the summary shows at least rowsAtLeast() and at most rowsAtMost() rows.
constexpr int summaryTextWidth = 313;

int glyphWidth(char32_t c, int narrowWidth)
{
    return isHangulSyllable(c) ? 12 : narrowWidth;
}

int rowsAtLeast(std::string_view summary)
{
    int width = 0;
    for (const char32_t c : codePoints(summary))
        width += glyphWidth(c, 3);
    return (width + summaryTextWidth - 1) / summaryTextWidth;
}

int rowsAtMost(std::string_view summary)
{
    int rows = 1;
    int used = 0;
    std::string_view rest = summary;
    while (!rest.empty()) {
        const auto space = rest.find(' ');
        const auto word = rest.substr(0, space);
        int width = 0;
        for (const char32_t c : codePoints(word))
            width += glyphWidth(c, 6);
        const int needed = used == 0 ? width : used + 6 + width;
        if (used > 0 && needed > summaryTextWidth) {
            ++rows;
            used = width;
        } else {
            used = needed;
        }
        rest = space == std::string_view::npos ? std::string_view {} : rest.substr(space + 1);
    }
    return rows;
}

// --- Lists
// ----------------------------------------------------------------------------------------

enum class Kind { Item, More, Blank };

// One line of a list below its heading. For Item and More lines, indent is the exact number of
// leading spaces; for Blank lines it is the exact number of spaces, or -1 for any of 0 to 2.
struct LineShape
{
    Kind kind;
    int indent;
};

// Trait layout: every trait at `indent`; the trait numbered `continued` goes on in the next line
// at `continuationIndent`; a blank line follows the trait numbered `blankAfter` (0: none).
struct TraitShape
{
    int lines; // heading and its space line included
    int count;
    int chars;
    int indent = 0;
    int continued = 0;
    int continuationIndent = 0;
    int blankAfter = 0;
};

std::vector<LineShape> shapeOf(const TraitShape &t)
{
    std::vector<LineShape> shape;
    for (int n = 1; n <= t.count; ++n) {
        shape.push_back({Kind::Item, t.indent});
        if (n == t.continued)
            shape.push_back({Kind::More, t.continuationIndent});
        if (n == t.blankAfter)
            shape.push_back({Kind::Blank, -1});
    }
    return shape;
}

// Suggestion layout, one letter per line below the heading: 'S' a suggestion, 's' a suggestion
// indented by one space, 'c' the previous suggestion going on indented by one space, '_' a blank
// line of 0 to 2 spaces, '=' a blank line of exactly two spaces.
struct SuggestionShape
{
    int lines; // heading and its space line included
    int chars;
    std::string_view layout;
};

std::vector<LineShape> shapeOf(const SuggestionShape &s)
{
    std::vector<LineShape> shape;
    for (const char c : s.layout) {
        switch (c) {
        case 'S':
            shape.push_back({Kind::Item, 0});
            break;
        case 's':
            shape.push_back({Kind::Item, 1});
            break;
        case 'c':
            shape.push_back({Kind::More, 1});
            break;
        case '_':
            shape.push_back({Kind::Blank, -1});
            break;
        case '=':
            shape.push_back({Kind::Blank, 2});
            break;
        default:
            ADD_FAILURE() << "unknown layout letter " << c;
        }
    }
    return shape;
}

// Checks the lines after the heading and its space line against the shape and returns the items,
// a continued item joined to its next line by one space, trailing spaces dropped.
std::vector<std::string> itemsOf(std::string_view text, const std::vector<LineShape> &shape)
{
    const auto lines = linesOf(text);
    EXPECT_EQ(lines.size(), shape.size() + 2) << "the line layout does not fit the text";
    std::vector<std::string> items;
    for (std::size_t i = 2; i < lines.size() && i - 2 < shape.size(); ++i) {
        const auto line = lines[i];
        const auto [kind, indent] = shape[i - 2];
        SCOPED_TRACE(::testing::Message() << "line " << i + 1 << ": \"" << line << '"');
        if (kind == Kind::Blank) {
            EXPECT_LE(line.size(), 2u);
            EXPECT_EQ(line.find_first_not_of(' '), std::string_view::npos);
            if (indent >= 0) {
                EXPECT_EQ(static_cast<int>(line.size()), indent);
            }
            continue;
        }
        EXPECT_EQ(leadingSpaces(line), indent);
        const auto content
            = trimRight(line.substr(std::min<std::size_t>(line.size(), leadingSpaces(line))));
        EXPECT_FALSE(content.empty());
        if (kind == Kind::Item || items.empty())
            items.emplace_back(content);
        else
            items.back().append(" ").append(content);
    }
    return items;
}

// --- Expectations per type
// ------------------------------------------------------------------------

enum class Body {
    Sentences, // one sentence (now and then two) per line, wrapped by the box
    HardBreaks, // broken by hand every 26 to 35 characters, also inside words
};

struct SummaryShape
{
    int chars;
    int rows; // rows shown in Text1
};

struct DescriptionShape
{
    int lines;
    int chars;
    Body body;
    int sentencesStartingLines = 0; // with HardBreaks: each of this many sentences starts a line
};

struct Expected
{
    std::string_view code;
    SummaryShape summary;
    DescriptionShape description;
    TraitShape traits;
    SuggestionShape suggestions;
};

// Test output names an expectation by its type code.
void PrintTo(const Expected &expected, std::ostream *out)
{
    *out << expected.code;
}

// Character counts leave out line breaks and are approximate (to the nearest ten); line counts
// include the heading and the space line of each list. The descriptions and suggestions are as
// long as their boxes allow: whether they show whole is measured on the real windows.
const Expected expectations[] = {
    {"ISTJ", {40, 2}, {10, 270, Body::HardBreaks}, {24, 22, 460}, {7, 90, "s=s=s"}},
    {"ISFJ",
     {30, 2},
     {5, 240, Body::Sentences},
     {.lines = 26, .count = 23, .chars = 480, .continued = 7, .continuationIndent = 5},
     {5, 80, "SSS"}},
    {"INFJ", {40, 2}, {5, 250, Body::Sentences}, {28, 26, 510}, {5, 80, "SSS"}},
    {"INTJ", {40, 2}, {5, 270, Body::Sentences}, {25, 23, 490}, {5, 80, "SsS"}},
    {"ISTP", {60, 3}, {6, 230, Body::Sentences}, {21, 19, 390}, {7, 80, "s_s_s"}},
    {"ISFP", {30, 2}, {5, 220, Body::Sentences}, {26, 24, 520}, {7, 80, "S_S_S"}},
    {"INFP", {30, 2}, {5, 240, Body::Sentences}, {24, 22, 510}, {7, 80, "S_S_S"}},
    {"INTP", {30, 2}, {10, 240, Body::HardBreaks, 4}, {28, 26, 490}, {7, 80, "S_S_S"}},
    {"ESTP", {30, 2}, {5, 240, Body::Sentences}, {28, 26, 470}, {7, 80, "S_S_S"}},
    {"ESFP", {30, 2}, {5, 290, Body::Sentences}, {22, 20, 510}, {7, 80, "S_S_S"}},
    {"ENFP",
     {40, 2},
     {5, 230, Body::Sentences},
     {.lines = 26, .count = 23, .chars = 490, .indent = 1, .blankAfter = 14},
     {8, 130, "SSSSSS"}},
    {"ENTP", {40, 2}, {6, 290, Body::Sentences}, {27, 25, 440}, {7, 80, "S_S_S"}},
    {"ESTJ",
     {40, 2},
     {6, 310, Body::Sentences},
     {.lines = 24, .count = 21, .chars = 430, .continued = 6, .continuationIndent = 3},
     {7, 100, "ScS_S"}},
    {"ESFJ", {40, 2}, {6, 320, Body::Sentences}, {22, 20, 490}, {7, 80, "S_S_S"}},
    {"ENFJ", {40, 2}, {5, 260, Body::Sentences}, {22, 20, 450}, {7, 80, "S_S_S"}},
    {"ENTJ", {30, 2}, {5, 290, Body::Sentences}, {22, 20, 350}, {7, 80, "S_S_S"}},
};

void expectAbout(int actual, int expected, const char *what)
{
    EXPECT_NEAR(actual, expected, expected / 10.0) << what << " characters";
}

class TypeTextLayout : public ::testing::TestWithParam<Expected>
{
};

TEST_P(TypeTextLayout, MatchesItsType)
{
    const Expected &e = GetParam();
    const TypeDescription *d = recordFor(e.code);
    ASSERT_NE(d, nullptr);

    {
        SCOPED_TRACE("summary");
        ASSERT_TRUE(d->summary.ends_with(kCrlf));
        const auto summary = d->summary.substr(0, d->summary.size() - kCrlf.size());
        EXPECT_EQ(linesOf(d->summary).size(), 1u);
        EXPECT_TRUE(summary.ends_with('.'));
        expectAbout(chars(summary), e.summary.chars, "summary");
        EXPECT_GE(rowsAtLeast(summary), e.summary.rows) << "fits in fewer rows of Text1";
        EXPECT_LE(rowsAtMost(summary), e.summary.rows) << "needs more rows than Text1 shows";
    }

    {
        SCOPED_TRACE("description");
        const auto lines = linesOf(d->description);
        EXPECT_EQ(static_cast<int>(lines.size()), e.description.lines);
        expectAbout(charsWithoutBreaks(d->description), e.description.chars, "description");
        bool brokenInsideWord = false;
        int sentenceEnds = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto line = lines[i];
            const auto text = trimRight(line);
            SCOPED_TRACE(::testing::Message() << "line " << i + 1 << ": \"" << line << '"');
            EXPECT_EQ(leadingSpaces(line), 0);
            const bool endsSentence = text.ends_with('.');
            sentenceEnds += endsSentence;
            if (e.description.body == Body::Sentences) {
                EXPECT_TRUE(endsSentence);
                EXPECT_GE(chars(text), 15);
                EXPECT_LE(chars(text), 105);
                continue;
            }
            EXPECT_LE(chars(line), 35);
            if (!endsSentence) {
                EXPECT_GE(chars(line), 26) << "a line this short must end a sentence";
            }
            if (e.description.sentencesStartingLines > 0) {
                EXPECT_EQ(text.find('.'), endsSentence ? text.size() - 1 : std::string_view::npos)
                    << "a sentence ends inside the line";
            }
            if (i + 1 < lines.size() && !line.empty() && !lines[i + 1].empty()) {
                const auto last = codePoints(line).back();
                const auto first = codePoints(lines[i + 1]).front();
                brokenInsideWord |= isHangulSyllable(last) && isHangulSyllable(first);
            }
        }
        if (e.description.body == Body::HardBreaks) {
            EXPECT_TRUE(brokenInsideWord) << "no line is broken inside a word";
            EXPECT_TRUE(!lines.empty() && trimRight(lines.back()).ends_with('.'));
        }
        if (e.description.sentencesStartingLines > 0) {
            EXPECT_EQ(sentenceEnds, e.description.sentencesStartingLines);
        }
    }

    {
        SCOPED_TRACE("traits");
        EXPECT_EQ(static_cast<int>(linesOf(d->traits).size()), e.traits.lines);
        expectAbout(charsWithoutBreaks(d->traits), e.traits.chars, "traits");
        const auto traits = itemsOf(d->traits, shapeOf(e.traits));
        EXPECT_EQ(static_cast<int>(traits.size()), e.traits.count);
        std::set<std::string> seen;
        for (const auto &trait : traits) {
            SCOPED_TRACE(trait);
            EXPECT_GE(chars(trait), 5);
            EXPECT_LE(chars(trait), 42);
            EXPECT_FALSE(trait.ends_with('.')) << "a trait has no final full stop";
            EXPECT_TRUE(seen.insert(trait).second) << "trait repeated";
        }
    }

    {
        SCOPED_TRACE("suggestions");
        EXPECT_EQ(static_cast<int>(linesOf(d->suggestions).size()), e.suggestions.lines);
        expectAbout(charsWithoutBreaks(d->suggestions), e.suggestions.chars, "suggestions");
        const auto suggestions = itemsOf(d->suggestions, shapeOf(e.suggestions));
        const auto expectedCount = std::ranges::count_if(
            e.suggestions.layout, [](char c) { return c == 'S' || c == 's'; });
        EXPECT_EQ(static_cast<std::ptrdiff_t>(suggestions.size()), expectedCount);
        for (const auto &suggestion : suggestions) {
            SCOPED_TRACE(suggestion);
            EXPECT_GE(chars(suggestion), 11);
            EXPECT_LE(chars(suggestion), 62);
            // Phrased as a need: "필요" within the last few characters ("...필요가 있음",
            // "...필요함").
            const auto need = suggestion.rfind("필요");
            ASSERT_NE(need, std::string::npos) << "not phrased as a need";
            EXPECT_LE(chars(std::string_view(suggestion).substr(need)), 6);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, TypeTextLayout, ::testing::ValuesIn(expectations),
                         [](const ::testing::TestParamInfo<Expected> &param) {
                             return std::string(param.param.code);
                         });

// --- Whole table
// ----------------------------------------------------------------------------------

TEST(TypeDescriptions, CodesComeInTheFixedOrder)
{
    const std::array<std::string_view, 16> order
        = {"ISTJ", "ISFJ", "INFJ", "INTJ", "ISTP", "ISFP", "INFP", "INTP",
           "ESTP", "ESFP", "ENFP", "ENTP", "ESTJ", "ESFJ", "ENFJ", "ENTJ"};
    const auto all = types::typeDescriptions();
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(all[i].code, order[i]) << "position " << i;
}

TEST(TypeDescriptions, LookupFindsExactCodesOnly)
{
    for (const TypeDescription &d : types::typeDescriptions())
        EXPECT_EQ(types::findTypeDescription(d.code), &d) << d.code;
    for (const std::string_view other : {"", "istj", "ISTJ ", " ISTJ", "ISTX", "IST", "ISTJP"})
        EXPECT_EQ(types::findTypeDescription(other), nullptr) << '"' << other << '"';
}

TEST(TypeDescriptions, WindowLayoutValues)
{
    struct Layout
    {
        std::string_view code;
        int text1Height;
        int text2Top;
        int text2Height;
    };
    // Pixels; ISTP's taller summary box pushes its description box down by the same 16 px.
    const Layout layouts[] = {
        {"ISTJ", 33, 72, 137}, {"ISFJ", 33, 72, 137}, {"INFJ", 33, 72, 137}, {"INTJ", 33, 72, 137},
        {"ISTP", 49, 88, 137}, {"ISFP", 33, 72, 137}, {"INFP", 33, 72, 137}, {"INTP", 33, 72, 145},
        {"ESTP", 33, 72, 137}, {"ESFP", 33, 72, 153}, {"ENFP", 33, 72, 137}, {"ENTP", 33, 72, 169},
        {"ESTJ", 33, 72, 169}, {"ESFJ", 33, 72, 169}, {"ENFJ", 33, 72, 145}, {"ENTJ", 33, 72, 161},
    };
    for (const Layout &l : layouts) {
        SCOPED_TRACE(l.code);
        const TypeDescription *d = recordFor(l.code);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->text1Height, l.text1Height);
        EXPECT_EQ(d->text2Top, l.text2Top);
        EXPECT_EQ(d->text2Height, l.text2Height);
        // The description box ends above the two list boxes at 280 px.
        EXPECT_LE(d->text2Top + d->text2Height, 280);
    }
}

TEST(TypeDescriptions, ListsStartWithTheirHeadingAboveOneSpace)
{
    for (const TypeDescription &d : types::typeDescriptions()) {
        SCOPED_TRACE(d.code);
        EXPECT_TRUE(d.traits.starts_with("* 일반적인 특성 *\r\n \r\n"));
        EXPECT_TRUE(d.suggestions.starts_with("* 개발해야할점 *\r\n \r\n"));
    }
}

TEST(TypeDescriptions, LinesBreakWithCrLfOnlyAndEveryTextEndsWithOne)
{
    for (const TypeDescription &d : types::typeDescriptions()) {
        for (const auto &[field, text] : textsOf(d)) {
            SCOPED_TRACE(::testing::Message() << d.code << ' ' << field);
            EXPECT_TRUE(text.ends_with(kCrlf));
            EXPECT_EQ(text.find('\t'), std::string_view::npos);
            EXPECT_EQ(textchecks::firstLoneBreak(text), std::nullopt);
        }
    }
}

// The texts are held in code page 949 and use only KS X 1001 characters: Hangul syllables, the
// space, digits, a little punctuation, capitals only where a trait names its own type, and
// typographic single quotes in at most one type.
TEST(TypeDescriptions, EveryCharacterIsInKsX1001)
{
    const std::u32string allowed = U" 0123456789,.*()?-\":\r\n";
    int typesWithQuotes = 0;
    for (const TypeDescription &d : types::typeDescriptions()) {
        bool quotes = false;
        for (const auto &[field, text] : textsOf(d)) {
            SCOPED_TRACE(::testing::Message() << d.code << ' ' << field);
            const auto cp949 = convert(text, "CP949", "UTF-8");
            ASSERT_TRUE(cp949.has_value()) << "not representable in code page 949";
            EXPECT_EQ(convert(*cp949, "UTF-8", "CP949"), std::string(text)) << "no round trip";
            EXPECT_TRUE(convert(text, "EUC-KR", "UTF-8").has_value()) << "outside KS X 1001";

            std::string withoutCode(text);
            if (std::string_view(field) == "traits") {
                for (auto at = withoutCode.find(d.code); at != std::string::npos;
                     at = withoutCode.find(d.code))
                    withoutCode.erase(at, d.code.size());
            }
            for (const char32_t c : codePoints(withoutCode)) {
                if (c == U'\u2018' || c == U'\u2019') {
                    quotes = true;
                    continue;
                }
                EXPECT_TRUE(isHangulSyllable(c) || allowed.find(c) != std::u32string::npos)
                    << "unexpected character U+" << std::hex << static_cast<std::uint32_t>(c);
            }
        }
        typesWithQuotes += quotes;
    }
    EXPECT_LE(typesWithQuotes, 1);
}

TEST(TypeDescriptions, NoTwoTypesShareASummaryOrDescription)
{
    std::set<std::string_view> summaries;
    std::set<std::string_view> descriptions;
    for (const TypeDescription &d : types::typeDescriptions()) {
        EXPECT_TRUE(summaries.insert(d.summary).second) << d.code << " repeats a summary";
        EXPECT_TRUE(descriptions.insert(d.description).second)
            << d.code << " repeats a description";
    }
}

} // namespace
