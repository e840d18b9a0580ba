# SPDX-License-Identifier: MIT
# Assembles the web edition's site (cmake -P): gathers the page's files, the
# engine's loader and WebAssembly, the icon, the fonts' licences and the
# site's licences into the stage folder (beside the fonts and tables.json that
# tolvane_page_data wrote there), then stamps them into the site folder
# (stamp_site.cmake).
#   -DPAGE_DIR= -DWASM_DIR= -DSTAGE_DIR= -DSITE_DIR= -DICON_DIR=
file(GLOB page_files ${PAGE_DIR}/*)
file(COPY ${page_files} ${WASM_DIR}/tolvane_web.js ${WASM_DIR}/tolvane_web.wasm DESTINATION ${STAGE_DIR})
file(COPY_FILE ${ICON_DIR}/org.tolvane.Tolvane.svg ${STAGE_DIR}/icon.svg)
file(COPY_FILE ${ICON_DIR}/256/org.tolvane.Tolvane.png ${STAGE_DIR}/icon-256.png)
# The fonts' licence (SIL Open Font License 1.1) as their Debian packages state it.
foreach(package fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho)
  file(COPY_FILE /usr/share/doc/${package}/copyright ${STAGE_DIR}/fonts/${package}-copyright.txt)
endforeach()
# What the site ships and under which licences (licences.txt), with the texts it names.
get_filename_component(source_dir ${PAGE_DIR}/../.. ABSOLUTE)
file(MAKE_DIRECTORY ${STAGE_DIR}/licences)
file(COPY_FILE ${source_dir}/web/licences.txt ${STAGE_DIR}/licences.txt)
file(COPY_FILE ${source_dir}/LICENSE ${STAGE_DIR}/licences/tolvane-LICENSE.txt)
file(COPY_FILE ${source_dir}/third_party/harfbuzz/COPYING ${STAGE_DIR}/licences/harfbuzz-COPYING.txt)
file(COPY_FILE ${source_dir}/third_party/libdeflate/COPYING ${STAGE_DIR}/licences/libdeflate-COPYING.txt)
file(COPY_FILE /usr/share/doc/emscripten/copyright ${STAGE_DIR}/licences/emscripten-copyright.txt)

include(${CMAKE_CURRENT_LIST_DIR}/stamp_site.cmake)
