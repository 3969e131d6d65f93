# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon is drawn once, as XPM (QUIZ_ICON); export_icon turns it
# into what each use needs. A cross build (Windows, or the web page) cannot
# run its own programs, so there the tool is built apart, for the build
# machine with its Qt, and imported.
include_guard(GLOBAL)

if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(icon_tool_dir ${CMAKE_BINARY_DIR}/icon_tool)
    ExternalProject_Add(icon_tool
        SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
        BINARY_DIR ${icon_tool_dir}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${QT_HOST_PATH}
                   -DCMAKE_MODULE_PATH=${PROJECT_SOURCE_DIR}/cmake -DQUIZ_WERROR=${QUIZ_WERROR}
        BUILD_BYPRODUCTS ${icon_tool_dir}/export_icon
        INSTALL_COMMAND "")
    add_executable(export_icon IMPORTED GLOBAL)
    set_target_properties(export_icon PROPERTIES IMPORTED_LOCATION ${icon_tool_dir}/export_icon)
    add_dependencies(export_icon icon_tool)
else()
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}/icon_tool)
endif()

# Writes the icon to `output`, in the form its extension names (.png, .ico, .h).
function(quiz_export_icon output)
    get_filename_component(form ${output} LAST_EXT)
    add_custom_command(OUTPUT ${output}
        COMMAND export_icon ${QUIZ_ICON} ${output}
        DEPENDS export_icon ${QUIZ_ICON}
        COMMENT "Exporting the icon as ${form}")
endfunction()
