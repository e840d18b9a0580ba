# Our own PDF output: structure, fonts, pages compared with the painter's.
# Whole sheets through the PDF output, compared with the painter's; needs pdftoppm, qpdf, pdffonts, pdftotext.
tolvane_add_test(test_pdf_pages
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_pdf_pages.cpp ${CMAKE_CURRENT_LIST_DIR}/surface_test_support.h
  LIBS tolvane_print tolvane_forms)
tolvane_add_test(test_pdf_document SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_pdf_document.cpp LIBS tolvane_print)
tolvane_add_test(test_pdf_font SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_pdf_font.cpp LIBS tolvane_print)
# A width limit condenses a text across, alike in the painter and in our PDF.
tolvane_add_test(test_text_narrowing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_text_narrowing.cpp ${CMAKE_SOURCE_DIR}/tests/support/pdf_words.h
  LIBS tolvane_print)
