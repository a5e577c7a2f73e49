# MUMPS, sequential build, as Debian's libmumps-seq-dev ships it, with OpenBLAS.
find_path(MUMPS_INCLUDE_DIR dmumps_c.h)
find_path(MUMPS_SEQ_INCLUDE_DIR mpi.h PATH_SUFFIXES mumps_seq)
find_library(MUMPS_DMUMPS_LIB dmumps_seq)
find_library(MUMPS_COMMON_LIB mumps_common_seq)
find_library(MUMPS_PORD_LIB pord_seq)
find_library(MUMPS_MPISEQ_LIB mpiseq_seq)
find_library(OPENBLAS_LIB openblas)
find_path(OPENBLAS_INCLUDE_DIR cblas.h PATH_SUFFIXES openblas-pthread openblas)
foreach(v MUMPS_INCLUDE_DIR MUMPS_SEQ_INCLUDE_DIR MUMPS_DMUMPS_LIB MUMPS_COMMON_LIB
          MUMPS_PORD_LIB MUMPS_MPISEQ_LIB OPENBLAS_LIB OPENBLAS_INCLUDE_DIR)
  if(NOT ${v})
    message(FATAL_ERROR "MUMPS (sequential) or OpenBLAS not found (${v}); "
                        "install them with: bash scripts/setup.sh")
  endif()
endforeach()
add_library(zirf_mumps INTERFACE)
# SYSTEM: warnings in the library's own headers are not ours to fix.
target_include_directories(zirf_mumps SYSTEM INTERFACE ${MUMPS_INCLUDE_DIR} ${MUMPS_SEQ_INCLUDE_DIR}
                           ${OPENBLAS_INCLUDE_DIR})
target_link_libraries(zirf_mumps INTERFACE ${MUMPS_DMUMPS_LIB} ${MUMPS_COMMON_LIB}
                      ${MUMPS_PORD_LIB} ${MUMPS_MPISEQ_LIB} ${OPENBLAS_LIB})
