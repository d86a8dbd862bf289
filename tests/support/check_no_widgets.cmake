# Fails when the given program is linked against Qt Widgets or OpenGL widgets.
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE libs RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${BINARY}")
endif()
if(libs MATCHES "libQt6Widgets|libQt6OpenGLWidgets")
  message(FATAL_ERROR "the model links widget code:\n${libs}")
endif()
