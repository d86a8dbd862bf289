# The example documents (resources/examples/*.xml): packed at build time into the resources of
# vexlor_ui, and the example database beside the program made from them, its pictures drawn by the
# program's own board on a virtual display; the folder "例子" beside the program gets the documents as
# files.
file(GLOB EXAMPLE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/examples/*.xml)
set(EXAMPLE_PACKED_DIR ${CMAKE_CURRENT_BINARY_DIR}/examples)
set(EXAMPLE_PACKED)
foreach(source ${EXAMPLE_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  list(APPEND EXAMPLE_PACKED ${EXAMPLE_PACKED_DIR}/${name}.vxl)
endforeach()

add_executable(vexlor_pack_examples ${CMAKE_CURRENT_SOURCE_DIR}/tools/PackExamples.cpp)
target_link_libraries(vexlor_pack_examples PRIVATE vexlor_model)
add_custom_command(OUTPUT ${EXAMPLE_PACKED}
                   COMMAND vexlor_pack_examples ${EXAMPLE_PACKED_DIR} ${EXAMPLE_SOURCES}
                   DEPENDS vexlor_pack_examples ${EXAMPLE_SOURCES}
                   COMMENT "Packing the example documents")
qt_add_resources(vexlor_ui vexlor_examples PREFIX /examples BASE ${EXAMPLE_PACKED_DIR} FILES ${EXAMPLE_PACKED})

add_executable(vexlor_example_database ${CMAKE_CURRENT_SOURCE_DIR}/tools/ExampleDatabase.cpp)
target_link_libraries(vexlor_example_database PRIVATE vexlor_ui)
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(EXAMPLE_DISPLAY ${XVFB_RUN} -a -s "-screen 0 1280x1024x24")
else()
  message(STATUS "xvfb-run not found: the example database is drawn on the display of the build")
endif()
set(EXAMPLE_DATABASE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/mathres.dll)
add_custom_command(OUTPUT ${EXAMPLE_DATABASE}
                   COMMAND ${CMAKE_COMMAND} -E env LIBGL_ALWAYS_SOFTWARE=1 ${EXAMPLE_DISPLAY}
                           $<TARGET_FILE:vexlor_example_database> ${EXAMPLE_DATABASE}
                           ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/例子
                   DEPENDS vexlor_example_database
                   COMMENT "Drawing the example database")
add_custom_target(vexlor_example_database_file ALL DEPENDS ${EXAMPLE_DATABASE})
add_dependencies(vexlor vexlor_example_database_file)
