# Helpers shared by every folder's CMakeLists.txt.

option(PENDIX_BUILD_BENCH "build the Google Benchmark programs" OFF)
option(SANITIZE "build the device link library and the tests that ask for it with ASan and UBSan" OFF)
set(PENDIX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)

# pendix_sanitize(targets...): ASan and UBSan for these targets when SANITIZE is on.
# Name test programs and what only they load: a library with the checks cannot be
# loaded by a program without the sanitizer runtime.
function(pendix_sanitize)
  if(SANITIZE)
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE ${PENDIX_SANITIZE_FLAGS})
      target_link_options(${target} PRIVATE ${PENDIX_SANITIZE_FLAGS})
    endforeach()
  endif()
endfunction()

# pendix_library(Name SOURCES ... LIBS ... [FOLDER sub]): a library or module of the
# system, built as Name.so without the lib prefix so stored names like "Phone.dll" map
# to it. FOLDER puts it in a subfolder of build/bin (add-ins in AddIns, Bandlet plug-ins
# in App), where the program looks for them; RPATH then reaches the libraries one up.
function(pendix_library name)
  cmake_parse_arguments(A "" "FOLDER" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  # Every binary carries the version stamp that the language library reads without
  # loading it.
  add_library(${name} SHARED ${A_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/versionstamp.c)
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  if(A_FOLDER)
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${PENDIX_BIN_DIR}/${A_FOLDER}
      BUILD_RPATH "\$ORIGIN;\$ORIGIN/.."
      INSTALL_RPATH "\$ORIGIN;\$ORIGIN/..")
  endif()
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
  if(A_PRIVATE_LIBS)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_LIBS})
  endif()
endfunction()

# pendix_executable(Name SOURCES ... LIBS ...): a program of the system in build/bin.
function(pendix_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/versionstamp.c)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()

# pendix_test(name SOURCES ... LIBS ... [UI]): one GoogleTest program per tests/ folder.
# UI tests get a main that creates an offscreen QApplication first.
# Test programs stay out of build/bin so the program folder holds only what ships.
function(pendix_test name)
  cmake_parse_arguments(A "UI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_UI)
    target_link_libraries(${name} PRIVATE pendix_testmain_ui)
  else()
    target_link_libraries(${name} PRIVATE pendix_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${PENDIX_BIN_DIR};${CMAKE_BINARY_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PENDIX_TEST_BIN=${PENDIX_BIN_DIR}"
    TIMEOUT 300)
endfunction()

# pendix_copy_resources(target SRC_DIR DEST_SUBDIR): ship files into build/bin so the
# program folder is complete after a build.
function(pendix_copy_resources target src dest)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${src} ${PENDIX_BIN_DIR}/${dest})
endfunction()
