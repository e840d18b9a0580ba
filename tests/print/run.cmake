# The print run and category printing, drawn to the recording canvas.
tolvane_add_test(test_print_run
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_print_run.cpp
  LIBS tolvane_print)
tolvane_add_test(test_category_sweep
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_category_sweep.cpp ${CMAKE_CURRENT_LIST_DIR}/trace_reader.h
  LIBS tolvane_print)
# Every text of every category's sheets, measured in the painter's fonts, keeps clear of all else drawn.
tolvane_add_test(test_sheet_text_room
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sheet_text_room.cpp
  LIBS tolvane_print)
# 解答を別紙に: each sheet and its key, compared operation for operation.
tolvane_add_test(test_answer_key
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_answer_key.cpp
  LIBS tolvane_print)
# Runs drawn once, shown and printed as drawn; runs stopped part-way and continued.
tolvane_add_test(test_recorded_run
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_recorded_run.cpp
  LIBS tolvane_print)
