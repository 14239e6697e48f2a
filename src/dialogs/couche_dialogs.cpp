// Keeps the dialogs library non-empty until its first classes land.
namespace dravolin_dialogs { int Couche() { return 0; } }
