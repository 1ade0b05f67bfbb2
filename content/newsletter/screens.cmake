# The newsletter opt-in screens, one per orientation: each library.xml is
# made from the shared symbols and the orientation's size, packed with the
# font its texts use into the application folder.
set(NEWSLETTER_FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)
if(NOT EXISTS ${NEWSLETTER_FONT})
  message(FATAL_ERROR "the newsletter screens need ${NEWSLETTER_FONT}: install deps/debian-packages.txt")
endif()
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/newsletter/symbols.xml.in NEWSLETTER_SYMBOLS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/newsletter/symbols.xml.in)
set(NEWSLETTER_OUTPUTS)
foreach(orientation landscape portrait)
  if(orientation STREQUAL "landscape")
    set(WIDTH 1024)
    set(HEIGHT 600)
    set(suffix l)
  else()
    set(WIDTH 600)
    set(HEIGHT 1024)
    set(suffix p)
  endif()
  set(ORIENTATION ${orientation})
  math(EXPR CENTRE_X "${WIDTH} / 2")
  math(EXPR CENTRE_Y "${HEIGHT} / 2")
  math(EXPR SIGN_UP_Y "${CENTRE_Y} + 112")
  math(EXPR NO_THANKS_Y "${CENTRE_Y} + 175")
  string(CONFIGURE "${NEWSLETTER_SYMBOLS}" SYMBOLS @ONLY)
  set(lib_dir ${CMAKE_CURRENT_BINARY_DIR}/newsletter-${orientation})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/newsletter/screen.xml.in ${lib_dir}/library.xml @ONLY)
  file(COPY ${NEWSLETTER_FONT} DESTINATION ${lib_dir}/fonts)
  set(output ${QF_APP_DIR}/newsletterSignUp-${suffix}.qfm)
  add_custom_command(OUTPUT ${output}
    COMMAND $<TARGET_FILE:libpack> ${output} ${lib_dir}
    DEPENDS libpack ${lib_dir}/library.xml ${CMAKE_CURRENT_SOURCE_DIR}/newsletter/symbols.xml.in
            ${CMAKE_CURRENT_SOURCE_DIR}/newsletter/screen.xml.in
    COMMENT "Packing the newsletter screen (${orientation})"
    VERBATIM)
  list(APPEND NEWSLETTER_OUTPUTS ${output})
endforeach()
add_custom_target(qf_newsletter_screens ALL DEPENDS ${NEWSLETTER_OUTPUTS})
if(TARGET qfhost)
  add_dependencies(qfhost qf_newsletter_screens)
endif()
