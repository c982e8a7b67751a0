# Each library exports only its own folder: a target can include
# "outline/glyph_walk.h" only when it links the library of outline/, so a layer
# cannot reach into one it must not use. The include root of a folder is a
# directory in the build tree holding one link, <folder> -> the source folder.
#
#   hollowtype_export_folder(<target>)              the current source folder
#   hollowtype_export_folder(<target> FOLDER <dir>)  another folder (e.g. tests)
function(hollowtype_export_folder target)
  cmake_parse_arguments(E "" "FOLDER" "" ${ARGN})
  if(NOT E_FOLDER)
    set(E_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  get_filename_component(name ${E_FOLDER} NAME)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${E_FOLDER})
  string(REPLACE "/" "_" root_name "${relative}")
  set(root ${PROJECT_BINARY_DIR}/include/${root_name})
  if(NOT EXISTS ${root}/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${E_FOLDER} ${root}/${name} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
