# Qt implementation of the printing surface: canvas, pictures, fonts, printer.
tolvane_add_test(test_painter_canvas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_painter_canvas.cpp ${CMAKE_CURRENT_LIST_DIR}/surface_test_support.h
  LIBS tolvane_print)
tolvane_add_test(test_font_mapping
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_font_mapping.cpp
  LIBS tolvane_print)
tolvane_add_test(test_qt_printer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_qt_printer.cpp ${CMAKE_CURRENT_LIST_DIR}/surface_test_support.h
  LIBS tolvane_print)
# Needs the CUPS queue named in TOLVANE_TEST_PRINTER (see scripts/cups-test-queue.sh); fails without it.
tolvane_add_test(test_cups_print
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cups_print.cpp ${CMAKE_CURRENT_LIST_DIR}/surface_test_support.h
  LIBS tolvane_print)
set_tests_properties(test_cups_print PROPERTIES TIMEOUT 90)
# The application's pictures as the resources of tolvane_forms hold them.
tolvane_add_test(test_picture_store
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_picture_store.cpp
  LIBS tolvane_print tolvane_forms)
