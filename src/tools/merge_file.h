#pragma once
// "MERGE.DAT": the card-fragment file of the mesh tools. Sections of node,
// element, prescribed-value and boundary-face cards, each opened by a comment
// card; no counts, no end card. Every writer goes through these functions.
#include <initializer_list>
#include <string_view>

namespace zirf {

constexpr int kMergeChannel = 34;

// Opens "MERGE.DAT" on channel 34, created or written from its start.
void open_merge_file();

// A comment card: one blank, then TEXT as given ("C NODES", "c tethra elements").
void merge_comment(std::string_view TEXT);

// The four node-card layouts: node number, five codes, X, Y, Z.
enum class NodeCard { N1, N2, N3, N4 };
void merge_node(NodeCard layout, int node, const int (&codes)[5], double X, double Y, double Z);

// An element or face card: the integers by LAYOUT ("(11I5)", "(5I10)", ...).
void merge_ints(std::string_view LAYOUT, std::initializer_list<int> words);

// A prescribed-value card (3I5, F10.4): node, DOF kind, time function, value.
void merge_value(int node, int kind, int function, double value);

}  // namespace zirf
