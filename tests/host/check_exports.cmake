# The program's library offers the dynamic loader its entry point alone: every other name is bound
# inside it when it is linked. Run as
#   cmake -DNM=<nm> -DLIBRARY=<libapp.so> -P check_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND names ${name})
endforeach()
if(NOT names STREQUAL "tavrino_app_main")
  message(FATAL_ERROR "${LIBRARY} exports more than its entry point:\n${listing}")
endif()
message(STATUS "${LIBRARY} exports tavrino_app_main alone")
