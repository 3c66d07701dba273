# What `cmake --install` lays out, as a desktop expects it: the program, its
# launcher, its icon in the hicolor theme, the AppStream metainfo, the manual
# page, and the README, NEWS and licence. The Debian package (debian/) is
# this install under /usr, with Debian's copyright file for the licence.

install(TARGETS krugo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/krugo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/io.github.krugo.krugo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The hicolor theme's usual application sizes. The program carries 16, 32, 48
# and 256 pixels (resources/art/); the generator draws the others here.
set(krugo_icon_dir ${CMAKE_BINARY_DIR}/icons)
set(krugo_icons)
foreach(size 16 22 24 32 48 64 128 256)
  set(committed ${PROJECT_SOURCE_DIR}/resources/art/icon-${size}.png)
  if(EXISTS ${committed})
    set(icon ${committed})
  else()
    set(icon ${krugo_icon_dir}/icon-${size}.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${krugo_icon_dir}
      COMMAND krugo-artgen --icon ${size} ${icon}
      DEPENDS krugo-artgen
      VERBATIM)
    list(APPEND krugo_icons ${icon})
  endif()
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME krugo.png)
endforeach()
install(FILES resources/art/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME krugo.svg)

# The manual page is kept compressed, without a time stamp or file name in
# the gzip header (gzip -n), so that its bytes do not change from build to
# build.
find_program(KRUGO_GZIP gzip REQUIRED)
configure_file(packaging/krugo.1.in ${CMAKE_BINARY_DIR}/packaging/krugo.1 @ONLY)
set(krugo_manpage ${CMAKE_BINARY_DIR}/packaging/krugo.1.gz)
add_custom_command(
  OUTPUT ${krugo_manpage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "'${KRUGO_GZIP}' -9n -c '${CMAKE_BINARY_DIR}/packaging/krugo.1' > '${krugo_manpage}'"
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/krugo.1
  VERBATIM)
add_custom_target(krugo-install-files ALL DEPENDS ${krugo_icons} ${krugo_manpage})

install(FILES ${krugo_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md NEWS LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
