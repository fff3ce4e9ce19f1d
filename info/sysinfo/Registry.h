#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace sysinfo {

// The registry as the system-information launcher sees it: the three read calls of the Windows
// registry API, with Windows' own result codes and value types, so that the Windows backend passes
// them through unchanged and a stand-in or an in-memory registry can take its place.

// Result codes, numerically those of Windows; any other code the system returns is kept as it is.
enum class RegResult : std::int32_t {
    Success = 0,
    FileNotFound = 2,
    AccessDenied = 5,
    InvalidHandle = 6,
    MoreData = 234,
};

// Value types, numerically those of Windows; other types are passed through as they are.
enum class RegType : std::uint32_t {
    None = 0,
    Sz = 1,
    ExpandSz = 2,
    Binary = 3,
    Dword = 4,
};

// Predefined roots, with the 32-bit values Windows gives them.
enum class RegRoot : std::uint32_t {
    CurrentUser = 0x80000001,
    LocalMachine = 0x80000002,
};

// An open key; None is the handle of a key that is not open.
enum class RegKey : std::uintptr_t { None = 0 };

// Read-only access (KEY_READ: READ_CONTROL with query value, enumerate sub-keys and notify).
inline constexpr std::uint32_t kKeyRead = 0x20019;

class Registry
{
public:
    virtual ~Registry() = default;

    /// Opens subKey under root with the access rights given; on Success key holds the open key.
    virtual RegResult openKey(RegRoot root, const std::string &subKey, std::uint32_t access,
                              RegKey &key)
        = 0;

    /// Reads valueName of key into data; size is the capacity in, the value's byte count out.
    virtual RegResult queryValue(RegKey key, const std::string &valueName, RegType &type,
                                 std::span<std::byte> data, std::uint32_t &size)
        = 0;

    /// Closes a key that openKey opened.
    virtual void closeKey(RegKey key) = 0;

    /// Turns the bytes of a text value into UTF-8; by default the bytes are taken as they are.
    virtual std::string textFromData(std::span<const std::byte> data) const
    {
        return std::string(reinterpret_cast<const char *>(data.data()), data.size());
    }
};

} // namespace sysinfo
