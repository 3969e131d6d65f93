# SPDX-License-Identifier: GPL-3.0-or-later
# The window's design is defined in the toolkit-free core (quiz/form_design.h).
# What the build hands to scripts, installers and desktop files (the program's
# name, the window's title and size) is read from there, so that each value
# stands in one place.
set(design_header ${PROJECT_SOURCE_DIR}/quiz/form_design.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${design_header})
file(READ ${design_header} design)

function(quiz_design_match variable pattern)
    string(REGEX MATCH "${pattern}" found "${design}")
    if(NOT found)
        message(FATAL_ERROR "quiz/form_design.h: no match for ${pattern}")
    endif()
    set(${variable} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

quiz_design_match(QUIZ_WINDOW_TITLE "title[ \n]*= u\"([^\"]+)\"")
# The label above the frames names the program wherever it is listed.
quiz_design_match(QUIZ_PRODUCT_NAME "labelText = u\"([^\"]+)\"")
quiz_design_match(twips_per_pixel "kTwipsPerPixel = ([0-9]+);")
quiz_design_match(client_area "clientArea\\{0, 0, ([0-9]+), ([0-9]+)\\}")
list(GET client_area 0 width)
list(GET client_area 1 height)
math(EXPR QUIZ_WINDOW_WIDTH "${width} / ${twips_per_pixel}")
math(EXPR QUIZ_WINDOW_HEIGHT "${height} / ${twips_per_pixel}")
unset(design)
