# SPDX-License-Identifier: MIT
# Stamps a gathered site (STAGE_DIR) into the folder a host serves (SITE_DIR),
# so that no page load can run files of two versions (cmake -P, or included
# by assemble_site.cmake):
# - the version is the hash of every gathered file's contents; it replaces
#   @TOLVANE_SITE_VERSION@ in the page's texts, the service worker and the
#   engine's loader, and each of them checks it;
# - the WebAssembly and the fonts are named after their own contents, so an
#   address always gives the bytes its version was built with;
# - tables.json gains "site": the version, the engine's name and every file
#   the page loads with its SHA-256, which the service worker checks before
#   it keeps a version;
# - index.html's policy is the one _headers tells hosts to send.
#   -DSTAGE_DIR= -DSITE_DIR=
file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR})
file(GLOB_RECURSE staged RELATIVE ${STAGE_DIR} ${STAGE_DIR}/*)
list(SORT staged)
set(contents "")
foreach(file IN LISTS staged)
  file(SHA256 ${STAGE_DIR}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 version)

file(READ ${STAGE_DIR}/_headers headers)
if(NOT headers MATCHES "\n  Content-Security-Policy: ([^\n]+)")
  message(FATAL_ERROR "_headers names no Content-Security-Policy")
endif()
set(policy "${CMAKE_MATCH_1}")

set(served "")
set(tables_renames "")
foreach(file IN LISTS staged)
  get_filename_component(folder ${SITE_DIR}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  if(file MATCHES "^(.*)\\.(wasm|ttf)$")
    file(SHA256 ${STAGE_DIR}/${file} hash)
    string(SUBSTRING ${hash} 0 16 hash)
    set(named "${CMAKE_MATCH_1}.${hash}.${CMAKE_MATCH_2}")
    file(COPY_FILE ${STAGE_DIR}/${file} ${SITE_DIR}/${named})
    list(APPEND tables_renames "${file}" "${named}")
    if(file MATCHES "\\.wasm$")
      set(engine ${named})
    endif()
    list(APPEND served ${named})
  elseif(file MATCHES "\\.(html|js|css|json|webmanifest)$")
    file(READ ${STAGE_DIR}/${file} text)
    string(REPLACE "@TOLVANE_SITE_VERSION@" "${version}" text "${text}")
    string(REPLACE "@CONTENT_SECURITY_POLICY@" "${policy}" text "${text}")
    file(WRITE ${SITE_DIR}/${file} "${text}")
    list(APPEND served ${file})
  else()
    file(COPY_FILE ${STAGE_DIR}/${file} ${SITE_DIR}/${file})
    list(APPEND served ${file})
  endif()
endforeach()
if(NOT DEFINED engine)
  message(FATAL_ERROR "${STAGE_DIR} holds no WebAssembly")
endif()

# What the page loads and the service worker keeps: everything but the
# service worker itself, tables.json (fetched first, and checked by its
# version), the hosts' headers and the texts for people (licences).
list(FILTER served EXCLUDE REGEX "^(sw\\.js|tables\\.json|_headers)$|\\.txt$")
list(SORT served)
set(files "")
foreach(file IN LISTS served)
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND files ",\"${file}\":\"${hash}\"")
endforeach()
string(SUBSTRING "${files}" 1 -1 files)

file(READ ${SITE_DIR}/tables.json tables)
while(tables_renames)
  list(POP_FRONT tables_renames from to)
  string(REPLACE "\"${from}\"" "\"${to}\"" tables "${tables}")
endwhile()
string(REGEX REPLACE "}[ \n]*$" "" tables "${tables}")
string(APPEND tables ",\"site\":{\"version\":\"${version}\",\"engine\":\"${engine}\",\"files\":{${files}}}}\n")
file(WRITE ${SITE_DIR}/tables.json "${tables}")
