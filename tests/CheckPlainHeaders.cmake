# Every header below the ui; the recursive glob takes in the engine's rules/ and files/.
file(GLOB_RECURSE headers
  "${SOURCE_DIR}/src/base/*.h" "${SOURCE_DIR}/src/platform/*.h" "${SOURCE_DIR}/src/engine/*.h")
set(failed "")
foreach(header IN LISTS headers)
  execute_process(
    COMMAND ${COMPILER} -std=c++20 -fsyntax-only -x c++ -I${SOURCE_DIR}/src ${header}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    string(APPEND failed "${header}\n${errors}\n")
  endif()
endforeach()
list(LENGTH headers count)
if(failed)
  message(FATAL_ERROR "Headers that do not compile on their own:\n${failed}")
endif()
message(STATUS "${count} headers compile without Qt")
