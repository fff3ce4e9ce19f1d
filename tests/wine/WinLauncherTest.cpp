// Runs the launcher against a real Windows registry, file system and CreateProcessW (under Wine on
// the build machine). It writes the two registry values itself, makes their keys read-only for
// everyone, as HKEY_LOCAL_MACHINE is for a standard user, and places copies of WinMarkerTool.exe
// (found next to this program): the tool in a folder whose name holds spaces, and a decoy at
// "C:\Program.exe", where a command line cut at the first space would lead. The last line of the
// output reads "N passed, M failed"; the exit code is 0 only when nothing failed.
#include "info/sysinfo/SysInfoLauncher.h"
#include "info/sysinfo/SysInfoPlatform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <sddl.h>

#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <string_view>
#include <vector>

using namespace sysinfo;

namespace {

// Tallies that main prints at the end. A run counts as passed only if failedCount is 0 and
// passedCount is above 0, so a run that made no checks also fails.
int passedCount = 0;
int failedCount = 0;

// Prints one PASS or FAIL line per check. The ": " separator and the detail appear only when
// detail is non-empty.
void check(bool ok, const std::string &name, const std::string &detail = {})
{
    ++(ok ? passedCount : failedCount);
    std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", name.c_str(), detail.empty() ? "" : ": ",
                detail.c_str());
}

// The launcher's own key constants, so the test writes exactly where the launcher reads. sizesKey
// is a separate key used only for GetKeyValue's size and type cases.
const std::string pathKey(kPathKey);
const std::string folderKey(kFolderKey);
const std::string sizesKey = "SOFTWARE\\Velkor Test";

// The folder name holds spaces. The path C:\Program Files\Velkor Test cut at its first space
// leaves C:\Program, which CreateProcessW tries as C:\Program.exe, the decoy's path.
const std::string testFolder = "C:\\Program Files\\Velkor Test";
const std::string tool = testFolder + "\\tool.exe";
const std::string folderTool = testFolder + "\\MSINFO32.EXE";
const std::string decoy = "C:\\Program.exe";

// One wide character is reserved per input byte, which is enough because UTF-8 never yields more
// UTF-16 units than bytes. If the conversion fails, the result is empty.
std::wstring wide(const std::string &text)
{
    std::wstring result(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           result.data(), static_cast<int>(result.size()));
    result.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return result;
}

// WinMarkerTool writes to its own path plus ".ran", so a copy's marker path is derived from the
// path that copy was placed at.
std::wstring marker(const std::string &program)
{
    return wide(program + ".ran");
}

bool fileThere(const std::wstring &path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Reads at most 4096 bytes in a single call, enough for a quoted command line. A failed open
// returns empty text.
std::string readFile(const std::wstring &path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text(4096, '\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    return text;
}

// The marker's content once the started program has written and closed it, or empty text after
// the time limit.
std::string waitForMarker(const std::wstring &path, DWORD limitMs)
{
    // Polls every 50 ms from 0 up to the limit inclusive, so a 5000 ms limit gives 101 checks. An
    // empty file counts as not yet written, because the tool creates the file before it writes to
    // it.
    for (DWORD waited = 0; waited <= limitMs; waited += 50) {
        if (fileThere(path)) {
            const std::string text = readFile(path);
            if (!text.empty())
                return text;
        }
        Sleep(50);
    }
    return {};
}

void clearMarkers()
{
    // Clearing before each press stops a marker left by an earlier press from passing as a new
    // start. Deleting a missing file is ignored.
    for (const std::string &program : {tool, folderTool, decoy})
        DeleteFileW(marker(program).c_str());
}

// Returns only the open status and closes any handle it got, so probing leaves no key open.
LONG openResult(const std::string &key, REGSAM access)
{
    HKEY handle = nullptr;
    const LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, access, &handle);
    if (result == ERROR_SUCCESS)
        RegCloseKey(handle);
    return result;
}

// Opens the key with WRITE_DAC alone and replaces its DACL with the one parsed from the SDDL text.
// Any failed step gives false.
bool setAccess(const std::string &key, const char *descriptorText)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, WRITE_DAC, &handle) != ERROR_SUCCESS)
        return false;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    bool ok = ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptorText, SDDL_REVISION_1,
                                                                   &descriptor, nullptr);
    ok = ok && RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    LocalFree(descriptor);
    RegCloseKey(handle);
    return ok;
}

// Everyone may read the key and nothing more, as a standard user under HKEY_LOCAL_MACHINE, so an
// open that asks for write rights is refused. The test's own writes lift this for a moment.
bool makeReadOnly(const std::string &key)
{
    // After setting the DACL, the write-mask open is probed and must be refused. A descriptor that
    // does not take effect is reported as a setup failure, not passed over in silence.
    return setAccess(key, "D:P(A;;KR;;;WD)") && openResult(key, 0x2003F) == ERROR_ACCESS_DENIED;
}

// RegCreateKeyExA creates the key when it is absent, so sizesKey needs no earlier setup. It asks
// only for KEY_READ, then replaces the DACL so that a later KEY_SET_VALUE open succeeds.
bool makeWritable(const std::string &key)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &handle,
                        nullptr)
        != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return setAccess(key, "D:P(A;;KA;;;WD)");
}

// Each write lifts the read-only DACL, writes the value and restores it, in that order. The
// launcher therefore always meets the key in its read-only state.
bool setValue(const std::string &key, const std::string &name, DWORD type, const std::string &data)
{
    HKEY handle = nullptr;
    if (!makeWritable(key)
        || RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_SET_VALUE, &handle)
            != ERROR_SUCCESS)
        return false;
    const LONG result
        = RegSetValueExA(handle, name.c_str(), 0, type, reinterpret_cast<const BYTE *>(data.data()),
                         static_cast<DWORD>(data.size()));
    RegCloseKey(handle);
    return result == ERROR_SUCCESS && makeReadOnly(key);
}

// Adds the terminating zero to the data. For "Exact", 3 + 1020 characters plus the zero come to
// 1024 bytes; for "OneMore", the same count gives 1025.
bool setText(const std::string &key, const std::string &name, const std::string &text)
{
    return setValue(key, name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

// A value that is already missing counts as deleted, so deleting it twice still succeeds.
bool deleteValue(const std::string &key, const std::string &name)
{
    HKEY handle = nullptr;
    if (!makeWritable(key)
        || RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_SET_VALUE, &handle)
            != ERROR_SUCCESS)
        return false;
    const LONG result = RegDeleteValueA(handle, name.c_str());
    RegCloseKey(handle);
    return (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) && makeReadOnly(key);
}

// Cuts this program's path after its last backslash and keeps that backslash, so a file name can
// be appended directly. The UTF-8 buffer allows 4 bytes per UTF-16 unit.
std::string programFolder()
{
    std::wstring self(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    self.resize(length);
    self.resize(self.find_last_of(L'\\') + 1);
    std::string text(self.size() * 4, '\0');
    const int textLength
        = WideCharToMultiByte(CP_UTF8, 0, self.data(), static_cast<int>(self.size()), text.data(),
                              static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(static_cast<std::size_t>(textLength > 0 ? textLength : 0));
    return text;
}

// An existing test folder is accepted and CopyFileW is told to overwrite, so a second run can set
// up over the first. All three copies are the same marker tool, and each reports to its own
// marker.
bool setUp()
{
    const std::wstring markerTool = wide(programFolder() + "WinMarkerTool.exe");
    bool ok = CreateDirectoryW(wide(testFolder).c_str(), nullptr)
        || GetLastError() == ERROR_ALREADY_EXISTS;
    for (const std::string &copy : {tool, folderTool, decoy})
        ok = ok && CopyFileW(markerTool.c_str(), wide(copy).c_str(), FALSE);

    ok = ok && setText(pathKey, "PATH", tool) && setText(folderKey, "MSINFO", testFolder);
    // The boundary pair: 1024 bytes including the zero must be read in full, while 1025 must count
    // as missing.
    ok = ok && setText(sizesKey, "Exact", "C:\\" + std::string(1023 - 3, 'x'));
    ok = ok && setText(sizesKey, "OneMore", "C:\\" + std::string(1024 - 3, 'x'));
    // Four bytes of REG_DWORD data, which the matching case expects back as decimal text.
    ok = ok && setValue(sizesKey, "Dword", REG_DWORD, std::string("\x41\x42\x43\x00", 4));
    ok = ok && setValue(sizesKey, "Binary", REG_BINARY, std::string("\x01\x02", 2));
    // REG_SZ with no data at all, not even a zero, used for the case that must raise.
    ok = ok && setValue(sizesKey, "Empty", REG_SZ, std::string());
    return ok;
}

// Confirms, before the launcher reads anything, that setUp left every key readable but refusing
// the write mask.
void checkKeysAreReadOnly()
{
    for (const std::string &key : {pathKey, folderKey, sizesKey}) {
        const LONG write = openResult(key, 0x2003F);
        const LONG read = openResult(key, KEY_READ);
        check(write == ERROR_ACCESS_DENIED && read == ERROR_SUCCESS,
              "key refuses write rights and grants read: " + key,
              "0x2003F gives " + std::to_string(write) + ", KEY_READ gives "
                  + std::to_string(read));
    }
}

// Each case starts keyVal at keyValOnEntry, so "old" shows whether a case clears KeyVal, keeps it
// or overwrites it. The detail gives the size and the first 60 characters.
void checkGetKeyValue()
{
    const auto registry = makeSystemRegistry();
    struct Case
    {
        std::string name;
        std::string key;
        std::string value;
        std::string keyValOnEntry;
        bool result;
        std::string keyVal;
    };
    const std::vector<Case> cases = {
        {"PATH is read", pathKey, "PATH", "", true, tool},
        {"MSINFO is read", folderKey, "MSINFO", "", true, testFolder},
        {"1024 bytes with the zero are read in full", sizesKey, "Exact", "", true,
         "C:\\" + std::string(1023 - 3, 'x')},
        {"1025 bytes count as missing", sizesKey, "OneMore", "old", false, ""},
        {"REG_DWORD becomes a decimal number", sizesKey, "Dword", "", true, "4407873"},
        {"REG_BINARY keeps KeyVal", sizesKey, "Binary", "old", true, "old"},
        {"a missing value clears KeyVal", sizesKey, "Missing", "old", false, ""},
        {"a missing key clears KeyVal", "SOFTWARE\\Velkor Test\\Missing", "Any", "old", false, ""},
    };
    for (const Case &c : cases) {
        std::string keyVal = c.keyValOnEntry;
        const bool result = GetKeyValue(*registry, RegRoot::LocalMachine, c.key, c.value, keyVal);
        check(result == c.result && keyVal == c.keyVal, "GetKeyValue: " + c.name,
              "result " + std::to_string(result) + ", " + std::to_string(keyVal.size())
                  + " bytes: " + keyVal.substr(0, 60));
    }

    // The value without data is tested apart from the table because it must throw, not return. Any
    // std::exception counts.
    std::string keyVal;
    bool raised = false;
    try {
        GetKeyValue(*registry, RegRoot::LocalMachine, sizesKey, "Empty", keyVal);
    } catch (const std::exception &) {
        raised = true;
    }
    check(raised, "GetKeyValue: a value without data raises");
}

void checkFileLookup()
{
    const auto files = makeSystemFileLookup();
    // A folder must not count as an existing file, or the MSINFO folder itself could be taken for
    // the program.
    check(files->fileExists(folderTool) && !files->fileExists(testFolder)
              && !files->fileExists(testFolder + "\\none.exe"),
          "file lookup finds the program and not the folder or a missing file");
}

// One press of the button; expected names the program that must start (empty: none), startedAs
// the path it must be started by, and every other copy must stay idle.
void checkPress(const std::string &name, const std::string &expected,
                const std::string &startedAs = {})
{
    clearMarkers();
    std::vector<std::string> shown;
    // Messages are collected by the callback instead of being shown, so the test can count them.
    startOnThisSystem([&shown](std::string_view message) { shown.emplace_back(message); });

    // When nothing may start, exactly one message equal to kUnavailableMessage is required. The
    // one-second sleep gives a wrongly started copy time to write its marker before the idle
    // checks.
    if (expected.empty()) {
        check(shown == std::vector<std::string> {std::string(kUnavailableMessage)},
              name + ": the message is shown once", std::to_string(shown.size()) + " messages");
        Sleep(1000);
    } else {
        check(shown.empty(), name + ": no message", std::to_string(shown.size()) + " messages");
        // The marker must hold exactly the quoted path with no arguments. Without the quotes,
        // CreateProcessW would cut the command line at the first space and start the decoy.
        const std::string commandLine = waitForMarker(marker(expected), 5000);
        const std::string path = startedAs.empty() ? expected : startedAs;
        check(commandLine == "\"" + path + "\"", name + ": " + path + " ran, without arguments",
              commandLine.empty() ? "it did not run" : "its command line: " + commandLine);
        // The half-second wait lets a second, late start write its marker before the other copies
        // are checked.
        Sleep(500);
    }
    for (const std::string &program : {tool, folderTool, decoy}) {
        if (program != expected)
            check(!fileThere(marker(program)), name + ": " + program + " did not run");
    }
}

// Each step relies on the registry state the one before left behind. The first press has both PATH
// and MSINFO set, so the tool starting shows that PATH is tried first.
void checkPresses()
{
    checkPress("PATH names the tool", tool);

    bool ok = deleteValue(pathKey, "PATH");
    check(ok, "PATH removed");
    checkPress("only MSINFO", folderTool);

    ok = setText(folderKey, "MSINFO", testFolder + "\\");
    check(ok, "MSINFO set with a trailing backslash");
    // The launcher joins a folder ending in a backslash with \MSINFO32.EXE, giving a doubled
    // backslash. Windows still opens folderTool, so its marker appears under folderTool's name
    // while the command line shows the doubled path.
    checkPress("MSINFO ending in a backslash", folderTool, testFolder + "\\\\MSINFO32.EXE");

    // MSINFO is valid again here, yet a message is expected, so a PATH that names a missing file
    // must not fall back to MSINFO.
    ok = setText(pathKey, "PATH", testFolder + "\\missing.exe")
        && setText(folderKey, "MSINFO", testFolder);
    check(ok, "PATH set to a missing file");
    checkPress("PATH names a missing file", "");

    // Removing folderTool leaves the folder without the tool. setUp copies it back on the next
    // run.
    ok = deleteValue(pathKey, "PATH") && DeleteFileW(wide(folderTool).c_str());
    check(ok, "PATH and the folder's tool removed");
    checkPress("MSINFO names a folder without the tool", "");
}

} // namespace

int main()
{
    // Binary mode keeps stdout from translating newlines, and turning buffering off makes each
    // PASS or FAIL line appear as soon as it is printed.
    _setmode(_fileno(stdout), _O_BINARY);
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    const bool ready = setUp();
    check(ready, "registry values, read-only keys and program copies set up");
    // A failed setup skips every other check, leaving one failure and exit code 1.
    if (ready) {
        checkKeysAreReadOnly();
        checkGetKeyValue();
        checkFileLookup();
        checkPresses();
    }
    std::printf("%d passed, %d failed\n", passedCount, failedCount);
    return failedCount == 0 && passedCount > 0 ? 0 : 1;
}
