#include "info/sysinfo/SysInfoPlatform.h"

#include <algorithm>
#include <string>
#include <string_view>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace sysinfo {

namespace {

// Text of the system's ANSI code page (what the registry's A functions speak) and UTF-8 (what the
// rest of the program speaks) meet here, by way of UTF-16.
std::wstring wideFrom(UINT codePage, std::string_view text)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (wideLength <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), wideLength);
    return wide;
}

std::string narrowFrom(UINT codePage, std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int length = static_cast<int>(wide.size());
    const int narrowLength
        = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (narrowLength <= 0)
        return {};
    std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), length, narrow.data(), narrowLength, nullptr,
                        nullptr);
    return narrow;
}

std::string ansiFromUtf8(const std::string &text)
{
    return narrowFrom(CP_ACP, wideFrom(CP_UTF8, text));
}

// A path that cannot be a file name (empty, or holding a zero character) gives an empty result.
std::wstring widePath(const std::string &path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return {};
    return wideFrom(CP_UTF8, path);
}

HKEY rootKey(RegRoot root)
{
    switch (root) {
    case RegRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    }
    return nullptr;
}

HKEY nativeKey(RegKey key)
{
    return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(key));
}

class Win32Registry final : public Registry
{
public:
    RegResult openKey(RegRoot root, const std::string &subKey, std::uint32_t access,
                      RegKey &key) override
    {
        HKEY opened = nullptr;
        const HKEY parent = rootKey(root);
        if (parent == nullptr) {
            key = RegKey::None;
            return RegResult::InvalidHandle;
        }
        const LONG result = RegOpenKeyExA(parent, ansiFromUtf8(subKey).c_str(), 0, access, &opened);
        key = result == ERROR_SUCCESS
            ? static_cast<RegKey>(reinterpret_cast<std::uintptr_t>(opened))
            : RegKey::None;
        return static_cast<RegResult>(result);
    }

    RegResult queryValue(RegKey key, const std::string &valueName, RegType &type,
                         std::span<std::byte> data, std::uint32_t &size) override
    {
        DWORD valueType = REG_NONE;
        DWORD byteCount = static_cast<DWORD>(std::min<std::size_t>(size, data.size()));
        const LONG result
            = RegQueryValueExA(nativeKey(key), ansiFromUtf8(valueName).c_str(), nullptr, &valueType,
                               reinterpret_cast<BYTE *>(data.data()), &byteCount);
        type = static_cast<RegType>(valueType);
        size = byteCount;
        return static_cast<RegResult>(result);
    }

    void closeKey(RegKey key) override
    {
        if (key != RegKey::None)
            RegCloseKey(nativeKey(key));
    }

    std::string textFromData(std::span<const std::byte> data) const override
    {
        const std::string_view ansi(reinterpret_cast<const char *>(data.data()), data.size());
        return narrowFrom(CP_UTF8, wideFrom(CP_ACP, ansi));
    }
};

// Ordinary files only, as a directory listing of normal files would show them: folders, hidden
// and system files do not count.
class Win32FileLookup final : public FileLookup
{
public:
    bool fileExists(const std::string &path) override
    {
        const std::wstring wide = widePath(path);
        if (wide.empty())
            return false;
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return false;
        return (attributes
                & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
            == 0;
    }
};

class Win32ProgramStarter final : public ProgramStarter
{
public:
    bool start(const std::string &path) override
    {
        const std::wstring program = widePath(path);
        if (program.empty())
            return false;

        // The program is named by lpApplicationName, so Windows runs exactly that file and never
        // tries the pieces of a path cut at its spaces. The command line only carries the quoted
        // name, which the tool sees as its argv[0].
        std::wstring commandLine = L"\"" + program + L"\"";
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process {};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, nullptr, &startup, &process))
            return false;
        // The tool runs on its own; nothing waits for it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

} // namespace

std::unique_ptr<Registry> makeSystemRegistry()
{
    return std::make_unique<Win32Registry>();
}

std::unique_ptr<FileLookup> makeSystemFileLookup()
{
    return std::make_unique<Win32FileLookup>();
}

std::unique_ptr<ProgramStarter> makeSystemProgramStarter()
{
    return std::make_unique<Win32ProgramStarter>();
}

} // namespace sysinfo
