# One library per folder: the folder's .cpp files make the core library,
# and its ui/ subfolder (widgets, dialogs, windows) makes <name>_ui.
# Sources are globbed so that several people can add files to one folder
# without touching the same CMakeLists.
function(log_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
  file(GLOB core_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER core_src EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${core_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  log_room(${name} ${CMAKE_CURRENT_SOURCE_DIR})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui)
    file(GLOB ui_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.ui)
    if(ui_src)
      add_library(${name}_ui STATIC ${ui_src})
      target_include_directories(${name}_ui PUBLIC ${CMAKE_SOURCE_DIR})
      target_link_libraries(${name}_ui PUBLIC ${name} Qt6::Widgets Qt6::PrintSupport ${ARG_UI_DEPS})
      log_room(${name}_ui ${CMAKE_CURRENT_SOURCE_DIR}/ui)
    endif()
  endif()
endfunction()

# Every test folder tests/<lib>/ becomes one GoogleTest executable test_<lib>.
function(log_test_folder folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT src)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${src} ${CMAKE_CURRENT_SOURCE_DIR}/testmain.cpp)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest)
  # Tests may read the shipped data files in the program folder.
  if(TARGET starter_data)
    add_dependencies(${target} starter_data)
  endif()
  target_compile_definitions(${target} PRIVATE
    TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    PROGRAM_DIR="${PROGRAM_DIR}")
  gtest_discover_tests(${target}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# A folder that holds only windows and dialogs: one widget library of its own.
function(log_ui_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB ui_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  add_library(${name} STATIC ${ui_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Widgets Qt6::PrintSupport)
  log_room(${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# Every library is a room: the folder that holds it, standing on the rooms it
# links. Every library has the source root on its include path, so the
# compiler alone would let a room include any header; log_check_rooms makes
# the build refuse an include that climbs to a room it does not link.
function(log_room target folder)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
  set_property(GLOBAL APPEND PROPERTY LOG_ROOMS ${target})
  set_property(GLOBAL PROPERTY LOG_ROOM_FOLDER_${target} ${folder})
endfunction()

# The rooms target links, directly or through the rooms it links.
function(log_rooms_below target out)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    foreach(link ${links})
      if(TARGET ${link} AND NOT link IN_LIST seen)
        get_target_property(imported ${link} IMPORTED)
        if(NOT imported)
          list(APPEND seen ${link})
          list(APPEND todo ${link})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Called once every library exists: each room's sources are checked before
# the room builds, again whenever one of them changes.
function(log_check_rooms)
  get_property(rooms GLOBAL PROPERTY LOG_ROOMS)
  set(folders)
  foreach(room ${rooms})
    get_property(folder GLOBAL PROPERTY LOG_ROOM_FOLDER_${room})
    list(APPEND folders ${folder} ${room})
  endforeach()
  foreach(room ${rooms})
    get_property(folder GLOBAL PROPERTY LOG_ROOM_FOLDER_${room})
    log_rooms_below(${room} below)
    set(allowed ${folder})
    foreach(lib ${below})
      get_property(f GLOBAL PROPERTY LOG_ROOM_FOLDER_${lib})
      if(f)
        list(APPEND allowed ${f})
      endif()
    endforeach()
    get_target_property(sources ${room} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
    set(list_file ${CMAKE_BINARY_DIR}/rooms/${room}.cmake)
    set(stamp ${CMAKE_BINARY_DIR}/rooms/${room}.checked)
    file(CONFIGURE OUTPUT ${list_file} CONTENT
         "set(ROOM ${room})\nset(SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")\nset(SOURCES \"${sources}\")\nset(ALLOWED \"${allowed}\")\nset(FOLDERS \"${folders}\")\n" @ONLY)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOM_LIST=${list_file} -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckRoom.cmake
      DEPENDS ${sources} ${list_file} ${CMAKE_SOURCE_DIR}/cmake/CheckRoom.cmake
      COMMENT "Checking the includes of ${room}"
      VERBATIM)
    add_custom_target(${room}_includes DEPENDS ${stamp})
    add_dependencies(${room} ${room}_includes)
  endforeach()
endfunction()
