# The form table (src/form/form_table.h) is plain constants: a target of its
# own that any program can link to read the form's fields without a screen,
# and form_table.json beside the programs, written from it at build time,
# from which the scenario tests and the soak run take the form's cells.

add_library(dimedit_form_table INTERFACE)
target_include_directories(dimedit_form_table INTERFACE ${CMAKE_SOURCE_DIR}/src)

add_executable(form_table_json tools/formtable/form_table_json.cpp)
target_link_libraries(form_table_json PRIVATE dimedit_form_table)

set(DIMEDIT_FORM_TABLE_JSON ${CMAKE_BINARY_DIR}/form_table.json)
add_custom_command(
  OUTPUT ${DIMEDIT_FORM_TABLE_JSON}
  COMMAND form_table_json ${DIMEDIT_FORM_TABLE_JSON}
  DEPENDS form_table_json
  COMMENT "Writing the form table to form_table.json"
  VERBATIM)
add_custom_target(form_table ALL DEPENDS ${DIMEDIT_FORM_TABLE_JSON})
add_dependencies(dimedit form_table)
