# MUMPS as Debian ships it, with OpenBLAS: the sequential build
# (libmumps-seq-dev) for zirf and the tests, and the MPI build with SCOTCH and
# PT-SCOTCH (libmumps-ptscotch-dev, with OpenMPI; libmumps-dev's MPI build has
# no ordering library beyond PORD and the AMD family) for zirf-mpi. The two
# share the C interface's headers; only the library and its mpi.h differ.
find_path(MUMPS_INCLUDE_DIR dmumps_c.h)
find_path(MUMPS_SEQ_INCLUDE_DIR mpi.h PATH_SUFFIXES mumps_seq)
find_library(MUMPS_DMUMPS_LIB dmumps_seq)
find_library(MUMPS_COMMON_LIB mumps_common_seq)
find_library(MUMPS_PORD_LIB pord_seq)
find_library(MUMPS_MPISEQ_LIB mpiseq_seq)
find_library(MUMPS_MPI_DMUMPS_LIB dmumps_ptscotch)
find_library(MUMPS_MPI_COMMON_LIB mumps_common_ptscotch)
find_library(MUMPS_MPI_PORD_LIB pord_ptscotch)
find_library(OPENBLAS_LIB openblas)
find_path(OPENBLAS_INCLUDE_DIR cblas.h PATH_SUFFIXES openblas-pthread openblas)
find_package(MPI COMPONENTS C)
foreach(v MUMPS_INCLUDE_DIR MUMPS_SEQ_INCLUDE_DIR MUMPS_DMUMPS_LIB MUMPS_COMMON_LIB
          MUMPS_PORD_LIB MUMPS_MPISEQ_LIB MUMPS_MPI_DMUMPS_LIB MUMPS_MPI_COMMON_LIB
          MUMPS_MPI_PORD_LIB OPENBLAS_LIB OPENBLAS_INCLUDE_DIR MPI_C_FOUND)
  if(NOT ${v})
    message(FATAL_ERROR "MUMPS (sequential or MPI), OpenMPI or OpenBLAS not found (${v}); "
                        "install them with: bash scripts/setup.sh")
  endif()
endforeach()
# SYSTEM: warnings in the library's own headers are not ours to fix.
add_library(zirf_mumps_headers INTERFACE)
target_include_directories(zirf_mumps_headers SYSTEM INTERFACE ${MUMPS_INCLUDE_DIR}
                           ${OPENBLAS_INCLUDE_DIR})
target_link_libraries(zirf_mumps_headers INTERFACE ${OPENBLAS_LIB})
# The sequential build and its stand-in for MPI.
add_library(zirf_mumps INTERFACE)
target_include_directories(zirf_mumps SYSTEM INTERFACE ${MUMPS_SEQ_INCLUDE_DIR})
target_link_libraries(zirf_mumps INTERFACE zirf_mumps_headers ${MUMPS_DMUMPS_LIB}
                      ${MUMPS_COMMON_LIB} ${MUMPS_PORD_LIB} ${MUMPS_MPISEQ_LIB})
# The MPI build, with OpenMPI's own mpi.h.
add_library(zirf_mumps_mpi INTERFACE)
target_link_libraries(zirf_mumps_mpi INTERFACE zirf_mumps_headers ${MUMPS_MPI_DMUMPS_LIB}
                      ${MUMPS_MPI_COMMON_LIB} ${MUMPS_MPI_PORD_LIB} MPI::MPI_C)
# The C interface of MPI alone: its C++ bindings, which mpi.h would otherwise
# declare to a C++ file, are not linked.
target_compile_definitions(zirf_mumps_mpi INTERFACE OMPI_SKIP_MPICXX MPICH_SKIP_MPICXX)
# What a library that calls MUMPS links: the MPI build for a target marked
# ZIRF_MPI (zirf-mpi and the unit that serves it), the sequential build for
# every other, so that no program takes in both.
set(ZIRF_MUMPS_OF_PROGRAM "$<IF:$<BOOL:$<TARGET_PROPERTY:ZIRF_MPI>>,zirf_mumps_mpi,zirf_mumps>")
