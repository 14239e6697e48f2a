#pragma once

#include <QString>

#include <array>

class QHBoxLayout;
class QPushButton;
class QWidget;
class TCAOGrid;

// Pieces every dialog form of this folder shares.

/// The OK, Cancel and Help buttons of a form: "BitBtn1" "OK" (the default
/// button), "BitBtn2" "Annuler" and "BitBtn3" "Aide", 80 x 25, each with its
/// glyph kind.
struct TBoutonsForme
{
    QPushButton* OK;
    QPushButton* Annuler;
    QPushButton* Aide;
};
TBoutonsForme CreerBoutonsForme();
/// A row holding the three buttons at its right end.
QHBoxLayout* LigneBoutonsForme(const TBoutonsForme& ABoutons);

/// Centres a form on the available area of its screen.
void CentrerFiche(QWidget* AFiche);

/// Lays a grid out as a table of three columns, the middle one centred, under
/// one title row and beside one title column: `ALignes` data rows, and the
/// columns' titles and widths in pixels.
void DisposerGrilleTroisColonnes(TCAOGrid& AGrille, int ALignes, const std::array<QString, 3>& ATitres,
                                 const std::array<int, 3>& ALargeurs);
