# Gmsh's C++ API, as Debian's libgmsh-dev ships it: zirf-tools reads Gmsh's
# mesh files through it.
find_path(GMSH_INCLUDE_DIR gmsh.h)
find_library(GMSH_LIB gmsh)
foreach(v GMSH_INCLUDE_DIR GMSH_LIB)
  if(NOT ${v})
    message(FATAL_ERROR "Gmsh's library not found (${v}); install it with: bash scripts/setup.sh")
  endif()
endforeach()
add_library(zirf_gmsh INTERFACE)
target_include_directories(zirf_gmsh SYSTEM INTERFACE ${GMSH_INCLUDE_DIR})
target_link_libraries(zirf_gmsh INTERFACE ${GMSH_LIB})
