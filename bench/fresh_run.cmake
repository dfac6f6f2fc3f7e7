# Runs vorlan-bench on one-line files first in the run, and again after a
# collection, and checks that the files' lines are the same but for the time:
# a run that starts on the untouched board answers as one that reset it.
#   cmake -DLEVEL=N -DBEFORE=collection -P fresh_run.cmake -- PROGRAM FILE...
include(${CMAKE_CURRENT_LIST_DIR}/script_args.cmake)
set(args ${command})
list(POP_FRONT args program)

# The lines of the given files, without the time column.
function(run_lines out)
  execute_process(COMMAND ${program} --level ${LEVEL} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit status ${rc}: ${err}")
  endif()
  string(REPLACE "\n" ";" lines "${text}")
  set(kept)
  foreach(line IN LISTS lines)
    foreach(file IN LISTS args)
      if(line MATCHES "^${file} ")
        string(REGEX REPLACE " [0-9]+$" "" line "${line}")
        list(APPEND kept "${line}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

run_lines(fresh ${args})
run_lines(reset ${BEFORE} ${args})
list(LENGTH fresh n)
if(n EQUAL 0)
  message(FATAL_ERROR "no lines for ${args}")
endif()
if(NOT fresh STREQUAL reset)
  message(FATAL_ERROR "first in the run:\n${fresh}\nafter ${BEFORE}:\n${reset}")
endif()
message(STATUS "${n} problems alike")
