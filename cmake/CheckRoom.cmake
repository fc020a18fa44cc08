# cmake -DROOM_LIST=<file> -DSTAMP=<file> -P CheckRoom.cmake
#
# Refuses an include that climbs: a library (a room) may include its own
# headers and those of the rooms it links, nothing else of ours. The list
# file, written at configure time, sets ROOM, SOURCE_DIR, SOURCES, ALLOWED
# (the folders of the room and of every room it stands on) and FOLDERS
# (every room's folder, each followed by its library's name).
cmake_minimum_required(VERSION 3.25)
include(${ROOM_LIST})

# The room an include lands in: the deepest room folder that holds it.
set(i 0)
list(LENGTH FOLDERS n)
while(i LESS n)
  list(GET FOLDERS ${i} folder)
  math(EXPR i "${i} + 1")
  list(GET FOLDERS ${i} name)
  set("room_of_${folder}" "${name}")
  math(EXPR i "${i} + 1")
endwhile()

set(refused "")
foreach(src ${SOURCES})
  file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" include "${line}")
    get_filename_component(folder "${include}" DIRECTORY)
    while(NOT folder STREQUAL "" AND NOT DEFINED "room_of_${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    if(folder STREQUAL "")
      continue()
    endif()
    if(NOT folder IN_LIST ALLOWED)
      set(name "${room_of_${folder}}")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${src}")
      string(APPEND refused "  ${shown}: #include \"${include}\" climbs to ${name} (${folder}/)\n")
    endif()
  endforeach()
endforeach()

if(refused)
  list(JOIN ALLOWED ", " below)
  message(FATAL_ERROR "${ROOM} includes a library it does not stand on:\n${refused}"
          "${ROOM} may include only ${below}. Move what it needs down to a "
          "library it links, or call up through a hook the program sets.")
endif()
file(TOUCH "${STAMP}")
