/*
 * Builds the pieces this folder's dialog forms share: the OK, Cancel and Help buttons, the row
 * that right-aligns them, the centring of a form on its screen, and the layout of a three-column
 * grid under one title row and beside one title column.
 */
#include "dialogs/formedialogue.h"

#include "foundation/ui/caogrid.h"
#include "foundation/ui/controlesnommes.h"
#include "foundation/ui/fichiersui.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

TBoutonsForme CreerBoutonsForme()
{
    TBoutonsForme b{Bouton<QPushButton>(QStringLiteral("BitBtn1"), QStringLiteral("OK")),
                    Bouton<QPushButton>(QStringLiteral("BitBtn2"), QStringLiteral("Annuler")),
                    Bouton<QPushButton>(QStringLiteral("BitBtn3"), QStringLiteral("Aide"))};
    // Each button gets its glyph kind through ProprieteGenreGlyphe, and OK becomes the default
    // button, so Enter presses it.
    b.OK->setProperty(ProprieteGenreGlyphe, QStringLiteral("Ok"));
    b.OK->setDefault(true);
    b.Annuler->setProperty(ProprieteGenreGlyphe, QStringLiteral("Cancel"));
    b.Aide->setProperty(ProprieteGenreGlyphe, QStringLiteral("Help"));
    for (QPushButton* p : {b.OK, b.Annuler, b.Aide})
        p->setFixedSize(80, 25);
    return b;
}

QHBoxLayout* LigneBoutonsForme(const TBoutonsForme& ABoutons)
{
    auto* l = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right end of the row.
    l->addStretch(1);
    l->addWidget(ABoutons.OK);
    l->addWidget(ABoutons.Annuler);
    l->addWidget(ABoutons.Aide);
    return l;
}

void CentrerFiche(QWidget* AFiche)
{
    if (const QScreen* ecran = AFiche->screen()) {
        const QRect r = ecran->availableGeometry();
        // For example, a 400-pixel-wide form on an area starting at x 0 and 1920 wide moves to x
        // 760; a form with no screen stays where it is.
        AFiche->move(r.x() + (r.width() - AFiche->width()) / 2, r.y() + (r.height() - AFiche->height()) / 2);
    }
}

void DisposerGrilleTroisColonnes(TCAOGrid& AGrille, int ALignes, const std::array<QString, 3>& ATitres,
                                 const std::array<int, 3>& ALargeurs)
{
    AGrille.SetColCount(3);
    AGrille.SetNombreColonne(3);
    AGrille.SetColonne(1, ncString_center);
    // One extra row holds the titles, so ALignes 5 gives 6 rows, with rows 1 to 5 for data.
    AGrille.SetRowCount(ALignes + 1);
    AGrille.SetFixedRows(1);
    AGrille.SetFixedCols(1);
    for (int c = 0; c < 3; ++c) {
        AGrille.setColumnWidth(c, ALargeurs[size_t(c)]);
        AGrille.SetCells(c, 0, ATitres[size_t(c)]);
    }
}
