// The fixed texts of the help dialog, the developer dialog and the version history window.
#pragma once

#include <string_view>

namespace info {

/// The help dialog's explanation of MBTI: 24 lines wrapped by hand, each ending in CR LF.
extern const std::string_view kHelpText;

/// The developer's remark: one paragraph of four sentences, without line breaks.
extern const std::string_view kDeveloperRemark;

/// The one line that names the program's makers, without line breaks.
extern const std::string_view kDeveloperIdentification;

/// The version history: 12 lines, each ending in CR LF, the 6th empty.
extern const std::string_view kVersionHistory;

} // namespace info
