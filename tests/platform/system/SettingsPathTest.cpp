/*
 * Checks where settings are kept and how Windows paths on drive C: are mapped below that
 * directory. The root depends on XDG_CONFIG_HOME, so each check holds a guard object that sets the
 * variable and puts it back when it goes out of scope.
 */
#include "platform/system/SettingsPath.h"

#include <gtest/gtest.h>

#include <QDir>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// Sets XDG_CONFIG_HOME (or removes it, for nullptr) for one test.
class ConfigHome {
public:
    explicit ConfigHome(const char* value)
    {
        // The old value is copied into a string before the variable changes, as the pointer from
        // getenv may not survive setenv or unsetenv.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            FOld = old;
            FHadOld = true;
        }
        if (value)
            setenv("XDG_CONFIG_HOME", value, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ~ConfigHome()
    {
        if (FHadOld)
            setenv("XDG_CONFIG_HOME", FOld.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

private:
    std::string FOld;
    // Tells a variable that was unset from one set to an empty string, since FOld is empty in both
    // cases.
    bool FHadOld = false;
};

TEST(SettingsPath, DriveRootFollowsXdgConfigHome)
{
    const QString fallback = QDir::homePath() + "/.config/krugo";
    struct Case {
        const char* configHome;
        QString root;
    };
    // A trailing slash must not be doubled, and an empty or relative value counts as unset.
    const std::array cases{
        Case{"/tmp/cfg", "/tmp/cfg/krugo"},
        Case{"/tmp/cfg/", "/tmp/cfg/krugo"},
        Case{"/", "/krugo"},
        Case{nullptr, fallback},
        Case{"", fallback},
        Case{"relative/cfg", fallback},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the old value is back before the next case starts.
        const ConfigHome home(c.configHome);
        EXPECT_EQ(MappedDriveRoot(), c.root) << (c.configHome ? c.configHome : "(unset)");
    }
}

TEST(SettingsPath, SettingsFileIsKrugoIniInTheRoot)
{
    const ConfigHome home("/tmp/cfg");
    EXPECT_EQ(SettingsFilePath(), "/tmp/cfg/krugo/krugo.ini");
}

TEST(SettingsPath, MapsOnlyDriveCAndNeverLeavesTheRoot)
{
    const ConfigHome home("/tmp/cfg");
    struct Case {
        const char* windows;
        const char* mapped;
    };
    // Separators of both kinds are accepted, and empty and "." parts are dropped. A ".." removes
    // the part before it but stops at the root: in "C:\a\..\..\b.ini" the first removes "a", the
    // second has nothing left to remove, and "b.ini" lands directly in the root.
    const std::array cases{
        Case{"C:\\krugo.ini", "/tmp/cfg/krugo/krugo.ini"},
        Case{"c:/krugo.ini", "/tmp/cfg/krugo/krugo.ini"},
        Case{"C:\\a\\b\\\\.\\c.ini", "/tmp/cfg/krugo/a/b/c.ini"},
        Case{"C:\\", "/tmp/cfg/krugo"},
        Case{"C:\\a\\..\\..\\b.ini", "/tmp/cfg/krugo/b.ini"},
        Case{"C:\\..\\..\\etc\\passwd", "/tmp/cfg/krugo/etc/passwd"},
        Case{"C:/../", "/tmp/cfg/krugo"},
        // "..." and "..x" are ordinary names.
        Case{"C:\\...\\..x", "/tmp/cfg/krugo/.../..x"},
        // Not absolute paths on drive C:, so not ours to map.
        Case{"D:\\krugo.ini", "D:\\krugo.ini"},
        Case{"C:krugo.ini", "C:krugo.ini"},
        Case{"/home/user/picture.jpg", "/home/user/picture.jpg"},
        Case{"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapSystemPath(QString::fromUtf8(c.windows)), QString::fromUtf8(c.mapped)) << c.windows;
}

}
