/*
 * Tests the system-program starter, the file lookup and the registry on a system without a
 * registry. ScratchPrograms builds a temporary folder with a shell script under a folder whose
 * name holds a space, plus a decoy at the path cut at that space. Each script writes a marker
 * file, and waitForMarker polls for it. The start test checks that exactly the given path ran with
 * no arguments, and the failure test feeds paths that cannot be started. The last test checks that
 * each call to startOnThisSystem reports the unavailable message and that the registry finds no
 * key.
 */
#include "info/sysinfo/SysInfoLauncher.h"
#include "info/sysinfo/SysInfoPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace sysinfo;

namespace {

namespace fs = std::filesystem;

// A scratch folder with a program inside a folder whose name holds a space, and a decoy at the
// path cut at that space: "<root>/sys info/tool" and "<root>/sys". Each writes its own marker,
// the tool with its argv[0] and argument count.
class ScratchPrograms
{
public:
    ScratchPrograms()
    {
        std::string pattern = (fs::temp_directory_path() / "sysinfo-starter-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in the string's own buffer, so afterwards pattern
        // names the created folder; throwing keeps any test from running without a root.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
        fs::create_directory(m_root / "sys info");
        // The tool writes $0 and $# on two lines, so a marker with two newlines is complete;
        // started with no arguments it reads "<path>\n0\n".
        writeScript(tool(), "printf '%s\\n%s\\n' \"$0\" \"$#\" > '" + toolMarker().string() + "'");
        writeScript(decoy(), ": > '" + decoyMarker().string() + "'");
    }
    ~ScratchPrograms()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    // Copies are deleted because each copy's destructor would remove the same folder.
    ScratchPrograms(const ScratchPrograms &) = delete;
    ScratchPrograms &operator=(const ScratchPrograms &) = delete;

    fs::path root() const { return m_root; }
    fs::path tool() const { return m_root / "sys info" / "tool"; }
    fs::path decoy() const { return m_root / "sys"; }
    fs::path toolMarker() const { return m_root / "tool-ran"; }
    fs::path decoyMarker() const { return m_root / "decoy-ran"; }

private:
    static void writeScript(const fs::path &path, const std::string &body)
    {
        // The temporary stream is flushed and closed at the end of this statement, before the
        // permissions are changed.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        // owner_all includes the execute bit that lets the script be started; group and others get
        // read only.
        fs::permissions(path,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }

    fs::path m_root;
};

// The marker's content once the program has finished writing it (its last line present).
std::string waitForMarker(const fs::path &marker, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Rereads the whole file on each pass; a missing or half-written file has fewer than two
    // newlines, so polling goes on every 20 ms until the limit, after which the empty result fails
    // the caller's comparison.
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(marker);
        std::stringstream content;
        content << in.rdbuf();
        const std::string text = content.str();
        if (std::count(text.begin(), text.end(), '\n') >= 2)
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

TEST(SysInfoStarter, StartsExactlyThePathGivenWithoutArguments)
{
    ScratchPrograms programs;
    const auto starter = makeSystemProgramStarter();

    ASSERT_TRUE(starter->start(programs.tool().string()));

    EXPECT_EQ(waitForMarker(programs.toolMarker(), std::chrono::seconds(5)),
              programs.tool().string() + "\n0\n");
    // The tool has run; a decoy started in its place would have run by now as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(programs.decoyMarker()));
}

TEST(SysInfoStarter, ReportsWhatCannotBeStarted)
{
    ScratchPrograms programs;
    const fs::path plainFile = programs.root() / "not executable";
    std::ofstream(plainFile) << "#!/bin/sh\n";
    const auto starter = makeSystemProgramStarter();

    // Each entry fails for its own reason: no such file, a folder, a file without execute
    // permission, an empty path, and a bare name.
    const std::vector<std::string> cannotStart = {
        (programs.root() / "missing").string(),
        (programs.root() / "sys info").string(), // a folder
        plainFile.string(),
        "",
        "tool", // not searched for on PATH or in the current folder
    };
    for (const std::string &path : cannotStart) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(starter->start(path));
    }
}

TEST(SysInfoStarter, FileLookupFindsOrdinaryFilesOnly)
{
    ScratchPrograms programs;
    const auto files = makeSystemFileLookup();

    EXPECT_TRUE(files->fileExists(programs.tool().string()));
    EXPECT_FALSE(files->fileExists((programs.root() / "sys info").string()));
    EXPECT_FALSE(files->fileExists((programs.root() / "missing").string()));
    EXPECT_FALSE(files->fileExists(""));
    // A path with an embedded NUL must not be cut at the NUL and so match the tool.
    EXPECT_FALSE(files->fileExists(programs.tool().string() + std::string(1, '\0') + "x"));
}

TEST(SysInfoStarter, WithoutARegistryEveryPressShowsTheMessage)
{
    std::vector<std::string> shown;
    const MessageSink sink = [&shown](std::string_view message) { shown.emplace_back(message); };

    // Two calls, so the message is shown on every press and not only the first.
    startOnThisSystem(sink);
    startOnThisSystem(sink);

    EXPECT_EQ(shown, std::vector<std::string>(2, std::string(kUnavailableMessage)));

    const auto registry = makeSystemRegistry();
    // The key starts at a value other than None, so the check below shows that openKey resets it
    // when the key is not found.
    RegKey key = static_cast<RegKey>(1);
    EXPECT_EQ(registry->openKey(RegRoot::LocalMachine, std::string(kPathKey), kKeyRead, key),
              RegResult::FileNotFound);
    EXPECT_EQ(key, RegKey::None);
}

} // namespace
