#pragma once

#include "info/sysinfo/FileLookup.h"
#include "info/sysinfo/ProgramStarter.h"
#include "info/sysinfo/Registry.h"

#include <functional>
#include <string>
#include <string_view>

namespace sysinfo {

// The launcher behind the "시스템 정보(&S)..." buttons of the help and developer dialogs. It looks
// the system-information tool up through two registry values, checks the fallback folder on disk
// and starts the tool, or shows one message. It keeps nothing between presses: every press reads
// the registry and checks the disk again.
//
// Two choices are deliberate:
// - keys are opened read-only (kKeyRead, 0x20019), not with 0x0002003F, which also asks
//   for set value, create sub-key and create link: rights the launcher never uses and that a
//   standard user does not have under HKEY_LOCAL_MACHINE, so the lookup would fail for most users;
// - the path is started as one program by its exact name, never as a command line that the system
//   cuts at spaces or hands to a shell, so "C:\Program Files\..." can never run "C:\Program.exe".

using MessageSink = std::function<void(std::string_view)>;

inline constexpr std::string_view kUnavailableMessage = "지금은 시스템 정보를 사용할 수 없습니다.";

inline constexpr std::string_view kPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr std::string_view kPathValue = "PATH";
inline constexpr std::string_view kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr std::string_view kFolderValue = "MSINFO";
inline constexpr std::string_view kProgramName = "\\MSINFO32.EXE";

// Bytes read for one value; a value that needs more counts as missing.
inline constexpr std::size_t kValueBufferSize = 1024;

// What GetKeyValue makes of a value: of the bytes read, a final zero byte is dropped, whatever
// the type. Text (REG_SZ) then replaces keyVal. REG_DWORD appends the remaining bytes as hex
// digits, two per byte from the last byte to the first, to what keyVal held and puts "&h" in
// front; that text is then formatted generally: "&h" with 1 to 16 hex digits becomes that number
// in unsigned decimal (0x00434241 gives "4407873"), any other text stays as it is. Other types
// leave keyVal as it was. A value without data is a failure, thrown as std::runtime_error.

/// Reads value subKeyRef of keyName under keyRoot into keyVal (true), or empties keyVal (false).
bool GetKeyValue(Registry &registry, RegRoot keyRoot, const std::string &keyName,
                 const std::string &subKeyRef, std::string &keyVal);

/// Starts the tool found through the registry, or shows kUnavailableMessage once instead.
void StartSysInfo(Registry &registry, FileLookup &files, ProgramStarter &starter,
                  const MessageSink &showMessage);

/// StartSysInfo with this platform's registry, file lookup and program starter.
void startOnThisSystem(const MessageSink &showMessage);

} // namespace sysinfo
