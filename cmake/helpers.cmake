# Small helpers shared by the folders' CMake files. Sources are picked up by folder so that
# a new unit is one new file.

# radio_support(<name> <dir> <libs...>): the shared test code (fixture builders, fakes) of
# <dir>/*.cpp as one static library, made only when the folder has sources.
function(radio_support name dir)
  file(GLOB support CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(support)
    add_library(${name} STATIC ${support})
    target_link_libraries(${name} PUBLIC ${ARGN} GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE
      TEST_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# radio_tests(<prefix> <dir> <libs...>): one test program per <dir>/*_test.cpp, its tests
# registered one by one with CTest. Shared test code lives in the library <prefix>_support
# when one was made before, else in <dir>/support/*.cpp, and is linked into each. Test programs get TEST_BIN_DIR (where the
# programs and simulators land) and TEST_SOURCE_DIR (the project's top folder).
function(radio_tests prefix dir)
  if(FUZZ)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  set(support_lib "")
  if(TARGET ${prefix}_support)
    set(support_lib ${prefix}_support)
  else()
    radio_support(${prefix}_support ${dir}/support ${ARGN})
    if(TARGET ${prefix}_support)
      set(support_lib ${prefix}_support)
    endif()
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    set(target ${prefix}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${support_lib} ${ARGN} GTest::gtest GTest::gtest_main
                          GTest::gmock)
    target_compile_definitions(${target} PRIVATE
      TEST_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()

# radio_fuzz(<prefix> <dir> <libs...>): one fuzz program per <dir>/*_fuzz.cpp. Each defines
# LLVMFuzzerTestOneInput. Its seed corpus (one file per input) lives in
# tools/fuzz/corpus/<program>/. In the normal build the driver in tools/fuzz replays that
# corpus and then feeds random and mutated inputs for a bounded number of rounds, so CTest
# runs each briefly (under the sanitizers in that pass); with FUZZ the program is linked with
# libFuzzer instead and ./dev fuzz runs it.
function(radio_fuzz prefix dir)
  file(GLOB targets CONFIGURE_DEPENDS ${dir}/*_fuzz.cpp)
  foreach(src IN LISTS targets)
    get_filename_component(name ${src} NAME_WE)
    set(target ${prefix}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARGN})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE
      TEST_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(FUZZ)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
      target_link_libraries(${target} PRIVATE fuzzdriver)
      add_test(NAME ${target} COMMAND ${target} --rounds 20000 --seed 1
               --corpus ${PROJECT_SOURCE_DIR}/tools/fuzz/corpus/${target})
      set_tests_properties(${target} PROPERTIES TIMEOUT 300 LABELS fuzz)
    endif()
  endforeach()
endfunction()

# radio_library(<name> <dirs...>): a static library of every .cpp in the given folders
# (main.cpp excluded), with the project's top folder on the include path. A library with no
# sources yet is an interface library, so a folder can start empty.
function(radio_library name)
  set(srcs "")
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# radio_bench(<prefix> <dir> <libs...>): one benchmark program per <dir>/*_bench.cpp, linked
# with Google Benchmark (the file supplies its own main or BENCHMARK_MAIN()). ./dev bench runs
# every program named bench_* in build/bin.
function(radio_bench prefix dir)
  if(NOT BENCHMARKS OR FUZZ)
    return()
  endif()
  find_package(benchmark REQUIRED)
  file(GLOB benches CONFIGURE_DEPENDS ${dir}/*_bench.cpp)
  foreach(src IN LISTS benches)
    get_filename_component(name ${src} NAME_WE)
    set(target bench_${prefix}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARGN} benchmark::benchmark)
    target_compile_definitions(${target} PRIVATE
      TEST_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()
