# Writes the service worker into the site folder: the list of the folder's
# files and a version made from their contents, so that every build that
# changes a file gets a cache of its own.
#   cmake -DSITE_DIR=... -DTEMPLATE=.../sw.js.in -DFILES=a,b,... -P service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(listed "")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE_DIR}/${file}" hash)
  string(APPEND hashes "${file}:${hash}\n")
  if(listed)
    string(APPEND listed ", ")
  endif()
  string(APPEND listed "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 TARVO_SITE_VERSION)
set(TARVO_SITE_FILES "${listed}")
configure_file("${TEMPLATE}" "${SITE_DIR}/sw.js" @ONLY)
