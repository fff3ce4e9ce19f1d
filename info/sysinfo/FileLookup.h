#pragma once

#include <string>

namespace sysinfo {

// Whether a file is there, so the launcher can check a folder before it starts a program from it.
class FileLookup
{
public:
    virtual ~FileLookup() = default;

    /// True when path (UTF-8) names an existing ordinary file; folders and unusable paths give
    /// false.
    virtual bool fileExists(const std::string &path) = 0;
};

} // namespace sysinfo
