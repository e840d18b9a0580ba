# Writing output files: replaced only when complete, devices written in place.
tolvane_add_test(test_file_output
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_file_output.cpp ${CMAKE_SOURCE_DIR}/tests/support/special_files.h
  LIBS tolvane_print)
