#pragma once

// Helpers for tests of the program's Korean texts: characters, CR LF lines, and conversion
// through glibc's iconv. Standard C++ and glibc only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textchecks {

inline constexpr std::string_view kCrlf = "\r\n";

/// Code points of UTF-8 text; a malformed sequence becomes U+FFFD, which no check accepts.
std::u32string codePoints(std::string_view text);

/// Number of characters (code points) of UTF-8 text.
int chars(std::string_view text);

/// The lines of a CR LF text, without their breaks; the empty remainder after the final CR LF
/// is not a line.
std::vector<std::string_view> linesOf(std::string_view text);

/// Where the first CR that is not followed by LF, or LF that does not follow a CR, stands in
/// `text`; nothing when every line break is a CR LF pair.
std::optional<std::size_t> firstLoneBreak(std::string_view text);

/// The text converted by iconv from `from` to `to`, or nothing if any character has no exact
/// counterpart.
std::optional<std::string> convert(std::string_view text, const char *to, const char *from);

} // namespace textchecks
