# The Debian package: `cpack -G DEB` in the build folder (or
# `cmake --build build --target package`) writes krugo_<version>_<arch>.deb.

set(CPACK_PACKAGE_NAME krugo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The krugo developers")
set(CPACK_PACKAGE_CONTACT "The krugo developers <krugo@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "round see-through desktop clock and calendar")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The package of upstream version PROJECT_VERSION, Debian revision 1: its
# changelog is changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The extended description under the summary; CPack indents it and turns the
# empty line into a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "krugo floats on the desktop as a round, borderless window: a ring that
counts the seconds, the time in seven-segment digits and the date over a
glossy picture. A right-click menu opens its settings (translucency, dot
patterns, label colours and styles, background picture with brightness,
contrast and saturation), keeps it on top of other windows, shows an about
box and closes it.

It runs on X11 (and under Wayland through XWayland); a compositing window
manager shows its translucency.")
# The libraries the program links come from dpkg-shlibdeps. Qt loads the JPEG
# decoder for a user's background picture as a plugin, which no linker sees:
# libqjpeg.so is in libqt6gui6. The fonts stand in for the faces the clock
# and its dialogs name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6gui6, fonts-liberation, fonts-dejavu-core")
# Qt's own texts (the file chooser's buttons) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
