#pragma once
// One reading of the main input file, shared by its section steps
// (input_sections.cpp): the parameter lists being filled, the running top of
// the work array and the few values that pass between sections without a
// slot of their own. Each step reads its cards, reserves its arrays and writes
// its parameter slots by name.
#include <cstdint>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/parameter_slots.h"
#include "common/work_array.h"
#include "input/input_driver.h"

namespace zirf {

struct InputState {
  InputState(const InputOptions& o, std::string& head, int32_t* ipar, double* rpar, int words,
             int& top)
      : options(o),
        HEAD(head),
        IPAR(ipar),
        RPAR(rpar),
        ntot(words),
        LMAX(top),
        reserve(top, words, kListing) {}

  static constexpr int kInput = kInputChannel;
  static constexpr int kListing = kListingChannel;
  static constexpr int kGraphics = kGraphicsChannel;

  const InputOptions& options;
  std::string& HEAD;
  int32_t* IPAR;
  double* RPAR;
  int ntot;   // words of A: the limit of every reservation
  int& LMAX;  // running top of A
  Reserver reserve;

  int& ip(IparSlot s) { return IPAR[s - 1]; }
  double& rp(RparSlot s) { return RPAR[s - 1]; }

  // File names of the dialogue.
  std::string NAME, LSTNAM, GRANAM;
  int LEN = 0;
  // Values of one section that a later one reads.
  int IREST = 0;  // 0: the input check only
  int MBAND = 0;  // 1: pressure equations after all others
  double EPSTA = 0.0;
  int NP2DMX = 0;
  int MATMODEL = 0;
  std::vector<int> zad_lines;  // card line of each prescribed value
  int MAXTFT = 0;
  double Uo = 0.0, Vo = 0.0, Wo = 0.0, T0 = 0.0;
};

// The sections in the order of the file, then what follows the cards.
void open_files(InputState& S);
void read_basic_data(InputState& S);
void read_periods(InputState& S);
void read_nodes(InputState& S);
void read_solid_materials(InputState& S);
void read_element_group(InputState& S);
void read_fluid_materials(InputState& S);
void read_prescribed_values(InputState& S);
void find_interface(InputState& S);
void read_initial_values(InputState& S);
void read_time_functions(InputState& S);
void read_surfaces(InputState& S);
void end_of_cards(InputState& S);
void write_graphics(InputState& S);
void size_fluid_skyline(InputState& S);
void lay_out_node_values(InputState& S);

}  // namespace zirf
