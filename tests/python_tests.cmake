# Adds one CTest test per test method of the test_*.py modules in the calling folder, as
# unittest's discovery finds them, named PREFIX.<module>.<class>.<method>. The list is made
# anew whenever CMake runs, and CMake runs again when a Python file there changes or a new one
# appears; a module that fails to load stops the configuration. A test that skips itself shows
# as skipped, not passed. Each test runs with ENVIRONMENT and carries the label PREFIX.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(quenwick_add_python_tests prefix timeout)
  set(environment ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB python_files CONFIGURE_DEPENDS ${folder}/*.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${python_files})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${environment}
            ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/list_python_tests.py ${folder}
    OUTPUT_VARIABLE ids
    ERROR_VARIABLE problem
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Listing the tests in ${folder} failed:\n${problem}")
  endif()
  string(STRIP "${ids}" ids)
  string(REPLACE "\n" ";" ids "${ids}")
  foreach(id ${ids})
    add_test(NAME ${prefix}.${id}
      COMMAND ${Python3_EXECUTABLE} -B -m unittest -v ${id}
      WORKING_DIRECTORY ${folder})
    set_tests_properties(${prefix}.${id} PROPERTIES
      ENVIRONMENT "${environment}"
      LABELS ${prefix}
      TIMEOUT ${timeout}
      SKIP_REGULAR_EXPRESSION "skipped '")
  endforeach()
endfunction()
