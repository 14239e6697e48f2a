// Keeps the model library non-empty until its first classes land.
namespace dravolin_model { int Couche() { return 0; } }
