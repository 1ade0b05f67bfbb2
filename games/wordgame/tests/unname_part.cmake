# Takes the instance name PART off its placement in LIBRARY_XML.
file(READ ${LIBRARY_XML} xml)
string(FIND "${xml}" " name=\"${PART}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${LIBRARY_XML} places nothing named ${PART}")
endif()
string(REPLACE " name=\"${PART}\"" "" xml "${xml}")
file(WRITE ${LIBRARY_XML} "${xml}")
