#pragma once

#include "foundation/types.h"

#include <QString>
#include <QStringList>

// The sixteen custom colours of the colour dialog persist between runs in
// "CouleurPerso.ini", section "ColorPerso", keys "nColor0" to "nColor15". Each
// value is one custom-colour line of the colour dialog, kept as it is:
// "Color" + the slot letter A to P + "=" + the colour value as six hexadecimal
// digits (blue in the high byte), e.g. "ColorA=FF8000".

/// Full path of "CouleurPerso.ini"; empty until set at start-up, cleared at
/// shutdown. Nothing is read or written while it is empty.
extern QString FichierCouleurPerso;

/// Start-up: the file lies in the program's own settings folder.
void InitialiserFichierCouleurPerso();
/// Shutdown.
void TerminerFichierCouleurPerso();

/// The non-empty values of keys "nColor0" to "nColor15", in key order; empty
/// when the file does not exist.
QStringList LireCouleursPerso(const QString& fichier);
/// Writes line i to key "nColor" + i, unchanged; keys beyond the list keep
/// their value. Creates the file when absent. EErreurFichier when it cannot
/// be written.
void EcrireCouleursPerso(const QString& fichier, const QStringList& lignes);

/// "Color" + letter + "=" + six hexadecimal digits.
QString LigneCouleurPerso(int indice, TColor couleur);
/// Reads a custom-colour line: its slot (0 to 15) and colour. False for a line
/// of another form, which the colour dialog leaves aside.
bool DecoderLigneCouleurPerso(const QString& ligne, int& indice, TColor& couleur);
