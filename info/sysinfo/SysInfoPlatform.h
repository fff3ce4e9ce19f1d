#pragma once

#include "info/sysinfo/FileLookup.h"
#include "info/sysinfo/ProgramStarter.h"
#include "info/sysinfo/Registry.h"

#include <memory>

namespace sysinfo {

// The launcher's backends for the platform the program is built for: SysInfoPlatform-win32.cpp
// (advapi32, the file system, CreateProcessW) or SysInfoPlatform-posix.cpp (a registry with no
// entries, stat, posix_spawn).

/// The system registry: advapi32 on Windows; elsewhere a stand-in where every key is missing.
std::unique_ptr<Registry> makeSystemRegistry();

/// The file system's test for an existing ordinary file.
std::unique_ptr<FileLookup> makeSystemFileLookup();

/// The system's way of starting a program by its exact path, without a shell.
std::unique_ptr<ProgramStarter> makeSystemProgramStarter();

} // namespace sysinfo
