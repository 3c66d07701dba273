/*
 * Makes a fresh folder under the caller's TMPDIR, or /tmp, and points the home, XDG and
 * temporary-file variables at new subfolders of it. A step that fails prints its reason and ends
 * the program with status 1, before any test runs.
 */
#include "tests/support/TestSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

std::string SandboxFolder;

void RemoveSandbox()
{
    std::error_code ignored;
    std::filesystem::remove_all(SandboxFolder, ignored);
}

void MakeFolder(const std::string& path, mode_t mode)
{
    if (mkdir(path.c_str(), mode) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

}

void EnterTestSandbox()
{
    // Read before the loop below replaces TMPDIR with the sandbox's own folder.
    const char* outer = std::getenv("TMPDIR");
    std::string pattern = std::string(outer && *outer ? outer : "/tmp") + "/krugo-test-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror(pattern.c_str());
        std::exit(1);
    }
    SandboxFolder = pattern;
    // Registered before the subfolders are made, so the std::exit in MakeFolder also removes a
    // half-made sandbox.
    std::atexit(RemoveSandbox);
    const struct {
        const char* Variable;
        const char* Folder;
        mode_t Mode;
    } folders[] = {
        {"HOME", "home", 0755},
        {"XDG_CONFIG_HOME", "config", 0755},
        {"XDG_CACHE_HOME", "cache", 0755},
        {"XDG_DATA_HOME", "data", 0755},
        {"XDG_STATE_HOME", "state", 0755},
        // As a desktop session's: Qt refuses a runtime folder that others may read.
        {"XDG_RUNTIME_DIR", "runtime", 0700},
        {"TMPDIR", "tmp", 0755},
    };
    for (const auto& folder : folders) {
        const std::string path = SandboxFolder + '/' + folder.Folder;
        MakeFolder(path, folder.Mode);
        setenv(folder.Variable, path.c_str(), 1);
    }
}
