# Which folders each folder may use, by its headers and its library: the
# dependency direction of the code, never the other way round. Both the
# build (library links, at configure time) and the include check
# (cmake/CheckIncludes.cmake, run as a test) read this one table.
#   "<folder>:<folder it may use>,<…>"
set(KRUGO_LAYERS
  "platform/system:"
  "platform/graphics:platform/system"
  "platform/controls:platform/graphics,platform/system"
  "platform/forms:platform/controls,platform/graphics,platform/system"
  "settings_store:platform/system"
  "OrImage:platform/controls,platform/graphics,platform/system"
  "resources:platform/graphics,platform/system"
  "clock_window:OrImage,settings_store,resources,platform/forms,platform/controls,platform/graphics,platform/system"
  "settings_dialog:clock_window,OrImage,settings_store,resources,platform/forms,platform/controls,platform/graphics,platform/system"
  "about_box:OrImage,settings_store,resources,platform/forms,platform/controls,platform/graphics,platform/system"
  "app:clock_window,settings_dialog,about_box,OrImage,settings_store,resources,platform/forms,platform/controls,platform/graphics,platform/system"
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

# krugo_check_layers(): fails the configuration if a target of a folder in
# the table links the library of a folder that it may not use. Call it once
# every folder is added, as targets may be linked before they are defined.
function(krugo_check_layers)
  set(folder_of "")
  foreach(entry IN LISTS KRUGO_LAYERS)
    string(REGEX REPLACE ":.*" "" folder "${entry}")
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      set(folder_${target} ${folder})
    endforeach()
    list(APPEND folder_of ${targets})
  endforeach()
  set(faults "")
  foreach(target IN LISTS folder_of)
    set(folder ${folder_${target}})
    krugo_layer_uses(${folder} uses)
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(linked IN LISTS links interface)
      if(DEFINED folder_${linked} AND NOT folder_${linked} IN_LIST uses)
        list(APPEND faults "${target} (${folder}) links ${linked} (${folder_${linked}})")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES faults)
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Libraries linked against the dependency direction:\n  ${text}")
  endif()
endfunction()
