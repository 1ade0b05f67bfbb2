# The game-side host API, compiled into each game module in the edition the
# game was written against and in a namespace of that module's own: two
# modules' copies must never share class names, or RTTI and exception
# matching would take one copy's classes for the other's.
#
# qf_add_hostapi(TARGET <target> EDITION full|trimmed|early NAMESPACE <identifier>)
# Builds the static library <target>_hostapi and links it into <target>.
# Sources of <target> then include "qfgameapi/QFGameAPI.hpp" and use
# <identifier>::QFGameAPI (or QF_HOSTAPI_NS::QFGameAPI). Other libraries of
# the same game that include the headers link <target>_hostapi as well.
get_filename_component(QF_HOSTAPI_DIR ${CMAKE_CURRENT_LIST_DIR}/../hostapi ABSOLUTE)

function(qf_add_hostapi)
  cmake_parse_arguments(H "" "TARGET;EDITION;NAMESPACE" "" ${ARGN})
  if(NOT H_TARGET OR NOT H_EDITION OR NOT H_NAMESPACE)
    message(FATAL_ERROR "qf_add_hostapi needs TARGET, EDITION and NAMESPACE")
  endif()
  if(NOT H_EDITION MATCHES "^(full|trimmed|early)$")
    message(FATAL_ERROR "qf_add_hostapi(${H_TARGET}): EDITION must be full, trimmed or early, not '${H_EDITION}'")
  endif()
  if(NOT H_NAMESPACE MATCHES "^[A-Za-z][A-Za-z0-9_]*$" OR H_NAMESPACE MATCHES "__")
    message(FATAL_ERROR "qf_add_hostapi(${H_TARGET}): NAMESPACE '${H_NAMESPACE}' is not a plain C++ identifier")
  endif()
  get_property(taken GLOBAL PROPERTY QF_HOSTAPI_NAMESPACES)
  if(H_NAMESPACE IN_LIST taken)
    message(FATAL_ERROR "qf_add_hostapi(${H_TARGET}): NAMESPACE '${H_NAMESPACE}' is used by another copy already")
  endif()
  set_property(GLOBAL APPEND PROPERTY QF_HOSTAPI_NAMESPACES ${H_NAMESPACE})

  file(GLOB sources CONFIGURE_DEPENDS ${QF_HOSTAPI_DIR}/src/*.cpp)
  set(lib ${H_TARGET}_hostapi)
  add_library(${lib} STATIC ${sources})
  qf_module_library(${lib})
  string(TOUPPER ${H_EDITION} edition)
  target_compile_definitions(${lib} PUBLIC QF_HOSTAPI_NS=${H_NAMESPACE} QF_HOSTAPI_EDITION_${edition})
  target_include_directories(${lib} PUBLIC ${QF_HOSTAPI_DIR}/include PRIVATE ${QF_HOSTAPI_DIR}/src)
  target_link_libraries(${H_TARGET} PRIVATE ${lib})
endfunction()
