# Checks every source file of the folders in cmake/Layers.cmake: a quoted
# include may name only a folder that its own folder may use, and the
# folders that build without a display include no Qt Widgets header.
#   cmake -DSOURCE_DIR=<tree> [-DWIDGETS_DIR=<QtWidgets headers>] -P cmake/CheckIncludes.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludes: SOURCE_DIR is not set")
endif()

set(widget_headers "")
if(WIDGETS_DIR)
  file(GLOB widget_headers RELATIVE ${WIDGETS_DIR} ${WIDGETS_DIR}/Q*)
endif()

set(faults "")
foreach(entry IN LISTS KRUGO_LAYERS)
  string(REGEX REPLACE ":.*" "" folder "${entry}")
  krugo_layer_uses(${folder} uses)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    # A file of a folder of the table nested in another one is checked
    # under the nested folder.
    krugo_layer_of(${file} owner)
    if(NOT owner STREQUAL folder)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "include[ \t]*\"([^\"]+)\"")
        krugo_layer_of(${CMAKE_MATCH_1} used)
        if(used AND NOT used IN_LIST uses)
          list(APPEND faults "${file}: includes ${CMAKE_MATCH_1}, but ${folder} may not use ${used}")
        endif()
      elseif(line MATCHES "include[ \t]*<(QtWidgets/)?([^>/]+)>" AND folder IN_LIST KRUGO_NO_WIDGETS)
        if(CMAKE_MATCH_1 OR CMAKE_MATCH_2 IN_LIST widget_headers)
          list(APPEND faults "${file}: includes the Qt Widgets header ${CMAKE_MATCH_2}, but ${folder} builds without a display")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the dependency direction:\n  ${text}")
endif()
message(STATUS "Every include follows the dependency direction")
