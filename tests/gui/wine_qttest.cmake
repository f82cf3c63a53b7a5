# Runs a window test of the Windows build under Wine and prints what Qt Test wrote: there its
# own output to the console is lost, so the test writes it to a file first.
#   cmake -DEMULATOR=wine -DPROGRAMM=test.exe -DPROTOKOLL=test.txt -P wine_qttest.cmake
# Qt Test writes its file as it starts. A start that Wine ended before the program ran (a failure
# status and no file) is made once more and noted where VK_WINE_WIEDERHOLT names; the emulator
# itself is told not to repeat anything, as an empty console says nothing here.
set(ENV{VK_WINE_EINMAL} 1)
foreach(versuch 1 2)
  file(REMOVE ${PROTOKOLL})
  execute_process(COMMAND ${EMULATOR} ${PROGRAMM} -o Z:${PROTOKOLL},txt RESULT_VARIABLE ausgang)
  if(ausgang EQUAL 0 OR EXISTS ${PROTOKOLL} OR versuch EQUAL 2)
    break()
  endif()
  if(DEFINED ENV{VK_WINE_WIEDERHOLT})
    file(APPEND $ENV{VK_WINE_WIEDERHOLT} "${PROGRAMM} (Ausgang ${ausgang})\n")
  endif()
endforeach()
if(EXISTS ${PROTOKOLL})
  file(READ ${PROTOKOLL} text)
  message("${text}")
endif()
if(NOT ausgang EQUAL 0)
  message(FATAL_ERROR "${PROGRAMM}: Ausgang ${ausgang}")
endif()
