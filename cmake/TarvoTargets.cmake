# How every target of the project is built: the options of one function,
# and a library per folder whose headers only its users can include.

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

# tarvo_set_options(target [PRODUCT]): the standard, the warnings (every one
# an error with TARVO_WERROR, as CI builds), and what
# the build asks for (sanitizers, fuzzing coverage; C++ exceptions under
# Emscripten; clang-tidy on PRODUCT code: the libraries and the programs,
# not the tests, benchmarks, tools and fuzzers). Every target calls it;
# nothing is set for the whole directory tree.
#
# Natively every target is hardened as Debian's dpkg-buildflags hardens a
# package with hardening=+all (TARVO_HARDENING, on by default; off under the
# sanitizers and the fuzzers, which instrument the same calls): stack
# protector, format checks, _FORTIFY_SOURCE=2 where the build optimizes, a
# position-independent executable, read-only relocations bound at start
# (-z relro -z now). A packager's own CXXFLAGS come first and are kept: a
# fortify level or stack protector already in CMAKE_CXX_FLAGS is not
# overridden. PRODUCT code is compiled with the source and build folders
# mapped to "." in file names and debug information, so that builds in
# different folders give the same program; the tests and benchmarks keep
# their real paths, since some find their files through __FILE__.
function(tarvo_set_options target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PRODUCT" "" "")
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic -Wconversion)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Clang's -Wconversion takes in sign changes as well, which GCC's leaves
    # to -Wsign-conversion: the same warnings under both compilers.
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  endif()
  if(TARVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(TARVO_HARDENING AND NOT EMSCRIPTEN AND NOT TARVO_SANITIZE AND NOT TARVO_FUZZ)
    if(NOT CMAKE_CXX_FLAGS MATCHES "-fstack-protector")
      target_compile_options(${target} PRIVATE -fstack-protector-strong)
    endif()
    if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
      # glibc's checks need the optimizer; a Debug build would only warn.
      target_compile_definitions(${target} PRIVATE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
    target_compile_options(${target} PRIVATE -Wformat -Werror=format-security -Wdate-time)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
      target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
    else()
      # Static libraries linked into those executables only: -fPIE, not the
      # -fPIC that POSITION_INDEPENDENT_CODE gives a library.
      target_compile_options(${target} PRIVATE -fPIE)
    endif()
  endif()
  if(arg_PRODUCT AND NOT EMSCRIPTEN)
    # The build folder may lie inside the source folder: GCC tries the last
    # map first (clang the longest), so it comes after the source folder.
    target_compile_options(${target} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
      -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
  endif()
  if(EMSCRIPTEN)
    # The program ends by throwing; Emscripten catches C++ exceptions only when asked.
    target_compile_options(${target} PRIVATE -fexceptions)
    target_link_options(${target} PRIVATE -fexceptions)
  endif()
  if(TARVO_FUZZ)
    # Coverage for the fuzzers in every library; the fuzz programs link the driver.
    # Any report stops the run, so that the fuzzer keeps the input. The list
    # of functions left out of the coverage and the sanitizers is in the
    # compile line by its hash too, so that a change to it compiles
    # everything again.
    set(ignore ${PROJECT_SOURCE_DIR}/fuzz/coverage_ignore.txt)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ignore})
    file(SHA1 ${ignore} ignore_hash)
    target_compile_definitions(${target} PRIVATE TARVO_COVERAGE_IGNORE=${ignore_hash})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
      -fsanitize-coverage-ignorelist=${ignore} -fsanitize-ignorelist=${ignore}
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(TARVO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(arg_PRODUCT AND TARVO_CLANG_TIDY_COMMAND)
    set_target_properties(${target} PROPERTIES CXX_CLANG_TIDY "${TARVO_CLANG_TIDY_COMMAND}")
  endif()
endfunction()

# tarvo_include_root(target folder [HEADERS h...]): the headers of `folder`
# (this directory) are included as "folder/name.h" through a root of their
# own in the build tree. With HEADERS the root holds a link to each of those
# headers and nothing else: they are the library's public headers, and what
# lies beside them (its internal/ folder) stays the library's own. Without,
# the root is a link to the whole folder (the tests' and tools' helpers). A
# target sees the public headers of the libraries it links and nothing else,
# so an include that skips a layer fails to compile.
function(tarvo_include_root target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS")
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  if(arg_HEADERS)
    # A build folder made when the root was a link to the whole folder: the
    # link goes, so nothing is written into the sources below.
    if(IS_SYMLINK ${root}/${folder})
      file(REMOVE ${root}/${folder})
    endif()
    file(MAKE_DIRECTORY ${root}/${folder})
    file(GLOB present RELATIVE ${root}/${folder} ${root}/${folder}/*)
    foreach(header IN LISTS present)
      if(NOT header IN_LIST arg_HEADERS)
        file(REMOVE ${root}/${folder}/${header})
      endif()
    endforeach()
    foreach(header IN LISTS arg_HEADERS)
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        message(FATAL_ERROR "${folder}/${header}: no such header")
      endif()
      if(NOT IS_SYMLINK ${root}/${folder}/${header})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
      endif()
    endforeach()
  elseif(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# tarvo_library(name SOURCES ... HEADERS ... [PUBLIC libs...] [PRIVATE
# libs...]): the static library of this directory, its public HEADERS on its
# include root. Its sources include its internal headers by their own path
# ("internal/name.h"). Where the folder has an internal/ folder, the target
# name_internal gives the library's own tests those headers too, as
# "folder/internal/name.h".
function(tarvo_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;HEADERS;PUBLIC;PRIVATE")
  add_library(${name} STATIC ${arg_SOURCES})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  tarvo_include_root(${name} ${folder} HEADERS ${arg_HEADERS})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  tarvo_set_options(${name} PRODUCT)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/internal)
    set(root ${CMAKE_BINARY_DIR}/include-internal/${folder})
    if(NOT EXISTS ${root}/${folder})
      file(MAKE_DIRECTORY ${root})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    endif()
    add_library(${name}_internal INTERFACE)
    target_include_directories(${name}_internal INTERFACE ${root})
    target_link_libraries(${name}_internal INTERFACE ${name} ${arg_PUBLIC} ${arg_PRIVATE})
  endif()
endfunction()
