# Runs xpmgen into a fresh OUT_DIR and checks that it writes exactly the
# files committed in REFERENCE_DIR, byte for byte.
#
#   cmake -DXPMGEN=... -DOUT_DIR=... -DREFERENCE_DIR=... -P CompareGenerated.cmake
foreach(var XPMGEN OUT_DIR REFERENCE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

set(generated
  edtG_TipPictures.cpp
  edtG_TipPictures.h
  edtG_ToolboxIcon.cpp
  edtG_ToolboxIcon.h)

file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND ${XPMGEN} ${OUT_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xpmgen failed: ${status}")
endif()

file(GLOB written RELATIVE ${OUT_DIR} ${OUT_DIR}/*)
list(SORT written)
set(expected ${generated})
list(SORT expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "xpmgen wrote [${written}], expected [${expected}]")
endif()

set(stale "")
foreach(name ${generated})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                    ${OUT_DIR}/${name} ${REFERENCE_DIR}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale ${name})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "committed files differ from xpmgen's output: ${stale}\n"
                      "Regenerate with: xpmgen ${REFERENCE_DIR}")
endif()
