#include "info/sysinfo/SysInfoLauncher.h"

#include "info/sysinfo/SysInfoPlatform.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace sysinfo {

namespace {

// Holds a key while one value is read, so that the key is closed on every way out, a thrown
// failure included.
class OpenKey
{
public:
    explicit OpenKey(Registry &registry)
        : m_registry(registry)
    {
    }
    ~OpenKey()
    {
        if (m_open)
            m_registry.closeKey(m_key);
    }
    OpenKey(const OpenKey &) = delete;
    OpenKey &operator=(const OpenKey &) = delete;

    RegResult open(RegRoot root, const std::string &subKey)
    {
        const RegResult result = m_registry.openKey(root, subKey, kKeyRead, m_key);
        m_open = result == RegResult::Success;
        return result;
    }
    RegKey key() const { return m_key; }

private:
    Registry &m_registry;
    RegKey m_key = RegKey::None;
    bool m_open = false;
};

// Two digits per byte, so the number keeps its value whatever the bytes are.
std::string hexDigitsLastByteFirst(std::span<const std::byte> data)
{
    static constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (auto it = data.rbegin(); it != data.rend(); ++it) {
        const auto byte = std::to_integer<unsigned>(*it);
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

// The general formatting of a number text: "&h" with 1 to 16 hex digits is written as the
// unsigned decimal number it stands for; any other text is left as it is.
std::string formatGeneral(const std::string &text)
{
    constexpr std::string_view prefix = "&h";
    if (!text.starts_with(prefix))
        return text;
    const std::string_view digits = std::string_view(text).substr(prefix.size());
    if (digits.empty() || digits.size() > 16)
        return text;
    std::uint64_t number = 0;
    const auto [end, error]
        = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    if (error != std::errc() || end != digits.data() + digits.size())
        return text;
    return std::to_string(number);
}

bool findAndStart(Registry &registry, FileLookup &files, ProgramStarter &starter)
{
    std::string path;
    if (!GetKeyValue(registry, RegRoot::LocalMachine, std::string(kPathKey),
                     std::string(kPathValue), path)) {
        if (!GetKeyValue(registry, RegRoot::LocalMachine, std::string(kFolderKey),
                         std::string(kFolderValue), path))
            return false;
        // The folder is used exactly as read: one that ends in a separator gets a second one.
        const std::string program = path + std::string(kProgramName);
        if (!files.fileExists(program))
            return false;
        path = program;
    }
    // "PATH" is started as read; if it names no program the start fails and the folder value is
    // not tried.
    return starter.start(path);
}

} // namespace

bool GetKeyValue(Registry &registry, RegRoot keyRoot, const std::string &keyName,
                 const std::string &subKeyRef, std::string &keyVal)
{
    OpenKey key(registry);
    if (key.open(keyRoot, keyName) != RegResult::Success) {
        keyVal.clear();
        return false;
    }

    std::array<std::byte, kValueBufferSize> buffer {};
    std::uint32_t size = buffer.size();
    RegType type = RegType::None;
    if (registry.queryValue(key.key(), subKeyRef, type, buffer, size) != RegResult::Success) {
        keyVal.clear();
        return false;
    }
    if (size == 0)
        throw std::runtime_error("registry value without data");
    if (size > buffer.size())
        throw std::runtime_error("registry reported more data than it returned");

    // A text value normally ends in one zero byte, which is not part of the text; a value stored
    // without it keeps all of its bytes.
    std::span<const std::byte> data(buffer.data(), size);
    if (data.back() == std::byte {0})
        data = data.first(data.size() - 1);

    switch (type) {
    case RegType::Sz:
        keyVal = registry.textFromData(data);
        break;
    case RegType::Dword:
        keyVal = formatGeneral("&h" + keyVal + hexDigitsLastByteFirst(data));
        break;
    default:
        break;
    }
    return true;
}

void StartSysInfo(Registry &registry, FileLookup &files, ProgramStarter &starter,
                  const MessageSink &showMessage)
{
    bool started = false;
    try {
        started = findAndStart(registry, files, starter);
    } catch (...) {
        // Whatever went wrong on the way, the user learns only that the tool is not available.
        started = false;
    }
    if (!started)
        showMessage(kUnavailableMessage);
}

void startOnThisSystem(const MessageSink &showMessage)
{
    const auto registry = makeSystemRegistry();
    const auto files = makeSystemFileLookup();
    const auto starter = makeSystemProgramStarter();
    StartSysInfo(*registry, *files, *starter, showMessage);
}

} // namespace sysinfo
