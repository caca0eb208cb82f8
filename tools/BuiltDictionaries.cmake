# The dictionaries whose words lists are too large to keep in data/: made by
# tools/make-dictionaries.py from their installed Debian packages (tools/install-deps.sh
# installs them) into the program folder's GridloreDictionaries/, which the distribution
# copies. A dictionary whose word list is not installed is left out with a warning.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(GRIDLORE_MAKE_DICTIONARIES "${PROJECT_SOURCE_DIR}/tools/make-dictionaries.py")
foreach(what names paths)
  execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${GRIDLORE_MAKE_DICTIONARIES}" --built --${what}
    OUTPUT_VARIABLE built_${what} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(built_folder "${GRIDLORE_PROGRAM_DIR}/GridloreDictionaries")
set(built_outputs "")
foreach(name path IN ZIP_LISTS built_names built_paths)
  if(NOT EXISTS "${path}")
    message(WARNING "${path} is not installed, so the dictionary ${name} is not made "
                    "(tools/install-deps.sh installs it).")
    continue()
  endif()
  set(files "${built_folder}/${name}.gld" "${built_folder}/${name}.txt"
            "${built_folder}/${name}-Copyright.txt")
  add_custom_command(
    OUTPUT ${files}
    COMMAND "${Python3_EXECUTABLE}" "${GRIDLORE_MAKE_DICTIONARIES}" --built --only "${name}"
            "${built_folder}"
    DEPENDS "${GRIDLORE_MAKE_DICTIONARIES}" "${path}"
    COMMENT "Making the dictionary ${name}"
    VERBATIM)
  list(APPEND built_outputs ${files})
endforeach()
add_custom_target(gridlore_built_dictionaries ALL DEPENDS ${built_outputs})
