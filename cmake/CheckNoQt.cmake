# Fails when a source file of the Qt-free core includes a Qt header.
# Usage: cmake -DROOT=<source dir> -DDIRS="engine;calc;..." -P CheckNoQt.cmake
foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE sources "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q[A-Za-z]")
    if(hits)
      message(SEND_ERROR "${source} includes a Qt header: ${hits}")
    endif()
  endforeach()
endforeach()
