# The layers, checked at configure time: nothing below a folder reaches a
# folder of a higher layer, neither a library by linking one of its libraries
# (directly or through others) or by being given one of its include folders,
# nor a C or C++ file by an #include line that names one of its headers. The
# check reads the targets' properties and the files' #include lines; it
# compiles nothing. Every breach is reported, then configure fails.
include_guard(GLOBAL)

# The targets defined in `folder` (a path) and the folders below it, which
# need not be a CMake directory itself (games/ is not; games/bubble/ is).
function(_qf_targets_below folder out)
  set(targets "")
  set(todo ${CMAKE_SOURCE_DIR})
  while(todo)
    list(POP_FRONT todo dir)
    string(FIND "${dir}/" "${folder}/" inside)
    string(FIND "${folder}/" "${dir}/" above)
    if(inside EQUAL 0)
      get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
      list(APPEND targets ${here})
    endif()
    if(inside EQUAL 0 OR above EQUAL 0)
      get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
      list(APPEND todo ${children})
    endif()
  endwhile()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# `target` and every library it links, directly or through others; known
# once for all rules (global property _qf_links_of_<target>).
function(_qf_links_of target out)
  get_property(known GLOBAL PROPERTY _qf_links_of_${target} SET)
  if(known)
    get_property(links GLOBAL PROPERTY _qf_links_of_${target})
    set(${out} ${links} PARENT_SCOPE)
    return()
  endif()
  # Set first, so a cycle of static libraries ends here: a member reached
  # again inside it may lack some of the cycle's links, which the member that
  # started the walk still has.
  set_property(GLOBAL PROPERTY _qf_links_of_${target} ${target})
  get_target_property(type ${target} TYPE)
  set(direct "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  set(links ${target})
  foreach(lib ${direct} ${interface})
    if(TARGET ${lib})
      _qf_links_of(${lib} more)
      list(APPEND links ${more})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set_property(GLOBAL PROPERTY _qf_links_of_${target} ${links})
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# The root of `path` (a folder, or an include folder entry that may hold
# generator expressions) among `roots` (each ending in "/"), or "".
function(_qf_root_of path roots out)
  if(NOT path MATCHES [[\$<]] AND path MATCHES [[/\.\.(/|$)]])
    cmake_path(NORMAL_PATH path)
  endif()
  string(REPLACE ">" "/" path "${path}/")
  set(found "")
  foreach(root ${roots})
    string(FIND "${path}" "${root}" at)
    if(at GREATER_EQUAL 0)
      set(found ${root})
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The first folder of every header path that the libraries' public include
# folders inside `roots` offer ("host" of host/core/settings.hpp).
function(_qf_header_prefixes targets roots out)
  set(prefixes "")
  foreach(target ${targets})
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${dirs})
      _qf_root_of("${dir}" "${roots}" root)
      if(root AND IS_DIRECTORY "${dir}")
        file(GLOB subfolders LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
        foreach(name ${subfolders})
          if(IS_DIRECTORY ${dir}/${name})
            list(APPEND prefixes ${name})
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES prefixes)
  set(${out} ${prefixes} PARENT_SCOPE)
endfunction()

# The line number of the first line of `file` that reads `text`.
function(_qf_line_of file text out)
  file(READ ${file} content)
  string(FIND "\n${content}" "\n${text}" at)
  string(SUBSTRING "${content}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks count)
  math(EXPR line "${count} + 1")
  set(${out} ${line} PARENT_SCOPE)
endfunction()

# The library among `targets` that `file` belongs to: the one that lists it
# among its sources, else one defined in the nearest folder above it.
function(_qf_owner_of file targets out)
  set(owner "")
  set(nearest 0)
  foreach(target ${targets})
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
      if(source STREQUAL file)
        set(${out} ${target} PARENT_SCOPE)
        return()
      endif()
    endforeach()
    string(FIND "${file}" "${dir}/" at)
    string(LENGTH "${dir}" length)
    if(at EQUAL 0 AND length GREATER nearest)
      set(owner ${target})
      set(nearest ${length})
    endif()
  endforeach()
  if(NOT owner)
    set(owner "a file of no library")
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

# Whether `header`, included by `file`, is one of a forbidden folder's: its
# path leads into one of `roots`, or its first folder is one of `prefixes`
# and neither the file's folder nor one of the own include folders of the
# library the file belongs to (among `targets`) holds it.
function(_qf_include_reaches header file targets prefixes roots out)
  get_filename_component(file_dir ${file} DIRECTORY)
  cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${file_dir} NORMALIZE OUTPUT_VARIABLE resolved)
  _qf_root_of("${resolved}" "${roots}" root)
  string(REGEX MATCH "^[^/]+" prefix "${header}")
  if(NOT root AND prefix IN_LIST prefixes AND NOT EXISTS ${resolved})
    set(root TRUE)
    _qf_owner_of(${file} "${targets}" owner)
    set(dirs "")
    if(TARGET "${owner}")
      get_target_property(dirs ${owner} INCLUDE_DIRECTORIES)
    endif()
    foreach(dir ${dirs})
      _qf_root_of("${dir}" "${roots}" forbidden_dir)
      if(NOT forbidden_dir AND EXISTS ${dir}/${header})
        set(root FALSE)
        break()
      endif()
    endforeach()
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# qf_check_layers(FOLDERS dir... MAY_NOT_REACH dir... BECAUSE text)
# No library below FOLDERS may link a library defined below MAY_NOT_REACH,
# nor be given one of its include folders (in the source or the build tree,
# also through $<TARGET_PROPERTY:library,...>); no C or C++ file below
# FOLDERS may hold an #include line that names one of its headers: by a path
# into it ("../../host/..."), or by a prefix that one of its libraries'
# public include folders offers ("host/", <host/...>). BECAUSE says why, in
# the error.
function(qf_check_layers)
  cmake_parse_arguments(ARG "" "BECAUSE" "FOLDERS;MAY_NOT_REACH" ${ARGN})
  list(JOIN ARG_FOLDERS "/, " folders)
  list(JOIN ARG_MAY_NOT_REACH "/, " forbidden_folders)
  set(rule "nothing under ${folders}/ may reach ${forbidden_folders}/: ${ARG_BECAUSE}")

  set(forbidden "")
  set(roots "")
  foreach(folder ${ARG_MAY_NOT_REACH})
    _qf_targets_below(${CMAKE_SOURCE_DIR}/${folder} targets)
    list(APPEND forbidden ${targets})
    list(APPEND roots ${CMAKE_SOURCE_DIR}/${folder}/ ${CMAKE_BINARY_DIR}/${folder}/)
  endforeach()
  _qf_header_prefixes("${forbidden}" "${roots}" prefixes)
  # One regular expression picks the lines worth a look: those naming a
  # forbidden prefix, and those whose path could lead anywhere.
  list(TRANSFORM prefixes REPLACE [[([^A-Za-z0-9_-])]] [[\\\1]] OUTPUT_VARIABLE escaped)
  list(JOIN escaped "|" alternatives)
  set(suspect "^[ \t]*#[ \t]*include[ \t]*[<\"](/|[^\">]*\\.\\./")
  if(alternatives)
    string(APPEND suspect "|(${alternatives})/")
  endif()
  string(APPEND suspect ")")

  foreach(folder ${ARG_FOLDERS})
    _qf_targets_below(${CMAKE_SOURCE_DIR}/${folder} targets)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      endif()
      _qf_links_of(${target} links)
      foreach(library ${links})
        if(library IN_LIST forbidden)
          message(SEND_ERROR "layering: ${target} (under ${folder}/) links ${library}; ${rule}")
        endif()
      endforeach()
      get_target_property(dirs ${target} INCLUDE_DIRECTORIES)
      get_target_property(interface_dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(dir ${dirs} ${interface_dirs})
        _qf_root_of("${dir}" "${roots}" root)
        if(NOT root AND dir MATCHES [[\$<TARGET_PROPERTY:([^,>]+),]] AND CMAKE_MATCH_1 IN_LIST forbidden)
          set(root TRUE)
        endif()
        if(root)
          string(REPLACE "${CMAKE_SOURCE_DIR}/" "" shown "${dir}")
          message(SEND_ERROR "layering: ${target} (under ${folder}/) is given the include folder ${shown}; ${rule}")
        endif()
      endforeach()
    endforeach()

    # Every C and C++ file of the folder, listed by a library or not.
    set(here ${CMAKE_SOURCE_DIR}/${folder})
    file(GLOB_RECURSE files ${here}/*.c ${here}/*.cc ${here}/*.cpp ${here}/*.cxx ${here}/*.h ${here}/*.hh
         ${here}/*.hpp ${here}/*.hxx ${here}/*.inl ${here}/*.ipp)
    foreach(file ${files})
      file(STRINGS ${file} lines REGEX "${suspect}" ENCODING UTF-8)
      foreach(line ${lines})
        string(REGEX MATCH "[<\"]([^\">]+)[\">]" quoted "${line}")
        _qf_include_reaches("${CMAKE_MATCH_1}" ${file} "${targets}" "${prefixes}" "${roots}" breach)
        if(breach)
          _qf_owner_of(${file} "${targets}" owner)
          _qf_line_of(${file} "${line}" number)
          string(REPLACE "${CMAKE_SOURCE_DIR}/" "" shown "${file}")
          message(SEND_ERROR "layering: ${owner} (under ${folder}/) includes ${quoted} (${shown}:${number}); ${rule}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# The project's layers: games -> hostapi -> runtime; host -> services, adservices -> runtime.
function(qf_check_project_layers)
  qf_check_layers(FOLDERS services adservices MAY_NOT_REACH host
                  BECAUSE "services and advertising reach the host only through qf_hostport")
  qf_check_layers(FOLDERS games MAY_NOT_REACH host services adservices
                  BECAUSE "games reach the host only through their copy of hostapi")
  qf_check_layers(FOLDERS host MAY_NOT_REACH games
                  BECAUSE "the host runs games as modules from the application folder and links none of their code")
endfunction()
