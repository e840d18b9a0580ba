# Print queues through libcups (needs TOLVANE_TEST_PRINTER, see scripts/cups-test-queue.sh).
# Needs the queues named in TOLVANE_TEST_PRINTER and TOLVANE_REJECTING_PRINTER; fails without them.
# Built only where tolvane_print has the libcups queues.
get_target_property(tolvane_print_definitions tolvane_print INTERFACE_COMPILE_DEFINITIONS)
if("TOLVANE_HAVE_CUPS" IN_LIST tolvane_print_definitions)
  tolvane_add_test(test_cups_queue
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cups_queue.cpp ${CMAKE_CURRENT_LIST_DIR}/surface_test_support.h
            ${CMAKE_SOURCE_DIR}/tests/support/cups_pdf_output.h ${CMAKE_SOURCE_DIR}/tests/support/minimal_pdf.h
    LIBS tolvane_print)
  set_tests_properties(test_cups_queue PROPERTIES TIMEOUT 90)
  # Whole print runs on the queue: answer keys as second pages, stopped runs.
  tolvane_add_test(test_cups_runs
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cups_runs.cpp ${CMAKE_SOURCE_DIR}/tests/support/cups_pdf_output.h
            ${CMAKE_SOURCE_DIR}/tests/support/pdf_tools.h
    LIBS tolvane_print tolvane_forms)
  set_tests_properties(test_cups_runs PROPERTIES TIMEOUT 120)
endif()
