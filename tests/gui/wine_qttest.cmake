# Runs a window test of the Windows build under Wine and prints what Qt Test wrote: there its
# own output to the console is lost, so the test writes it to a file first.
#   cmake -DEMULATOR=wine -DPROGRAMM=test.exe -DPROTOKOLL=test.txt -P wine_qttest.cmake
file(REMOVE ${PROTOKOLL})
execute_process(COMMAND ${EMULATOR} ${PROGRAMM} -o Z:${PROTOKOLL},txt RESULT_VARIABLE ausgang)
if(EXISTS ${PROTOKOLL})
  file(READ ${PROTOKOLL} text)
  message("${text}")
endif()
if(NOT ausgang EQUAL 0)
  message(FATAL_ERROR "${PROGRAMM}: Ausgang ${ausgang}")
endif()
