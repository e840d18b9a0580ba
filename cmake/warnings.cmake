# SPDX-License-Identifier: MIT
# Compiler warnings for our own code. tolvane_warnings() at the top of one of
# our folders' CMakeLists.txt gives every target of that folder and its
# subfolders -Wall -Wextra, and -Werror with TOLVANE_WERROR. Code that is not
# ours (a third_party/ folder) does not call it and keeps its own flags.

# The presets and CI (CI=true) treat every warning as an error.
if("$ENV{CI}" STREQUAL "true")
  set(werror_default ON)
else()
  set(werror_default OFF)
endif()
option(TOLVANE_WERROR "Treat compiler warnings in our own code as errors" ${werror_default})

function(tolvane_warnings)
  add_compile_options(-Wall -Wextra $<$<BOOL:${TOLVANE_WERROR}>:-Werror>)
endfunction()
