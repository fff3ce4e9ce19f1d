/*
 * Supports the text tests: decodes UTF-8 into code points, splits CR LF text into lines, finds
 * line breaks that are not CR LF pairs, and converts text through iconv. chars counts what
 * codePoints returns. linesOf and firstLoneBreak both treat only the CR LF pair as a line break.
 */
#include "tests/support/TextChecks.h"

#include <iconv.h>

#include <cstdint>

namespace textchecks {

std::u32string codePoints(std::string_view text)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = lead;
        // The lead byte gives the sequence length: 110xxxxx adds one continuation byte, 1110xxxx
        // two and 11110xxx three; an ASCII byte keeps extra 0 and stands for itself. For example,
        // "가" is EA B0 80: cp starts as 0xA, becomes 0x2B0 after B0, then 0xAC00 after 80.
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07u;
        } else if (lead >= 0x80) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The whole sequence must lie inside the text, and each following byte must match
        // 10xxxxxx. If not, only the lead byte is replaced by U+FFFD and decoding resumes at the
        // next byte.
        bool ok = i + extra < text.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        i += ok ? extra + 1 : 1;
    }
    return out;
}

int chars(std::string_view text)
{
    return static_cast<int>(codePoints(text).size());
}

std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // Text without a final CR LF still yields its last piece as a line, and empty text yields
        // none. For example, "a\r\n\r\n" gives {"a", ""}.
        const auto end = text.find(kCrlf);
        if (end == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + kCrlf.size());
    }
    return lines;
}

std::optional<std::string> convert(std::string_view text, const char *to, const char *from)
{
    const iconv_t cd = iconv_open(to, from);
    // iconv_open returns (iconv_t)-1 when it does not know the pair of encodings.
    if (cd == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1)))
        return std::nullopt;
    std::string in(text);
    // The conversion runs in one call into a buffer of four bytes per input byte plus four. Any
    // error returns (size_t)-1, and a count of irreversible conversions is also nonzero; either
    // one, or unconverted input left over, gives nothing.
    std::string out(in.size() * 4 + 4, '\0');
    char *inPtr = in.data();
    std::size_t inLeft = in.size();
    char *outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t irreversible = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (irreversible != 0 || inLeft != 0)
        return std::nullopt;
    // Shrinks the buffer to the bytes that were actually written.
    out.resize(out.size() - outLeft);
    return out;
}

std::optional<std::size_t> firstLoneBreak(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR at the very end, or one followed by something other than LF, is lone. So is an LF
        // at offset 0 or one not preceded by CR. The result is a byte offset.
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return i;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return i;
    }
    return std::nullopt;
}

} // namespace textchecks
