# Helpers shared by every folder's CMakeLists.txt.

option(PENDIX_BUILD_BENCH "build the Google Benchmark programs" OFF)
# Sanitizers and fuzzing are set here, before any folder is added, so every folder of
# the tree (and every folder added later) is built the same way without asking for it.
option(SANITIZE "build every folder and test with AddressSanitizer and UBSan" OFF)
option(FUZZ "build the libFuzzer targets of every file reader (needs clang)" OFF)
# A UBSan finding ends the program like an ASan one, so a test run cannot pass over it.
set(PENDIX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
if(FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FUZZ=ON needs clang: configure with -DCMAKE_C_COMPILER=clang "
                        "-DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every library gets the coverage the fuzzers steer by; only the fuzz programs link
  # libFuzzer's own main.
  add_compile_options(${PENDIX_SANITIZE_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${PENDIX_SANITIZE_FLAGS})
elseif(SANITIZE)
  add_compile_options(${PENDIX_SANITIZE_FLAGS})
  add_link_options(${PENDIX_SANITIZE_FLAGS})
endif()
# What every sanitized program runs with: a finding fails it at once, leaks are looked
# for, and so are stack uses after return and globals used before they are made. No
# leak is suppressed: the Qt offscreen tests leak nothing. Should a third-party library
# ever flood the report, suppress only that library, in a commented file given by
# LSAN_OPTIONS=suppressions=<file>, never a stack that reaches our code.
set(PENDIX_SANITIZE_ENV
  "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:strict_string_checks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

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
  pendix_test_properties(${name})
endfunction()

# What every test runs with: offscreen Qt, the program folder, the sanitizer options in
# a sanitized build, and a time limit.
function(pendix_test_properties name)
  set(env "QT_QPA_PLATFORM=offscreen" "PENDIX_TEST_BIN=${PENDIX_BIN_DIR}")
  if(SANITIZE OR FUZZ)
    list(APPEND env ${PENDIX_SANITIZE_ENV})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()

# pendix_copy_resources(target SRC_DIR DEST_SUBDIR): ship files into build/bin so the
# program folder is complete after a build.
function(pendix_copy_resources target src dest)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${src} ${PENDIX_BIN_DIR}/${dest})
endfunction()

# pendix_fuzz(name SOURCES ... LIBS ... [DEFINES ...] [INCLUDES ...] [SUPPRESSIONS file]):
# a libFuzzer target of one file reader. Its source defines LLVMFuzzerTestOneInput. Seeds
# (good files to start from) lie in seeds/<name>/ and inputs that once crashed it in
# cases/<name>/, beside the folder's CMakeLists.txt. SUPPRESSIONS names a commented
# LeakSanitizer file (third-party libraries only) that both forms below run with.
# - FUZZ=ON: build/fuzz/<name>_fuzz, which make fuzz runs on its seeds.
# - Otherwise: the test <name>_cases, which reads every seed and case once, so the
#   normal and the sanitized test runs keep every input that ever crashed a reader.
function(pendix_fuzz name)
  cmake_parse_arguments(A "" "SUPPRESSIONS" "SOURCES;LIBS;DEFINES;INCLUDES" ${ARGN})
  if(A_SUPPRESSIONS)
    get_filename_component(A_SUPPRESSIONS ${A_SUPPRESSIONS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  set(cases ${CMAKE_CURRENT_SOURCE_DIR}/cases/${name})
  if(FUZZ)
    set(target ${name}_fuzz)
    add_executable(${target} ${A_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${target} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
      BUILD_RPATH "${PENDIX_BIN_DIR}")
    if(NOT TARGET fuzzers)
      add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${target})
    # make fuzz reads which fuzzers there are, where their seeds lie and which leak
    # suppressions they take, from here.
    set(line "${name} ${seeds}")
    if(A_SUPPRESSIONS)
      string(APPEND line " ${A_SUPPRESSIONS}")
    endif()
    set_property(GLOBAL APPEND PROPERTY PENDIX_FUZZERS "${line}")
  else()
    set(target ${name}_cases)
    # One replay main for every target, compiled once.
    if(NOT TARGET pendix_fuzzreplay)
      add_library(pendix_fuzzreplay OBJECT ${PROJECT_SOURCE_DIR}/cmake/fuzzreplay.cpp)
    endif()
    add_executable(${target} ${A_SOURCES})
    target_link_libraries(${target} PRIVATE pendix_fuzzreplay)
    set_target_properties(${target} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      BUILD_RPATH "${PENDIX_BIN_DIR}")
    add_test(NAME ${target} COMMAND ${target} ${seeds} ${cases})
    pendix_test_properties(${target})
    if(A_SUPPRESSIONS)
      set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT "LSAN_OPTIONS=suppressions=${A_SUPPRESSIONS}")
    endif()
  endif()
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  if(A_DEFINES)
    target_compile_definitions(${target} PRIVATE ${A_DEFINES})
  endif()
  if(A_INCLUDES)
    target_include_directories(${target} PRIVATE ${A_INCLUDES})
  endif()
endfunction()

# Lists every fuzzer of the build in <build>/fuzz/fuzzers.txt ("name seed-folder
# [suppressions-file]" a line); called once after every folder is added.
function(pendix_write_fuzzer_list)
  get_property(fuzzers GLOBAL PROPERTY PENDIX_FUZZERS)
  list(JOIN fuzzers "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/fuzzers.txt "${text}\n")
endfunction()

function(_pendix_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _pendix_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# AUTOMOC is on for the whole tree, so that a class gets its meta-object code wherever it
# is declared; but a target none of whose files declares one still paid for the scan, the
# compiler's predefined macros and an empty unit (most tests, stores and add-ins). This
# turns it off where moc would find nothing: files listed in the target, and headers
# beside a listed source with its name, are what moc reads too.
function(pendix_trim_automoc)
  _pendix_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(declares "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#include[ \t]+[\"<][^\">]*(\\.moc|moc_)")
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(type ${target} TYPE)
    if(NOT automoc OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(base ${target} SOURCE_DIR)
    set(needed FALSE)
    foreach(src IN LISTS sources)
      if(src MATCHES "^\\$<")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${src})
        set(src ${base}/${src})
      endif()
      get_filename_component(dir ${src} DIRECTORY)
      get_filename_component(stem ${src} NAME_WE)
      file(GLOB siblings ${dir}/${stem}.h ${dir}/${stem}.hpp ${dir}/${stem}.hh ${dir}/${stem}_p.h)
      foreach(file IN LISTS src siblings)
        if(EXISTS ${file} AND NOT IS_DIRECTORY ${file})
          file(STRINGS ${file} hits REGEX "${declares}" LIMIT_COUNT 1)
          if(hits)
            set(needed TRUE)
            break()
          endif()
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()
