# Which folders each folder may use, by its headers and its library: the
# dependency direction of the code, never the other way round. Each folder
# names only the folders it includes from. The build reads this one table
# twice: the library links at configure time (krugo_check_layers) and every
# include before anything compiles (krugo_check_includes, which runs
# cmake/CheckIncludes.cmake as a build step).
#   "<folder>:<folder it may use>,<…>"
# The folders of platform/forms are one library, and no two of them use
# each other: the X11 window knows no form (the application tells it its
# main window), the core no menu (a control holds a popup menu's base).
set(KRUGO_LAYERS
  "platform/system:"
  "platform/graphics:platform/system"
  "platform/controls:platform/graphics,platform/system"
  "platform/forms/core:platform/forms/x11,platform/controls,platform/graphics,platform/system"
  "platform/forms/x11:platform/graphics"
  "platform/forms/stdctrls:platform/forms/core,platform/controls,platform/graphics,platform/system"
  "platform/forms/menus:platform/forms/core,platform/controls,platform/graphics,platform/system"
  "platform/forms/pickers:platform/forms/core,platform/graphics"
  "platform/forms/calendar:platform/forms/core,platform/forms/x11,platform/graphics,platform/system"
  "settings_store:platform/system"
  "OrImage:platform/controls,platform/graphics"
  "resources:"
  "clock_window:OrImage,settings_store,resources,platform/forms/core,platform/forms/x11,platform/forms/stdctrls,platform/forms/menus,platform/forms/calendar,platform/controls,platform/graphics,platform/system"
  "settings_dialog:clock_window,settings_store,resources,platform/forms/core,platform/forms/stdctrls,platform/forms/pickers,platform/controls,platform/graphics,platform/system"
  "about_box:platform/forms/core,platform/forms/stdctrls"
  "app:clock_window,settings_dialog,about_box,settings_store,resources,platform/forms/core,platform/forms/x11,platform/system"
)
# Folders whose code builds and tests without a display: no Qt Widgets.
set(KRUGO_NO_WIDGETS OrImage settings_store)

# krugo_layer_uses(<folder> <out-var>): the folders that <folder> may use,
# itself included; empty if the folder is not in the table.
function(krugo_layer_uses folder out)
  set(result "")
  foreach(entry IN LISTS KRUGO_LAYERS)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 name)
    if(name STREQUAL folder)
      set(result ${folder})
      list(LENGTH parts count)
      if(count GREATER 1)
        list(GET parts 1 uses)
        string(REPLACE "," ";" uses "${uses}")
        list(APPEND result ${uses})
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# krugo_layer_of(<path> <out-var>): the folder of the table that holds a
# path relative to the project root ("platform/forms/core/TForm.h"), or empty.
function(krugo_layer_of path out)
  set(best "")
  foreach(entry IN LISTS KRUGO_LAYERS)
    string(REGEX REPLACE ":.*" "" name "${entry}")
    string(LENGTH "${name}" length)
    string(LENGTH "${best}" best_length)
    if(path MATCHES "^${name}/" AND length GREATER best_length)
      set(best ${name})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# krugo_library_folder(<folder> <out-var>): the folder whose CMakeLists.txt
# makes the library of a folder of the table: the folder itself, or the
# nearest folder above it that has one (platform/forms for its subfolders).
function(krugo_library_folder folder out)
  set(dir ${folder})
  while(NOT EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt AND dir MATCHES "/")
    string(REGEX REPLACE "/[^/]*$" "" dir "${dir}")
  endwhile()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# krugo_check_layers(): fails the configuration if a target of a folder in
# the table links the library of a folder that it may not use. A library
# made of several folders of the table may use what any of them may use,
# and may be linked by a folder that may use any of them. Call it once every
# folder is added, as targets may be linked before they are defined.
function(krugo_check_layers)
  set(dirs "")
  foreach(entry IN LISTS KRUGO_LAYERS)
    string(REGEX REPLACE ":.*" "" folder "${entry}")
    krugo_library_folder(${folder} dir)
    list(APPEND dirs ${dir})
    list(APPEND folders_${dir} ${folder})
    krugo_layer_uses(${folder} uses)
    list(APPEND uses_${dir} ${uses})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(all_targets "")
  foreach(dir IN LISTS dirs)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      set(dir_${target} ${dir})
    endforeach()
    list(APPEND all_targets ${targets})
  endforeach()
  set(faults "")
  foreach(target IN LISTS all_targets)
    set(dir ${dir_${target}})
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(linked IN LISTS links interface)
      if(NOT DEFINED dir_${linked})
        continue()
      endif()
      set(allowed FALSE)
      foreach(folder IN LISTS folders_${dir_${linked}})
        if(folder IN_LIST uses_${dir})
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed)
        list(APPEND faults "${target} (${dir}) links ${linked} (${dir_${linked}})")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES faults)
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Libraries linked against the dependency direction:\n  ${text}")
  endif()
endfunction()

# krugo_check_includes(): a build step that runs cmake/CheckIncludes.cmake
# whenever a source file of the table's folders changes; every library of
# those folders waits for it, so an include against the direction fails the
# build before anything compiles.
function(krugo_check_includes)
  set(patterns "")
  set(dirs "")
  foreach(entry IN LISTS KRUGO_LAYERS)
    string(REGEX REPLACE ":.*" "" folder "${entry}")
    list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    krugo_library_folder(${folder} dir)
    list(APPEND dirs ${dir})
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(widgets_dir "")
  foreach(dir IN LISTS Qt6Widgets_INCLUDE_DIRS)
    if(dir MATCHES "/QtWidgets$")
      set(widgets_dir ${dir})
    endif()
  endforeach()
  set(stamp ${PROJECT_BINARY_DIR}/layers-checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWIDGETS_DIR=${widgets_dir}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake ${PROJECT_SOURCE_DIR}/cmake/Layers.cmake
    COMMENT "Checking the includes' dependency direction"
    VERBATIM)
  add_custom_target(krugo_layers ALL DEPENDS ${stamp})
  list(REMOVE_DUPLICATES dirs)
  foreach(dir IN LISTS dirs)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      add_dependencies(${target} krugo_layers)
    endforeach()
  endforeach()
endfunction()
