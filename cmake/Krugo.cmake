# Helpers shared by every folder's CMakeLists.txt.

# The language a test runs in unless it sets its own: the program's source
# texts, whatever the developer's session speaks (tests set the locale they
# compare in).
set(KRUGO_TEST_LOCALE "LANG=set:C.UTF-8;LANGUAGE=unset:;LC_ALL=unset:;LC_MESSAGES=unset:")

# krugo_add_dirs(dir ...)
# Adds each folder to the build. A listed folder must exist and have its
# CMakeLists.txt: one without would leave its code or tests out unnoticed.
function(krugo_add_dirs)
  foreach(dir IN LISTS ARGN)
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    if(NOT IS_DIRECTORY ${path})
      message(FATAL_ERROR "krugo_add_dirs: the folder ${path} does not exist")
    elseif(NOT EXISTS ${path}/CMakeLists.txt)
      message(FATAL_ERROR "krugo_add_dirs: the folder ${path} has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# krugo_add_gtest(NAME n SOURCES ... [LIBS ...] [QT] [LABELS ...])
# A GoogleTest executable whose cases CTest lists one by one. Its main()
# makes the program's sandbox first (tests/support/TestSandbox.h); QT gives it
# one that then makes a QApplication on the offscreen platform.
function(krugo_add_gtest)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE krugo_test_main_qt ${T_LIBS})
  else()
    target_link_libraries(${T_NAME} PRIVATE krugo_test_main ${T_LIBS})
  endif()
  target_compile_definitions(${T_NAME} PRIVATE KRUGO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "${KRUGO_TEST_LOCALE}"
               LABELS "${T_LABELS}")
endfunction()

# krugo_folder_library(NAME n [SUBDIRS ...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# The library of one folder: every .cpp in it and in the listed subfolders
# (not in others), headers included from the project root
# ("platform/graphics/TBitmap.h").
function(krugo_folder_library)
  cmake_parse_arguments(L "" "NAME" "SUBDIRS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(subdir IN LISTS L_SUBDIRS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${subdir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(sources)
    add_library(${L_NAME} STATIC ${sources})
    target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${L_NAME} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  else()
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${L_NAME} INTERFACE ${L_PUBLIC_LIBS})
  endif()
endfunction()
