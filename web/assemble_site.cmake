# SPDX-License-Identifier: MIT
# Assembles the web edition's site folder (cmake -P): the page's files, the
# engine's loader and WebAssembly, the icon, the fonts' licences, and the
# service worker, whose cache is named after the contents of every file it
# keeps, so that a changed site replaces the old cache.
#   -DPAGE_DIR= -DWASM_DIR= -DSITE_DIR= -DICON_DIR=
file(GLOB page_files ${PAGE_DIR}/*)
list(FILTER page_files EXCLUDE REGEX "\\.in$")
file(COPY ${page_files} ${WASM_DIR}/tolvane_web.js ${WASM_DIR}/tolvane_web.wasm DESTINATION ${SITE_DIR})
file(COPY_FILE ${ICON_DIR}/org.tolvane.Tolvane.svg ${SITE_DIR}/icon.svg ONLY_IF_DIFFERENT)
file(COPY_FILE ${ICON_DIR}/256/org.tolvane.Tolvane.png ${SITE_DIR}/icon-256.png ONLY_IF_DIFFERENT)
# The fonts' licence (SIL Open Font License 1.1) as their Debian packages state it.
foreach(package fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho)
  file(COPY_FILE /usr/share/doc/${package}/copyright ${SITE_DIR}/fonts/${package}-copyright.txt ONLY_IF_DIFFERENT)
endforeach()
# What the site ships and under which licences (licences.txt), with the texts it names.
get_filename_component(source_dir ${PAGE_DIR}/../.. ABSOLUTE)
file(MAKE_DIRECTORY ${SITE_DIR}/licences)
file(COPY_FILE ${source_dir}/web/licences.txt ${SITE_DIR}/licences.txt ONLY_IF_DIFFERENT)
file(COPY_FILE ${source_dir}/LICENSE ${SITE_DIR}/licences/tolvane-LICENSE.txt ONLY_IF_DIFFERENT)
file(COPY_FILE ${source_dir}/third_party/harfbuzz/COPYING ${SITE_DIR}/licences/harfbuzz-COPYING.txt ONLY_IF_DIFFERENT)
file(COPY_FILE ${source_dir}/third_party/libdeflate/COPYING ${SITE_DIR}/licences/libdeflate-COPYING.txt ONLY_IF_DIFFERENT)
file(COPY_FILE /usr/share/doc/emscripten/copyright ${SITE_DIR}/licences/emscripten-copyright.txt ONLY_IF_DIFFERENT)

# What the page loads, relative to the site; the service worker keeps them.
file(GLOB_RECURSE kept RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM kept sw.js)
list(FILTER kept EXCLUDE REGEX "(-copyright\\.txt|\\.map)$")
list(FILTER kept EXCLUDE REGEX "^licences")  # read on the site, not needed offline
list(SORT kept)
set(contents "")
foreach(file IN LISTS kept)
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
endforeach()
string(SHA256 site_hash "${contents}")
string(SUBSTRING ${site_hash} 0 16 CACHE_NAME)
set(CACHE_NAME "tolvane-${CACHE_NAME}")
list(TRANSFORM kept PREPEND "  './")
list(TRANSFORM kept APPEND "',")
list(JOIN kept "\n" KEPT_FILES)
configure_file(${PAGE_DIR}/sw.js.in ${SITE_DIR}/sw.js @ONLY)
