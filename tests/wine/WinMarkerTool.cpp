// A stand-in for the system-information tool: when started it writes its own command line, in
// UTF-8, to a file named after itself with ".ran" appended, and ends.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

int main()
{
    std::wstring self(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0 || length >= self.size())
        return 1;
    self.resize(length);

    const std::wstring commandLine = GetCommandLineW();
    std::string text(commandLine.size() * 4, '\0');
    const int textLength
        = WideCharToMultiByte(CP_UTF8, 0, commandLine.data(), static_cast<int>(commandLine.size()),
                              text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(static_cast<std::size_t>(textLength > 0 ? textLength : 0));

    const HANDLE marker = CreateFileW((self + L".ran").c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE)
        return 2;
    DWORD written = 0;
    const BOOL ok
        = WriteFile(marker, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(marker);
    return ok ? 0 : 3;
}
