# pello_module(NAME [DEPENDS module...] [LIBS target...] [TEST_LIBS target...] [EACH_TEST]
#              [OPTIMISED_TESTS] [STATIC] [TEST_TIMEOUT seconds])
#
# Builds the folder's sources (all .cpp outside tests/ and bench/) into the library pello_NAME,
# static, or shared with PELLO_SHARED_MODULES (always static with STATIC: a test helper that carries
# the test framework, which a test program must hold only once), linked publicly to the pello
# modules it DEPENDS on and privately to third-party LIBS.
# tests/*.cpp become one test program, NAME_tests, which is the test NAME; with EACH_TEST (for the
# programs that play the whole app, whose tests are long) each of its tests is a test of its own,
# NAME.Suite.Test, labelled NAME, that ctest runs beside the others. The test program is compiled
# without optimisation (see pello_test_program) unless OPTIMISED_TESTS says that its tests spend their
# time in the modules' code. bench/*.cpp become one benchmark, NAME_bench.
# With PELLO_FUZZ, each fuzz/X.cpp (a libFuzzer entry point) becomes the program NAME_X_fuzz and the
# test fuzz_NAME_X, a run of PELLO_FUZZ_SECONDS from the seed inputs in fuzz/X/ (kept beside the
# build's own corpus, which grows from run to run).

set(PELLO_ROOT "${CMAKE_SOURCE_DIR}")
# The sanitize build has near a hundred programs, tests, benchmarks and fuzz targets, most of which
# hold most of the app: linked statically, each carries its own instrumented copy, near 17 GB in all.
# Shared there, each module is built and stored once. Everything is then compiled as position-
# independent code (the preset's flags), so that the one precompiled header serves every file.
if(PELLO_SHARED_MODULES)
    set(PELLO_MODULE_KIND SHARED)
else()
    set(PELLO_MODULE_KIND STATIC)
endif()
# ctest starts the tests of a higher cost first, where it has no record of an earlier run's times.
set(PELLO_LONG_TEST_COST 20)
include(GoogleTest)

add_library(pello_options INTERFACE)
target_include_directories(pello_options INTERFACE "${PELLO_ROOT}")
target_compile_options(pello_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:Clang>:-Wno-gnu-zero-variadic-macro-arguments>)
# Optimised code that can never run is compiled to a trap instruction instead of to nothing, so that
# no function is empty (tools/check-unwind).
target_compile_options(pello_options INTERFACE
    "$<$<AND:$<CONFIG:Release>,$<CXX_COMPILER_ID:Clang>>:SHELL:-mllvm -trap-unreachable -mllvm -no-trap-after-noreturn>")

# One precompiled header, reused by every module and test program. It carries no time stamp, so
# that the compiler cache (told by the presets to trust its defines) finds the files that use it
# again after the header is rebuilt.
# The files that use it name only the header: Clang takes the header's .pch beside it, and the
# compiler cache hashes the header's path relative to the source folder (a path after -Xclang it
# would hash as it stands, so that a clone at another path would miss every file).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()
add_library(pello_pch STATIC "${PELLO_ROOT}/cmake/pch.cpp")
target_link_libraries(pello_pch PUBLIC pello_options fmt::fmt)
target_compile_options(pello_pch PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
target_precompile_headers(pello_pch PRIVATE "${PELLO_ROOT}/cmake/pch.hpp")

function(_pello_use_pch target)
    target_precompile_headers(${target} REUSE_FROM pello_pch)
    target_link_libraries(${target} PRIVATE pello_options)
endfunction()

# The test programs of the debug builds (dev, and sanitize, which optimises a little) are compiled
# without optimisation: their code is mostly the glue of fixtures and checks around the modules, which
# keep theirs, and optimising it took half the time of compiling them under the sanitizers. They share
# a header of their own that adds the test framework to the shared one (a precompiled header serves
# one optimisation level). A program whose tests play the whole app many times over is compiled as
# the modules are: the linker keeps one copy of each template function that its files and the modules
# share, often the test file's, and unoptimised copies of the modules' busiest ones (the JSON
# reader's) made those tests take twice as long.
if(PELLO_TESTS)
    add_library(pello_test_pch STATIC "${PELLO_ROOT}/cmake/pch.cpp")
    target_link_libraries(pello_test_pch PUBLIC pello_options fmt::fmt GTest::gtest GTest::gmock)
    target_compile_options(pello_test_pch PUBLIC $<$<CONFIG:Debug>:-O0>)
    target_compile_options(pello_test_pch PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
    target_precompile_headers(pello_test_pch PRIVATE "${PELLO_ROOT}/cmake/test_pch.hpp")
endif()

# pello_test_program(TARGET [OPTIMISED]): a test program, with the test framework; unoptimised, on
# the test header, or OPTIMISED as the modules are, on the shared one.
function(pello_test_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OPTIMISED" "" "")
    if(arg_OPTIMISED)
        _pello_use_pch(${target})
    else()
        target_precompile_headers(${target} REUSE_FROM pello_test_pch)
        target_link_libraries(${target} PRIVATE pello_test_pch)
    endif()
    target_link_libraries(${target} PRIVATE pello_options GTest::gtest GTest::gtest_main GTest::gmock)
endfunction()

function(pello_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "EACH_TEST;OPTIMISED_TESTS;STATIC" "TEST_TIMEOUT"
                          "DEPENDS;LIBS;TEST_LIBS;FOLDERS;SCENE_TYPES")
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    # A module in folders, each of one job, is still one library.
    foreach(folder IN LISTS arg_FOLDERS)
        file(GLOB folder_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
        list(APPEND sources ${folder_sources})
    endforeach()
    set(target pello_${name})
    if(arg_STATIC)
        add_library(${target} STATIC ${sources})
    else()
        add_library(${target} ${PELLO_MODULE_KIND} ${sources})
    endif()
    _pello_use_pch(${target})
    target_link_libraries(${target} PUBLIC pello_options fmt::fmt)
    # The release preset compiles for size. The engine's code, which every frame of every screen
    # runs, and the tools' keep that; the rest, most of the program, whose code runs in one game or
    # screen and then stays resident, is compiled smaller still.
    file(RELATIVE_PATH where "${PELLO_ROOT}" "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT where MATCHES "^(engine|tools)/")
        target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Oz>)
    endif()
    foreach(dependency IN LISTS arg_DEPENDS)
        target_link_libraries(${target} PUBLIC pello_${dependency})
    endforeach()
    if(arg_LIBS)
        target_link_libraries(${target} PRIVATE ${arg_LIBS})
        if(NOT arg_STATIC AND PELLO_SHARED_MODULES)
            # As a static library passes them on: its tests and the programs above may call them.
            foreach(lib IN LISTS arg_LIBS)
                target_link_libraries(${target} INTERFACE "$<LINK_ONLY:${lib}>")
            endforeach()
        endif()
    endif()

    # The scene types the module registers: its headers (NAME.hpp) and the calls, each of a
    # `registry` (engine::TypeRegistry&), in order. The app calls every module's, in the order the
    # modules are added: lowest layer first.
    if(arg_SCENE_TYPES)
        set_property(GLOBAL APPEND PROPERTY PELLO_SCENE_TYPE_MODULES ${target})
        foreach(entry IN LISTS arg_SCENE_TYPES)
            if(entry MATCHES "\\.hpp$")
                set_property(GLOBAL APPEND PROPERTY PELLO_SCENE_TYPE_HEADERS "${entry}")
            else()
                set_property(GLOBAL APPEND PROPERTY PELLO_SCENE_TYPE_CALLS "${entry}")
            endif()
        endforeach()
    endif()

    file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(PELLO_TESTS AND test_sources)
        add_executable(${name}_tests ${test_sources})
        if(arg_OPTIMISED_TESTS)
            pello_test_program(${name}_tests OPTIMISED)
        else()
            pello_test_program(${name}_tests)
        endif()
        target_link_libraries(${name}_tests PRIVATE ${target} ${arg_TEST_LIBS})
        # Two properties of one value each: a list would not reach the tests made by discovery.
        set(properties ENVIRONMENT SDL_VIDEODRIVER=offscreen ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy)
        if(arg_TEST_TIMEOUT)
            list(APPEND properties TIMEOUT ${arg_TEST_TIMEOUT})
        endif()
        if(arg_EACH_TEST)
            # Listed when ctest starts, so that a test added to the program (a game added to the
            # build, for the tests made one per game) is a test of its own without a list to edit.
            # They play the whole app and are among the longest: started first (a clone has no
            # record of how long each took), the short tests fill the end of the run.
            gtest_discover_tests(${name}_tests TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
                DISCOVERY_TIMEOUT 120 PROPERTIES ${properties} LABELS ${name} COST ${PELLO_LONG_TEST_COST})
        else()
            add_test(NAME ${name} COMMAND ${name}_tests)
            set_tests_properties(${name} PROPERTIES ${properties})
        endif()
    endif()

    file(GLOB bench_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp")
    if(PELLO_BENCHMARKS AND bench_sources)
        find_package(benchmark REQUIRED)
        add_executable(${name}_bench ${bench_sources})
        _pello_use_pch(${name}_bench)
        target_link_libraries(${name}_bench PRIVATE ${target} benchmark::benchmark benchmark::benchmark_main)
    endif()

    file(GLOB fuzz_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp")
    if(PELLO_FUZZ)
        foreach(fuzz_source IN LISTS fuzz_sources)
            get_filename_component(stem "${fuzz_source}" NAME_WE)
            set(fuzzer ${name}_${stem}_fuzz)
            add_executable(${fuzzer} ${fuzz_source})
            _pello_use_pch(${fuzzer})
            target_link_libraries(${fuzzer} PRIVATE ${target})
            target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
            set_property(GLOBAL APPEND PROPERTY PELLO_FUZZERS ${fuzzer})
            set(corpus "${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/${stem}")
            file(MAKE_DIRECTORY "${corpus}")
            add_test(NAME fuzz_${name}_${stem}
                COMMAND ${fuzzer} -max_total_time=${PELLO_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                        -print_final_stats=1 "${corpus}" "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${stem}")
            set_tests_properties(fuzz_${name}_${stem} PROPERTIES TIMEOUT 0 LABELS fuzz)
        endforeach()
    endif()
endfunction()

# pello_link_after_content(TARGET...)
#
# Programs that read the baked content pack (PELLO_CONTENT_DIR of cmake/build_tree.hpp) are linked
# after the bake, so that a program built alone bakes the pack first, while their files compile
# beside the bake: a dependency on the content target itself would hold every one of their files
# back until the pack is baked, and the bake can start only once the whole app is compiled. The
# link waits for the pack's manifest, which the bake rewrites only when the pack changes.
set(PELLO_CONTENT_MANIFEST "${CMAKE_BINARY_DIR}/content/manifest.json")
function(pello_link_after_content)
    foreach(target IN LISTS ARGN)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PELLO_CONTENT_MANIFEST}")
    endforeach()
endfunction()

# pello_scene_types(TARGET FILE)
#
# Writes FILE, app::RegisterSceneTypes, from the SCENE_TYPES of every module added so far, in their
# order, compiles it into TARGET and links TARGET to those modules. The file is written again only
# when a declaration changes.
function(pello_scene_types target file)
    get_property(modules GLOBAL PROPERTY PELLO_SCENE_TYPE_MODULES)
    get_property(headers GLOBAL PROPERTY PELLO_SCENE_TYPE_HEADERS)
    get_property(calls GLOBAL PROPERTY PELLO_SCENE_TYPE_CALLS)
    list(REMOVE_DUPLICATES headers)
    set(text "// Written by the build from the modules' SCENE_TYPES (cmake/PelloModule.cmake).\n")
    string(APPEND text "#include \"app/scene_types.hpp\"\n\n#include \"engine/data/type_registry.hpp\"\n")
    foreach(header IN LISTS headers)
        string(APPEND text "#include \"${header}\"\n")
    endforeach()
    string(APPEND text "\nnamespace app {\n\nvoid RegisterSceneTypes(engine::TypeRegistry& registry) {\n")
    foreach(call IN LISTS calls)
        string(APPEND text "    ${call};\n")
    endforeach()
    string(APPEND text "}\n\n}  // namespace app\n")
    file(WRITE "${file}.new" "${text}")
    configure_file("${file}.new" "${file}" COPYONLY)
    target_sources(${target} PRIVATE "${file}")
    target_link_libraries(${target} PUBLIC ${modules})
endfunction()

# pello_game(NAME [DEPENDS module...] ...)
#
# A game module: pello_module, with its test program linked after the baked content pack that its
# tests play the game's scene from.
function(pello_game name)
    pello_module(${name} ${ARGN})
    if(TARGET ${name}_tests)
        pello_link_after_content(${name}_tests)
        # Its tests play the game through: among the longest, started with the whole-app ones.
        set_tests_properties(${name} PROPERTIES COST ${PELLO_LONG_TEST_COST})
    endif()
endfunction()

# pello_program(NAME SOURCES... DEPENDS module... [LIBS target...])
#
# With PELLO_CODE_ORDER (the release preset, whose files are compiled a section per function), the
# program's code is laid out in the order of tools/code_order.txt (tools/code-order): what runs at
# start and in the menu together, ahead of the rest, so that only that part of the program is mapped
# in while the menu shows.
set(PELLO_CODE_ORDER_FILE "${PELLO_ROOT}/tools/code_order.txt")
function(pello_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS;LIBS")
    add_executable(${name} ${arg_SOURCES})
    _pello_use_pch(${name})
    if(PELLO_CODE_ORDER)
        target_link_options(${name} PRIVATE "LINKER:--symbol-ordering-file=${PELLO_CODE_ORDER_FILE}"
                                            "LINKER:--no-warn-symbol-ordering")
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${PELLO_CODE_ORDER_FILE}")
    endif()
    foreach(dependency IN LISTS arg_DEPENDS)
        target_link_libraries(${name} PRIVATE pello_${dependency})
    endforeach()
    if(arg_LIBS)
        target_link_libraries(${name} PRIVATE ${arg_LIBS})
    endif()
    # Every function of the program can be unwound: see tools/check-unwind.
    add_custom_command(TARGET ${name} POST_BUILD COMMAND "${PELLO_ROOT}/tools/check-unwind" "$<TARGET_FILE:${name}>"
                       VERBATIM)
endfunction()
