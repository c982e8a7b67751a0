# Each library exports only its own folder: a target can include
# "outline/glyph_walk.h" only when it links the library of outline/, so a layer
# cannot reach into one it must not use. The include root of a folder is a
# directory in the build tree holding one link, <folder> -> the source folder.
#
#   hollowtype_export_folder(<target>)   exports the current source folder
function(hollowtype_export_folder target)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(name ${folder} NAME)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
  string(REPLACE "/" "_" root_name "${relative}")
  set(root ${PROJECT_BINARY_DIR}/include/${root_name})
  if(NOT EXISTS ${root}/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
