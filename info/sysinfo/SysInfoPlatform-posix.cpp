#include "info/sysinfo/SysInfoPlatform.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace sysinfo {

namespace {

// There is no Windows registry here, so every key is missing and every press of the button ends
// in the message.
class StandInRegistry final : public Registry
{
public:
    RegResult openKey(RegRoot, const std::string &, std::uint32_t, RegKey &key) override
    {
        key = RegKey::None;
        return RegResult::FileNotFound;
    }
    RegResult queryValue(RegKey, const std::string &, RegType &, std::span<std::byte>,
                         std::uint32_t &) override
    {
        return RegResult::InvalidHandle;
    }
    void closeKey(RegKey) override { }
};

class PosixFileLookup final : public FileLookup
{
public:
    bool fileExists(const std::string &path) override
    {
        struct stat status
        {
        };
        if (path.empty() || path.find('\0') != std::string::npos)
            return false;
        return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    }
};

class PosixProgramStarter final : public ProgramStarter
{
public:
    bool start(const std::string &path) override
    {
        if (path.empty() || path.find('\0') != std::string::npos)
            return false;

        posix_spawnattr_t attributes;
        if (posix_spawnattr_init(&attributes) != 0)
            return false;
        // The tool gets a clean signal mask and its own session, so it neither inherits what the
        // calling thread blocks nor ends with the terminal the program was started from.
        sigset_t noSignals;
        sigemptyset(&noSignals);
        sigset_t defaultSignals;
        sigemptyset(&defaultSignals);
        sigaddset(&defaultSignals, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes, &noSignals);
        posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
        flags |= POSIX_SPAWN_SETSID;
#endif
        posix_spawnattr_setflags(&attributes, flags);

        // posix_spawn runs the file itself: no shell, no search of PATH, argv[0] is the path and
        // there are no other arguments. It reports a file that cannot be run as an error.
        std::string programName = path;
        char *arguments[] = {programName.data(), nullptr};
        pid_t child = 0;
        const int error
            = posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments, environ);
        posix_spawnattr_destroy(&attributes);
        if (error != 0)
            return false;

        // A detached thread waits for exactly this child, so it never lingers as a zombie and
        // the user interface never blocks. Waiting by pid leaves every other child (and the
        // SIGCHLD disposition other code relies on) alone. If no thread can be made the tool
        // still runs; it is then reaped only when the program ends.
        try {
            std::thread([child] {
                int status = 0;
                while (::waitpid(child, &status, 0) == -1 && errno == EINTR) { }
            }).detach();
        } catch (const std::system_error &) {
        }
        return true;
    }
};

} // namespace

std::unique_ptr<Registry> makeSystemRegistry()
{
    return std::make_unique<StandInRegistry>();
}

std::unique_ptr<FileLookup> makeSystemFileLookup()
{
    return std::make_unique<PosixFileLookup>();
}

std::unique_ptr<ProgramStarter> makeSystemProgramStarter()
{
    return std::make_unique<PosixProgramStarter>();
}

} // namespace sysinfo
