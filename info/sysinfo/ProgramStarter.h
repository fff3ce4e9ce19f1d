#pragma once

#include <string>

namespace sysinfo {

// Starts another program and lets it run on its own.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;

    /// Starts the program at exactly path (UTF-8) with no arguments in a normal, focused window,
    /// without waiting for it; false when it could not be started (an empty path included).
    virtual bool start(const std::string &path) = 0;
};

} // namespace sysinfo
