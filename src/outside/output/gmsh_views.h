#pragma once
// Gmsh post-processing views in the parsed text format (".pos"): one view per
// file, one record per element listing its corner coordinates and the values
// there. GMSHOUT chooses the views of a step by the node words per row.
//
// Arrays: GNODE 22 reals per node (current values of DOF kinds 1-5 are read),
// NEL rows of NDIM node words and the domain word, CORD, WSHEAR and NDVEC 3
// reals per node, MARK 11 words per node of which word 11 marks the node.
// Numbered files carry the step as NUMTXT4 gives it after a blank
// ("Pressure 0007.pos"). Each writer makes its file complete and closes it.
//
// Rows of the tube writers (pressure, speed, shear, temperature): a wedge
// (seven node words or more, words 3 and 4 equal) is a prism of words 1, 2, 3,
// 5, 6, 7; a hexahedral row (8, 9, 20 or 21 words) whose word 5 is set is the
// hexahedron of its eight corners; any other row the tetrahedron of words 1-4.
// A record that names a node word of 0 or less is left out.
#include <cstdint>

namespace zirf {

void GMSHOUT(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
             const double* WSHEAR, int KKORAK);

// "Pressure " + step + ".pos": nodal pressures.
void GMSHPRESTUBE(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                  int KKORAK);
// "VectorVelocity " + step + ".pos": velocity vectors on the tetrahedra of words 1-4.
void GMSHVELVEC(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                int KKORAK);
// "EffectiveVelocity " + step + ".pos": nodal speeds; a tetrahedron carries
// the mean of its four speeds at every corner.
void GMSHEFFVTUBE(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                  int KKORAK);
// "ShearStress " + step + ".pos": the length of the wall shear vector.
void GMSHSHEAR(const double* WSHEAR, const int32_t* NEL, int NET, int NDIM, const double* CORD,
               int KKORAK);
// "Temperature " + step + ".pos": nodal temperatures.
void GMSHTEMP(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
              int KKORAK);
// "EffectiveVelocity.pos": speeds on the tetrahedra of words 1, 2, 3, 8
// (rows of eight words or more; no file for shorter rows).
void GMSHEFFVEL(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD);
// "Pressure.pos": the pressure of word 5 on the tetrahedron of words 1-4
// (no file for rows of fewer than five words).
void GMSHPRES5(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD);
// "VectorVelocity " + step + ".pos": the four tetrahedra of the faces of
// words 1-4 with word 5 (no file for rows of fewer than five words).
void GMSHVELVEC5(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                 int KKORAK);
// "WallForce.pos": the length of the wall force on hexahedra (8-word rows
// only; no file otherwise).
void GMSHWFORCE(const double* NDVEC, const int32_t* NEL, int NET, int NDIM, const double* CORD);
// "Temperature Heart " + step + ".pos": per row the first triangle of words
// (1,2,3), (1,3,4), (2,3,4), (1,2,4) whose nodes are all marked.
void GMSHTEMPHRT(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                 int KKORAK, const int32_t* MARK);
// "Heart " + step + ".pos" and "Torso " + step + ".pos": DOF kind 5 of
// 4-word rows (no files otherwise); domain word 6 goes to the torso, 7 or 5
// and below to the heart, 8 and above to neither.
void GMSHPOTENT(const double* GNODE, const int32_t* NEL, int NET, int NDIM, const double* CORD,
                int KKORAK);

}  // namespace zirf
