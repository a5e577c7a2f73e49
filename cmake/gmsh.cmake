# Gmsh's C API, as Debian's libgmsh-dev ships it: zirf-tools reads Gmsh's mesh
# files through it. The library is opened when a mesh is read (dlopen), not
# linked: with its geometry kernels it maps more than a command under a tight
# memory limit may take.
find_path(GMSH_INCLUDE_DIR gmshc.h)
find_library(GMSH_LIB gmsh)
foreach(v GMSH_INCLUDE_DIR GMSH_LIB)
  if(NOT ${v})
    message(FATAL_ERROR "Gmsh's library not found (${v}); install it with: bash scripts/setup.sh")
  endif()
endforeach()
add_library(zirf_gmsh INTERFACE)
target_include_directories(zirf_gmsh SYSTEM INTERFACE ${GMSH_INCLUDE_DIR})
target_link_libraries(zirf_gmsh INTERFACE ${CMAKE_DL_LIBS})
