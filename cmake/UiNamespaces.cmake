# The README's layout table gives each folder's namespace. For the window
# and dialog libraries this is checked on what they define: every symbol a
# library exports with a strong definition (functions, members, data, the
# vtables of its classes) must lie in the folder's namespace. Inline and
# template code (weak symbols) and file-local helpers are not looked at.
#
# Included from the top CMakeLists it adds the test; run with -P it checks
# LIBS, a list of "<library file>=<namespace>".

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(ui_namespace_libs kit_ui=kit graphics_ui=gfx designfile_ui=designfile viewer_ui=viewer plotter_ui=plot
      designer_ui=designer)
  set(checked)
  foreach(pair ${ui_namespace_libs})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 lib)
    list(GET pair 1 ns)
    if(TARGET ${lib})
      list(APPEND checked "$<TARGET_FILE:${lib}>=${ns}")
    endif()
  endforeach()
  string(REPLACE ";" "|" checked "${checked}")
  add_test(NAME UiNamespaces
           COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} "-DLIBS=${checked}" -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

string(REPLACE "|" ";" LIBS "${LIBS}")
set(failed 0)
foreach(pair ${LIBS})
  string(REGEX MATCH "^(.*)=([A-Za-z_]+)$" _ "${pair}")
  set(file ${CMAKE_MATCH_1})
  set(ns ${CMAKE_MATCH_2})
  execute_process(COMMAND ${NM} -C --defined-only -g ${file}
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${file}")
  endif()
  string(REPLACE ";" "\\;" symbols "${symbols}")
  string(REPLACE "\n" ";" symbols "${symbols}")
  set(outside)
  foreach(line ${symbols})
    # "<address> <type> <name>"; only strong definitions count.
    if(NOT line MATCHES "^[0-9a-fA-F]+ [TDBRC] (.*)$")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^(vtable|typeinfo|typeinfo name|VTT|construction vtable|guard variable) for " "" name "${name}")
    string(REGEX REPLACE "^(non-)?virtual thunk to " "" name "${name}")
    if(NOT name MATCHES "^${ns}::")
      list(APPEND outside "${name}")
    endif()
  endforeach()
  if(outside)
    list(REMOVE_DUPLICATES outside)
    list(JOIN outside "\n  " shown)
    get_filename_component(lib ${file} NAME)
    message(SEND_ERROR "${lib} defines outside namespace ${ns}:\n  ${shown}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "window and dialog code outside its folder's namespace")
endif()
