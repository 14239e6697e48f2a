// Keeps the editor library non-empty until its first classes land.
namespace dravolin_editor { int Couche() { return 0; } }
