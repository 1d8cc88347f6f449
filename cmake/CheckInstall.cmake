# Installs the build in BUILD_DIR into a fresh prefix under WORK_DIR, checks the files a desktop
# needs are there, and rides a headless race with the installed binary, which must read the
# installed data (not the source tree's).
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/zorvik share/zorvik/data/economy.json share/zorvik/data/tracks/ClassicRaceMode.json
          share/applications/zorvik.desktop share/icons/hicolor/scalable/apps/zorvik.svg
          share/metainfo/zorvik.metainfo.xml)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND "${prefix}/bin/zorvik" --version OUTPUT_VARIABLE version RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version MATCHES "data: ${prefix}/share/zorvik/data")
  message(FATAL_ERROR "the installed game does not read its installed data:\n${version}")
endif()
file(WRITE "${WORK_DIR}/race.txt" "until status gamePlay timeout 60\nuntil status gameOver timeout 300\n")
execute_process(COMMAND "${prefix}/bin/zorvik" --headless --profile :memory: --scene ClassicRaceMode --laps 1
    --autopilot --script "${WORK_DIR}/race.txt"
  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game's race failed (${rc}):\n${out}\n${err}")
endif()
