# The program's translations: translations/krugo_<language>.ts, in Qt
# Linguist's format, compiled by lrelease (Debian's qt6-l10n-tools) and put
# into the program as resources under :/translations, so that an installed
# clock needs no files beside it. The steps of Qt's qt_add_translations,
# whose CMake package Debian ships only with the Qt tools' development files.
# Qt's tools lie in Qt's bin folder (/usr/lib/qt6/bin on Debian), not on the PATH.
find_program(KRUGO_LRELEASE lrelease HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} REQUIRED)
find_program(KRUGO_LUPDATE lupdate HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})

# lupdate's reading of the code: the folders whose code holds the texts, and
# Translated(), which translates texts written before the application object
# exists, as QCoreApplication::translate.
set(KRUGO_TRANSLATED_FOLDERS app clock_window settings_dialog about_box platform)
list(TRANSFORM KRUGO_TRANSLATED_FOLDERS PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE KRUGO_LUPDATE_OPTIONS)
list(PREPEND KRUGO_LUPDATE_OPTIONS -silent -locations none -I ${PROJECT_SOURCE_DIR} -tr-function-alias translate+=Translated)

# krugo_add_translations(<target> LANGUAGES <language> ...)
# Compiles translations/krugo_<language>.ts into <target>'s resources. The
# target update_translations runs lupdate over the code, which adds new
# texts to every .ts file and marks the ones the code lost as obsolete.
function(krugo_add_translations target)
  cmake_parse_arguments(T "" "" "LANGUAGES" ${ARGN})
  set(ts_files "")
  set(qm_files "")
  foreach(language IN LISTS T_LANGUAGES)
    set(ts ${PROJECT_SOURCE_DIR}/translations/krugo_${language}.ts)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/translations/krugo_${language}.qm)
    add_custom_command(
      OUTPUT ${qm}
      COMMAND ${KRUGO_LRELEASE} -silent -removeidentical ${ts} -qm ${qm}
      DEPENDS ${ts}
      VERBATIM)
    list(APPEND ts_files ${ts})
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} krugo_translations
    PREFIX /translations
    BASE ${CMAKE_CURRENT_BINARY_DIR}/translations
    FILES ${qm_files})
  if(KRUGO_LUPDATE)
    add_custom_target(update_translations
      COMMAND ${KRUGO_LUPDATE} ${KRUGO_LUPDATE_OPTIONS} -ts ${ts_files}
      VERBATIM)
  endif()
endfunction()
