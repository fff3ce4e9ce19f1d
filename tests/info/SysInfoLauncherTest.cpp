/*
 * Checks how StartSysInfo finds and starts the system information tool, and how GetKeyValue reads
 * one registry value, against an in-memory registry, disk and message log that record every call
 * they receive. Each LauncherCase installs a PATH and an MSINFO location and runs StartSysInfo
 * once. It then compares the ordered registry calls, file lookups and starts, and whether
 * kUnavailableMessage appeared. The cases set out the launcher's order: PATH is read and started
 * as it is, and MSINFO is read only when PATH yields nothing. A folder from MSINFO gets
 * "\MSINFO32.EXE" appended and is looked up before it is started, and every dead end shows the
 * message once.
 */
#include "info/sysinfo/SysInfoLauncher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace sysinfo;

namespace {

// A registry value as its type and raw bytes; the launcher's reading of the bytes depends on both.
struct StoredValue
{
    RegType type = RegType::Sz;
    std::vector<std::byte> data;
};

// Copies the view byte by byte, so a zero inside a sized view is kept.
StoredValue bytesOf(RegType type, std::string_view bytes)
{
    StoredValue value {type, {}};
    for (char c : bytes)
        value.data.push_back(static_cast<std::byte>(c));
    return value;
}

// A text value as Windows stores it, with its terminating zero.
StoredValue text(const std::string &s)
{
    // c_str() guarantees a zero after the last character, so size() + 1 takes it in: text("ab")
    // stores three bytes.
    return bytesOf(RegType::Sz, std::string_view(s.c_str(), s.size() + 1));
}

// A text value stored without the terminating zero.
StoredValue unterminatedText(const std::string &s)
{
    return bytesOf(RegType::Sz, s);
}

// Least significant byte first: 0x00434241 is stored as 41 42 43 00.
StoredValue dword(std::uint32_t number)
{
    StoredValue value {RegType::Dword, {}};
    for (int shift = 0; shift < 32; shift += 8)
        value.data.push_back(static_cast<std::byte>((number >> shift) & 0xFF));
    return value;
}

// HKEY_LOCAL_MACHINE as a standard user sees it: keys can be read but not written, so any request
// for more than read access is refused. Every call is recorded.
class MemoryRegistry final : public Registry
{
public:
    // A key that exists; refused makes every open fail with AccessDenied, whatever access is asked
    // for.
    struct Key
    {
        bool refused = false;
        std::map<std::string, StoredValue> values;
    };

    // m_keys[name] creates the key when absent; setValue does the same, so a key given only a
    // value is present and not refused.
    void addKey(const std::string &name, bool refused = false) { m_keys[name].refused = refused; }
    void setValue(const std::string &key, const std::string &name, StoredValue value)
    {
        m_keys[key].values[name] = std::move(value);
    }

    // The call and the access mask are recorded before any check, so a failed open still shows as
    // a bare open, with no query or close after it.
    RegResult openKey(RegRoot root, const std::string &subKey, std::uint32_t access,
                      RegKey &key) override
    {
        m_calls.push_back("open " + rootName(root) + "\\" + subKey);
        m_accessRequested.push_back(access);
        key = RegKey::None;
        const auto found = m_keys.find(subKey);
        if (root != RegRoot::LocalMachine || found == m_keys.end())
            return RegResult::FileNotFound;
        if (found->second.refused || (access & ~kKeyRead) != 0)
            return RegResult::AccessDenied;
        // Handles count up from 0x101 and are never reused within one registry, so a stale handle
        // cannot reach another key.
        key = static_cast<RegKey>(++m_lastHandle);
        m_open[key] = subKey;
        return RegResult::Success;
    }

    RegResult queryValue(RegKey key, const std::string &valueName, RegType &type,
                         std::span<std::byte> data, std::uint32_t &size) override
    {
        // The query gets a suffix in the record unless its size is kValueBufferSize and the span
        // is exactly that many zero bytes, so a reused or wrongly sized buffer breaks every
        // expected sequence.
        const bool freshBuffer = size == kValueBufferSize && data.size() == size
            && std::all_of(data.begin(), data.end(),
                           [](std::byte b) { return b == std::byte {0}; });
        m_calls.push_back("query " + valueName + (freshBuffer ? "" : " (buffer not 1024 zeros)"));
        const auto open = m_open.find(key);
        if (open == m_open.end())
            return RegResult::InvalidHandle;
        const Key &stored = m_keys.at(open->second);
        const auto found = stored.values.find(valueName);
        if (found == stored.values.end())
            return RegResult::FileNotFound;
        const StoredValue &value = found->second;
        type = value.type;
        // size is set to the stored length even when the data does not fit, and nothing is copied
        // then; oneMore's 1025 bytes exceed the 1024 the launcher offers, so it gets MoreData.
        const std::uint32_t capacity = size;
        size = static_cast<std::uint32_t>(value.data.size());
        if (value.data.size() > capacity || value.data.size() > data.size())
            return RegResult::MoreData;
        std::copy(value.data.begin(), value.data.end(), data.begin());
        return RegResult::Success;
    }

    void closeKey(RegKey key) override
    {
        const auto open = m_open.find(key);
        // A close of an unknown handle is logged as an entry of its own, so a double close, or a
        // close after a failed open, breaks the expected sequence.
        if (open == m_open.end()) {
            m_calls.push_back("close of a key that is not open");
            return;
        }
        m_calls.push_back("close " + open->second);
        m_open.erase(open);
    }

    // std::exchange hands back the calls and leaves the log empty, so each check sees only the
    // calls made since the last take.
    std::vector<std::string> takeCalls() { return std::exchange(m_calls, {}); }
    const std::vector<std::uint32_t> &accessRequested() const { return m_accessRequested; }
    // Any count above zero after a run means a key was left open.
    std::size_t openKeyCount() const { return m_open.size(); }

private:
    static std::string rootName(RegRoot root)
    {
        return root == RegRoot::LocalMachine ? "HKLM" : "other root";
    }

    // Keys by name; m_open maps each handle that openKey gave out to its key name, until closeKey
    // removes it.
    std::map<std::string, Key> m_keys;
    std::map<RegKey, std::string> m_open;
    std::uintptr_t m_lastHandle = 0x100;
    std::vector<std::string> m_calls;
    std::vector<std::uint32_t> m_accessRequested;
};

// Files on disk; every file found here also starts as a program. A path holding '|' makes the
// lookup raise, as a file system does for a name it rejects.
class FakeDisk final : public FileLookup, public ProgramStarter
{
public:
    // One set of paths serves both interfaces, so fileExists and start agree on what is on disk.
    explicit FakeDisk(std::vector<std::string> files)
        : m_files(files.begin(), files.end())
    {
    }

    // The path is recorded before the '|' check, so a lookup that raises still shows among the
    // lookups.
    bool fileExists(const std::string &path) override
    {
        m_lookups.push_back(path);
        if (path.find('|') != std::string::npos)
            throw std::runtime_error("bad file name");
        return m_files.contains(path);
    }

    bool start(const std::string &path) override
    {
        m_starts.push_back(path);
        return m_files.contains(path);
    }

    void addFile(const std::string &path) { m_files.insert(path); }
    std::vector<std::string> takeLookups() { return std::exchange(m_lookups, {}); }
    std::vector<std::string> takeStarts() { return std::exchange(m_starts, {}); }

private:
    std::set<std::string> m_files;
    std::vector<std::string> m_lookups;
    std::vector<std::string> m_starts;
};

class MessageLog
{
public:
    // The sink captures this, so the log must outlive every call made through the sink.
    MessageSink sink()
    {
        return [this](std::string_view message) { m_messages.emplace_back(message); };
    }
    std::vector<std::string> take() { return std::exchange(m_messages, {}); }

private:
    std::vector<std::string> m_messages;
};

const std::string pathKey(kPathKey);
const std::string folderKey(kFolderKey);

// The tool path that PATH names in the ordinary case, the folder that MSINFO names, and the file
// the launcher builds from that folder.
const std::string tool = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe";
const std::string folder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";
const std::string folderTool = folder + "\\MSINFO32.EXE";

// Expected registry sequences: a failed open logs only the open, and a read logs the open, the
// query and the close.
const std::vector<std::string> openPathKey = {"open HKLM\\" + pathKey};
const std::vector<std::string> openFolderKey = {"open HKLM\\" + folderKey};
const std::vector<std::string> readPath
    = {"open HKLM\\" + pathKey, "query PATH", "close " + pathKey};
const std::vector<std::string> readFolder
    = {"open HKLM\\" + folderKey, "query MSINFO", "close " + folderKey};

// Joins expected sequences, e.g. readPath + openFolderKey for a PATH key without its value
// followed by a missing MSINFO key.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What one registry location holds: no key, a key without the value, a key the user may not
// open, or a key with the value.
struct Location
{
    // Absent installs nothing, Present installs a readable key, and Refused installs a key that
    // exists but cannot be opened.
    enum class Key { Absent, Present, Refused } key = Key::Absent;
    std::optional<StoredValue> value;
};

const Location absent {};
const Location emptyKey {Location::Key::Present, std::nullopt};
const Location refused {Location::Key::Refused, std::nullopt};
Location holding(StoredValue value)
{
    return {Location::Key::Present, std::move(value)};
}

struct LauncherCase
{
    std::string name;
    Location path;
    Location folder;
    std::vector<std::string> files;
    std::vector<std::string> calls;
    std::vector<std::string> lookups;
    std::vector<std::string> starts;
    bool message = false;
};

// A value is set only when the location holds one, so emptyKey leaves a key whose query finds
// nothing.
void install(MemoryRegistry &registry, const std::string &key, const std::string &valueName,
             const Location &location)
{
    if (location.key == Location::Key::Absent)
        return;
    registry.addKey(key, location.key == Location::Key::Refused);
    if (location.value)
        registry.setValue(key, valueName, *location.value);
}

std::vector<LauncherCase> launcherCases()
{
    // "C:\" and ".exe" take 7 bytes, so 1023 - 7 x's make 1023 bytes, and with the zero exactly
    // 1024.
    const std::string exact = "C:\\" + std::string(1023 - 7, 'x') + ".exe"; // 1023 bytes + zero
    const std::string oneMore = "C:\\" + std::string(1024 - 7, 'x') + ".exe"; // 1024 + zero
    const std::string unterminated = "C:\\Tools\\tool.exe";
    const std::string fullBuffer = "C:\\" + std::string(1024 - 7, 'y') + ".exe"; // no zero
    // A path read from PATH is started without a lookup, and a failed start ends in the message
    // without trying MSINFO. A trailing backslash in MSINFO is not trimmed, so the separator is
    // doubled. Starting the REG_DWORD case's "4407873" fails because no such file exists.
    return {
        {"PATH names a program: it starts and MSINFO is never read",
         holding(text(tool)),
         holding(text(folder)),
         {tool, folderTool},
         readPath,
         {},
         {tool},
         false},
        {"PATH names a missing file: message, MSINFO not tried",
         holding(text(tool + ".old")),
         holding(text(folder)),
         {tool, folderTool},
         readPath,
         {},
         {tool + ".old"},
         true},
        {"only MSINFO, folder holds the tool: started from the folder",
         emptyKey,
         holding(text(folder)),
         {folderTool},
         readPath + readFolder,
         {folderTool},
         {folderTool},
         false},
        {"no PATH key, only MSINFO: started from the folder",
         absent,
         holding(text(folder)),
         {folderTool},
         openPathKey + readFolder,
         {folderTool},
         {folderTool},
         false},
        {"only MSINFO, folder without the tool: message",
         emptyKey,
         holding(text(folder)),
         {},
         readPath + readFolder,
         {folderTool},
         {},
         true},
        {"MSINFO ending in a backslash: separator doubled",
         emptyKey,
         holding(text(folder + "\\")),
         {folder + "\\\\MSINFO32.EXE"},
         readPath + readFolder,
         {folder + "\\\\MSINFO32.EXE"},
         {folder + "\\\\MSINFO32.EXE"},
         false},
        {"neither key exists: message",
         absent,
         absent,
         {folderTool},
         openPathKey + openFolderKey,
         {},
         {},
         true},
        {"both keys exist without their values: message",
         emptyKey,
         emptyKey,
         {folderTool},
         readPath + readFolder,
         {},
         {},
         true},
        {"both keys refused: message",
         refused,
         refused,
         {tool, folderTool},
         openPathKey + openFolderKey,
         {},
         {},
         true},
        {"PATH of exactly 1024 bytes with its zero is read in full",
         holding(text(exact)),
         holding(text(folder)),
         {exact, folderTool},
         readPath,
         {},
         {exact},
         false},
        {"PATH of 1025 bytes counts as missing",
         holding(text(oneMore)),
         holding(text(folder)),
         {oneMore, folderTool},
         readPath + readFolder,
         {folderTool},
         {folderTool},
         false},
        {"PATH without a terminating zero keeps all its bytes",
         holding(unterminatedText(unterminated)),
         absent,
         {unterminated, unterminated.substr(0, unterminated.size() - 1)},
         readPath,
         {},
         {unterminated},
         false},
        {"PATH filling all 1024 bytes without a zero keeps them all",
         holding(unterminatedText(fullBuffer)),
         absent,
         {fullBuffer},
         readPath,
         {},
         {fullBuffer},
         false},
        {"PATH without data ends in the message, key closed, MSINFO not tried",
         holding(bytesOf(RegType::Sz, "")),
         holding(text(folder)),
         {folderTool},
         readPath,
         {},
         {},
         true},
        {"MSINFO without data ends in the message",
         emptyKey,
         holding(bytesOf(RegType::Sz, "")),
         {folderTool},
         readPath + readFolder,
         {},
         {},
         true},
        {"PATH as REG_DWORD becomes a number that names no program",
         holding(dword(0x00434241)),
         holding(text(folder)),
         {folderTool},
         readPath,
         {},
         {"4407873"},
         true},
        {"PATH as REG_BINARY leaves the path empty and the launch fails",
         holding(bytesOf(RegType::Binary, std::string_view("C:\\x.exe", 9))),
         holding(text(folder)),
         {"C:\\x.exe", folderTool},
         readPath,
         {},
         {""},
         true},
        {"a file lookup that raises ends in the message",
         emptyKey,
         holding(text("C:\\a|b")),
         {},
         readPath + readFolder,
         {"C:\\a|b\\MSINFO32.EXE"},
         {},
         true},
    };
}

TEST(SysInfoLauncher, EveryRoadEndsInAStartOrTheMessage)
{
    for (const LauncherCase &c : launcherCases()) {
        SCOPED_TRACE(c.name);
        // Fresh objects for every case, so no stored value or record carries over from one case to
        // the next.
        MemoryRegistry registry;
        install(registry, pathKey, "PATH", c.path);
        install(registry, folderKey, "MSINFO", c.folder);
        FakeDisk disk(c.files);
        MessageLog messages;

        // The disk serves as both the file lookup and the program starter.
        StartSysInfo(registry, disk, disk, messages.sink());

        EXPECT_EQ(registry.takeCalls(), c.calls);
        EXPECT_EQ(disk.takeLookups(), c.lookups);
        EXPECT_EQ(disk.takeStarts(), c.starts);
        EXPECT_EQ(messages.take(),
                  c.message ? std::vector<std::string> {std::string(kUnavailableMessage)}
                            : std::vector<std::string> {});
        // Every open, failed ones included, must ask for the same mask 0x20019, and the registry
        // refuses any bit outside kKeyRead.
        for (std::uint32_t access : registry.accessRequested())
            EXPECT_EQ(access, 0x20019u);
        // Whatever road a case takes, including a raised lookup or a value without data, no key
        // may stay open.
        EXPECT_EQ(registry.openKeyCount(), 0u);
    }
}

TEST(SysInfoLauncher, EveryPressSearchesAgain)
{
    MemoryRegistry registry;
    registry.addKey(pathKey);
    FakeDisk disk({});
    MessageLog messages;

    // The PATH key exists without its value and there is no MSINFO key, so PATH is read, the
    // MSINFO open fails, and the message shows.
    StartSysInfo(registry, disk, disk, messages.sink());
    EXPECT_EQ(registry.takeCalls(), readPath + openFolderKey);
    EXPECT_EQ(messages.take().size(), 1u);

    // The value and the file added after the first press must be found by the next press, and each
    // later press reads PATH again.
    registry.setValue(pathKey, "PATH", text(tool));
    disk.addFile(tool);
    for (int press = 0; press < 2; ++press) {
        StartSysInfo(registry, disk, disk, messages.sink());
        EXPECT_EQ(registry.takeCalls(), readPath);
        EXPECT_EQ(disk.takeStarts(), std::vector<std::string> {tool});
    }
    EXPECT_TRUE(messages.take().empty());
}

// keyValOnEntry is what the out-parameter holds before the call, since some types keep it or build
// on it; result is the value GetKeyValue returns.
struct KeyValueCase
{
    std::string name;
    std::optional<StoredValue> stored;
    std::string keyValOnEntry;
    bool result;
    std::string keyVal;
};

TEST(SysInfoLauncher, GetKeyValueByTypeAndOutcome)
{
    // As the DWORD cases show, the stored bytes lose a trailing zero byte and become hex digits,
    // high byte first, after "&h" and the old text. A result that parses as hex is replaced by its
    // decimal value. 0x10 is stored as 10 00 00 00, which gives "000010", so an old "1" yields
    // 0x1000010 = 16777232.
    const std::vector<KeyValueCase> cases = {
        {"REG_SZ replaces what KeyVal held", text("new"), "old", true, "new"},
        {"a lone zero byte is empty text", text(""), "old", true, ""},
        {"a missing value clears KeyVal", std::nullopt, "old", false, ""},
        {"REG_DWORD is written in decimal", dword(0xFFFFFFFF), "", true, "4294967295"},
        {"REG_DWORD drops a high zero byte like text does", dword(0x00434241), "", true, "4407873"},
        // "&h1" + "000010": the digits follow what KeyVal held, after the zero byte is dropped.
        {"REG_DWORD digits are appended to KeyVal", dword(0x10), "1", true, "16777232"},
        {"REG_DWORD after non-hex text is left as text", dword(0x10), "xyz", true, "&hxyz000010"},
        {"other types keep KeyVal", bytesOf(RegType::Binary, "\x01\x02"), "old", true, "old"},
        {"REG_EXPAND_SZ is not read as text", bytesOf(RegType::ExpandSz, std::string_view("x", 2)),
         "old", true, "old"},
    };
    for (const KeyValueCase &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRegistry registry;
        // Only key K exists; V is added when the case stores one, so a missing value is still
        // queried through an open key.
        registry.addKey("K");
        if (c.stored)
            registry.setValue("K", "V", *c.stored);
        std::string keyVal = c.keyValOnEntry;

        // Every outcome, a missing value included, opens, queries and closes the key exactly once.
        EXPECT_EQ(GetKeyValue(registry, RegRoot::LocalMachine, "K", "V", keyVal), c.result);
        EXPECT_EQ(keyVal, c.keyVal);
        EXPECT_EQ(registry.takeCalls(),
                  (std::vector<std::string> {"open HKLM\\K", "query V", "close K"}));
    }
}

TEST(SysInfoLauncher, GetKeyValueWithoutDataRaisesAfterClosingTheKey)
{
    MemoryRegistry registry;
    // setValue alone creates K, holding V as REG_SZ with no bytes, not even a terminating zero.
    registry.setValue("K", "V", bytesOf(RegType::Sz, ""));
    std::string keyVal = "old";

    // A value without data raises runtime_error instead of returning, but the key is closed first,
    // as the open count and the record show.
    EXPECT_THROW(GetKeyValue(registry, RegRoot::LocalMachine, "K", "V", keyVal),
                 std::runtime_error);
    EXPECT_EQ(registry.openKeyCount(), 0u);
    EXPECT_EQ(registry.takeCalls(),
              (std::vector<std::string> {"open HKLM\\K", "query V", "close K"}));
}

} // namespace
