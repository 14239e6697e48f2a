// Keeps the schematic library non-empty until its first classes land.
namespace dravolin_schematic { int Couche() { return 0; } }
