# Two builds of one source in two folders, packaged with the same
# SOURCE_DATE_EPOCH, give the same .deb byte for byte, with every file time
# that epoch; packaged without it, the times are the newest release's.
# RelWithDebInfo, so that the build folders' paths would reach the debug
# information and the build id if the build did not map them away.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=... -DCPACK=...
#         -DRELEASE_EPOCH=... -P reproducible_deb.cmake
# Exits with 77 (skipped) when dpkg-dev is missing, except under CI=true.

foreach(program dpkg-shlibdeps dpkg-deb)
  find_program(found_${program} ${program})
  if(NOT found_${program})
    if("$ENV{CI}" STREQUAL "true")
      message(FATAL_ERROR "${program} is not installed (.ci/install-deps installs it)")
    endif()
    message("${program} is not installed: skipped")
    cmake_language(EXIT 77)
  endif()
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "${what} failed:\n${out}")
  endif()
endfunction()

# The times dpkg-deb lists for the files of a .deb, in UTC.
function(listing deb out)
  set(ENV{TZ} UTC)
  execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE list RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-deb -c ${deb} failed")
  endif()
  set(${out} "${list}" PARENT_SCOPE)
endfunction()

function(expect_times deb epoch)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP expected "%Y-%m-%d %H:%M" UTC)
  unset(ENV{SOURCE_DATE_EPOCH})
  listing(${deb} list)
  string(REGEX REPLACE "\n$" "" list "${list}")
  string(REPLACE "\n" ";" lines "${list}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES " ${expected} ")
      message(FATAL_ERROR "${deb}: a file time other than ${expected}:\n${list}")
    endif()
  endforeach()
endfunction()

set(epoch 1700000000)  # not the release's time, so that the variable is what counts
set(folders ${WORK_DIR}/first ${WORK_DIR}/second-folder-of-another-length)
file(REMOVE_RECURSE ${WORK_DIR})
foreach(dir IN LISTS folders)
  run("configuring in ${dir}" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_TESTS=OFF -DTARVO_BENCH=OFF)
  run("building in ${dir}" ${CMAKE_COMMAND} --build ${dir} -j4)
  run("cpack in ${dir}" ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
    ${CPACK} --config ${dir}/CPackConfig.cmake -G DEB -B ${dir}/packages)
  file(GLOB deb ${dir}/packages/*.deb)
  list(APPEND debs ${deb})
endforeach()

list(GET debs 0 one)
list(GET debs 1 two)
file(SHA256 ${one} sum_one)
file(SHA256 ${two} sum_two)
if(NOT sum_one STREQUAL sum_two)
  # Which files differ, to start the search.
  foreach(deb IN LISTS debs)
    run("dpkg-deb -R" dpkg-deb -R ${deb} ${deb}.tree)
  endforeach()
  execute_process(COMMAND diff -r ${one}.tree ${two}.tree OUTPUT_VARIABLE differ)
  listing(${one} list_one)
  listing(${two} list_two)
  message(FATAL_ERROR "The two builds' .deb files differ:\n${one}\n${two}\n${differ}\n"
    "${list_one}\n${list_two}")
endif()
expect_times(${one} ${epoch})
file(SIZE ${one} size)
message("Two builds, one .deb of ${size} bytes (SHA-256 ${sum_one})")

# Without SOURCE_DATE_EPOCH the times are the newest release's.
list(GET folders 0 first)
run("cpack without SOURCE_DATE_EPOCH" ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
  ${CPACK} --config ${first}/CPackConfig.cmake -G DEB -B ${first}/packages-by-release)
file(GLOB deb ${first}/packages-by-release/*.deb)
expect_times(${deb} ${RELEASE_EPOCH})
file(REMOVE_RECURSE ${WORK_DIR})
