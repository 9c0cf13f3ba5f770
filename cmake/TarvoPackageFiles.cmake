# The files a package needs beside the program, made at configure time into
# ${CMAKE_BINARY_DIR}/packaging: the Debian changelog and the AppStream
# metainfo from packaging/releases.txt, the machine-readable copyright file
# from LICENSE, and gzip -9n for the manual page and the changelog (no name,
# no time, the best compression). Each file is rewritten only when its
# content changes.

find_program(TARVO_GZIP gzip REQUIRED)

# tarvo_write_if_changed(file content): writes content unless the file holds it already.
function(tarvo_write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

# tarvo_gzip(input output): output is input compressed with gzip -9n.
function(tarvo_gzip input output)
  execute_process(COMMAND ${TARVO_GZIP} -9n -c ${input} OUTPUT_FILE ${output}.new RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip -9n ${input} failed")
  endif()
  file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
  file(REMOVE ${output}.new)
endfunction()

# tarvo_epoch(date time out): the seconds since 1970 of a UTC date
# (YYYY-MM-DD) and time (HH:MM:SS); a date that does not exist stops the build.
function(tarvo_epoch date time out)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "${date}: not a date of the form YYYY-MM-DD")
  endif()
  math(EXPR y "${CMAKE_MATCH_1}")
  math(EXPR m "${CMAKE_MATCH_2}")
  math(EXPR d "${CMAKE_MATCH_3}")
  if(NOT time MATCHES "^([0-9][0-9]):([0-9][0-9]):([0-9][0-9])$")
    message(FATAL_ERROR "${time}: not a time of the form HH:MM:SS")
  endif()
  math(EXPR seconds "${CMAKE_MATCH_1} * 3600 + ${CMAKE_MATCH_2} * 60 + ${CMAKE_MATCH_3}")
  # Days from the civil date, the year counted from March.
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
    math(EXPR m "${m} + 9")
  else()
    math(EXPR m "${m} - 3")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR yoe "${y} - ${era} * 400")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + (153 * ${m} + 2) / 5 + ${d} - 1")
  math(EXPR epoch "(${era} * 146097 + ${doe} - 719468) * 86400 + ${seconds}")
  # Read back, the date must be the one written (no 31 April).
  tarvo_format_epoch(${epoch} "%Y-%m-%d %H:%M:%S" back)
  if(NOT back STREQUAL "${date} ${time}")
    message(FATAL_ERROR "${date} ${time}: no such date and time")
  endif()
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()

# tarvo_format_epoch(epoch format out): string(TIMESTAMP) of that time, in UTC.
function(tarvo_format_epoch epoch format out)
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(had_saved OFF)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(had_saved ON)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP text "${format}" UTC)
  if(had_saved)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(tarvo_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# tarvo_read_releases(file): reads the release list (its format is described
# at its top) and sets, in the caller's scope, TARVO_DEBIAN_CHANGELOG (the
# Debian changelog, one entry per release, signed by the package maintainer),
# TARVO_METAINFO_RELEASES (AppStream <release> elements) and
# TARVO_RELEASE_EPOCH (the newest release's time). The newest release must be
# the project's version; versions and dates must fall down the list.
function(tarvo_read_releases file)
  file(READ ${file} whole)
  if(whole MATCHES ";")
    message(FATAL_ERROR "${file}: a semicolon, which the release list may not hold")
  endif()
  file(STRINGS ${file} lines)
  set(count 0)
  set(line_number 0)
  set(in_change OFF)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    set(where "${file}:${line_number}")
    if(line MATCHES "^#" OR line MATCHES "^[ ]*$")
      continue()
    endif()
    if(line MATCHES "^([0-9][0-9A-Za-z.+~]*) ([0-9-]+) ([0-9:]+)$")
      if(in_change)
        string(APPEND xml_${count} "</li>\n")
      endif()
      math(EXPR count "${count} + 1")
      set(version_${count} ${CMAKE_MATCH_1})
      set(date_${count} ${CMAKE_MATCH_2})
      tarvo_epoch(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} epoch_${count})
      set(in_change OFF)
      continue()
    endif()
    string(LENGTH "${line}" length)
    if(length GREATER 76)
      message(FATAL_ERROR "${where}: longer than 76 characters")
    endif()
    if(count EQUAL 0)
      message(FATAL_ERROR "${where}: a change before the first release line")
    endif()
    if(line MATCHES "^- (.+)$")
      tarvo_xml_escape("${CMAKE_MATCH_1}" text)
      if(in_change)
        string(APPEND xml_${count} "</li>\n")
      endif()
      string(APPEND deb_${count} "  * ${CMAKE_MATCH_1}\n")
      string(APPEND xml_${count} "          <li>${text}")
      set(in_change ON)
    elseif(line MATCHES "^  ([^ ].*)$" AND in_change)
      tarvo_xml_escape("${CMAKE_MATCH_1}" text)
      string(APPEND deb_${count} "    ${CMAKE_MATCH_1}\n")
      string(APPEND xml_${count} " ${text}")
    else()
      message(FATAL_ERROR "${where}: neither a release line, a change (\"- \") nor its continuation")
    endif()
  endforeach()
  if(in_change)
    string(APPEND xml_${count} "</li>\n")
  endif()
  if(count EQUAL 0)
    message(FATAL_ERROR "${file}: no release")
  endif()
  if(NOT version_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${file}: the newest release is ${version_1}, the project's version is "
      "${PROJECT_VERSION}: add the release of ${PROJECT_VERSION} at the top")
  endif()

  set(changelog "")
  set(releases "")
  foreach(i RANGE 1 ${count})
    if("${deb_${i}}" STREQUAL "")
      message(FATAL_ERROR "${file}: release ${version_${i}} lists no change")
    endif()
    if(i GREATER 1)
      math(EXPR newer "${i} - 1")
      if(NOT version_${newer} VERSION_GREATER version_${i} OR NOT epoch_${newer} GREATER epoch_${i})
        message(FATAL_ERROR "${file}: release ${version_${newer}} must come after ${version_${i}}, "
          "with a higher version and a later time")
      endif()
      string(APPEND changelog "\n")
    endif()
    tarvo_format_epoch(${epoch_${i}} "%a, %d %b %Y %H:%M:%S +0000" when)
    string(APPEND changelog "${PROJECT_NAME} (${version_${i}}) unstable; urgency=medium\n\n"
      "${deb_${i}}\n -- ${TARVO_PACKAGE_MAINTAINER}  ${when}\n")
    string(APPEND releases "    <release version=\"${version_${i}}\" date=\"${date_${i}}\">\n"
      "      <description>\n        <ul>\n${xml_${i}}        </ul>\n      </description>\n"
      "    </release>\n")
  endforeach()
  set(TARVO_DEBIAN_CHANGELOG "${changelog}" PARENT_SCOPE)
  set(TARVO_METAINFO_RELEASES "${releases}" PARENT_SCOPE)
  set(TARVO_RELEASE_EPOCH ${epoch_1} PARENT_SCOPE)
endfunction()

# tarvo_write_copyright(license out): the Debian copyright file in the
# machine-readable format (DEP-5) for the whole tree under the licence of
# `license`, an MIT licence file: its copyright line and its text, indented.
function(tarvo_write_copyright license out)
  file(READ ${license} text)
  if(NOT text MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "${license}: not the MIT licence with one copyright line")
  endif()
  set(holder "${CMAKE_MATCH_1}")
  set(body "${CMAKE_MATCH_2}")
  # Continuation lines start with a blank; an empty line is " .".
  string(REGEX REPLACE "\n\n" "\n.\n" body "${body}")
  string(REPLACE "\n" "\n " body "${body}")
  set(source "")
  if(TARVO_HOMEPAGE)
    set(source "Source: ${TARVO_HOMEPAGE}\n")
  endif()
  string(CONCAT copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: ${PROJECT_NAME}\n${source}\nFiles: *\nCopyright: ${holder}\nLicense: Expat\n ${body}\n"
    "Comment: The MIT License (SPDX: MIT), which this format calls Expat.\n")
  tarvo_write_if_changed(${out} "${copyright}")
endfunction()
