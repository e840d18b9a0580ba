# SPDX-License-Identifier: MIT
# Hardening of the optimised builds, as Debian builds its packages: checked
# string and memory functions (_FORTIFY_SOURCE, which needs the optimiser),
# stack protectors, and relocations read-only and bound at start. Level 3 of
# _FORTIFY_SOURCE (GCC 12, glibc 2.34) is level 2 plus the sizes known only at
# run time: at level 2 GCC proves every such call of ours safe while compiling,
# so the programs would have no checked call at all. Not under the sanitizers,
# which check the same and more themselves.
if(NOT TOLVANE_SANITIZE)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=3>
                      $<${optimised}:-fstack-protector-strong>)
  add_link_options($<${optimised}:LINKER:-z,relro,-z,now>)
endif()
