#pragma once
// The system names its settings file by a fixed Windows path. On this machine
// the root of drive C: is the user's configuration folder for krugo.
#include <QString>

// The settings file as the system names it.
inline constexpr char SystemSettingsFile[] = "C:\\krugo.ini";

// An XDG base directory of the user without trailing slashes: the value of
// `variable` ("XDG_CONFIG_HOME"), or ~/`fallback` (".config") when it is
// unset, empty or not absolute (the XDG base directory rules ignore a
// relative value).
QString UserBaseDirectory(const char* variable, const char* fallback);

// The folder that stands for the root "C:\": $XDG_CONFIG_HOME/krugo, or
// ~/.config/krugo when XDG_CONFIG_HOME is unset, empty or not absolute (the
// XDG base directory rules ignore a relative value).
QString MappedDriveRoot();

// Maps an absolute path on drive C: ("C:\krugo.ini", either slash, either
// letter case of the drive) below MappedDriveRoot(); backslashes become
// folder separators. Every other path is returned unchanged. Components are
// resolved as Windows resolves them: "." is dropped and ".." steps back one
// component but never above the drive root, so "C:\..\x" is "C:\x" and the
// result never leaves the mapped root.
QString MapSystemPath(const QString& windowsPath);

// The settings file on this machine: MapSystemPath(SystemSettingsFile).
QString SettingsFilePath();
