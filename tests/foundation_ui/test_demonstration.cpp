/*
 * Builds a form holding one of each custom control (page control with tree view, number entry,
 * check-box grid, colour panel, radio group, check list box, two rulers around a painted scroll
 * box) plus a wait window with a progress bar, then grabs the form as an image. The only check is
 * that the grab is not null.
 */
#include "foundation/ui/caogrid.h"
#include "foundation/ui/checklistbox.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/radiogroup.h"
#include "foundation/ui/regle.h"
#include "foundation/ui/saisienombre.h"
#include "foundation/ui/scrollboxpaint.h"
#include "foundation/ui/vizozuvivorivod.h"
#include "foundation/ui/wait.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// A form holding one of each control, as a dialog would place them. With
// DRAVOLIN_CAPTURE set to a folder, pictures of the form and of the wait
// window are written there (run under a display server for real rendering).
TEST(Demonstration, FormWithEachControl)
{
    QWidget forme;
    forme.setObjectName("DlgDemonstration");
    forme.setWindowTitle("Contrôles");
    auto* grille = new QGridLayout(&forme);

    // Page control in tree-view mode, with a number entry and a check-box grid.
    auto* arbre = new QTreeWidget(&forme);
    arbre->setFixedWidth(130);
    auto* pages = new VIzoZuviVorivod(&forme);
    auto* page1 = new QWidget;
    auto* saisie = new TSaisieNombre(page1);
    saisie->SetTexte1("Pas de la grille");
    saisie->SetTexte2("mm");
    saisie->SetMode(mReal);
    saisie->SetValeurR(2.5);
    saisie->move(4, 8);
    auto* g = new TCAOGrid(page1);
    g->SetColCount(4);
    g->SetRowCount(5);
    g->SetNombreColonne(4);
    g->SetColonne(2, ncBool);
    g->SetColonne(3, ncString_right);
    g->InitBoolCell();
    const QStringList titres{"", "Nom", "Visible", "Valeur"};
    for (int c = 0; c < 4; ++c)
        g->SetCells(c, 0, titres[c]);
    for (int r = 1; r < 5; ++r) {
        g->SetCells(0, r, QString::number(r));
        g->SetCells(1, r, QStringLiteral("R%1").arg(r));
        g->SetCells(3, r, QStringLiteral("%1k").arg(r * 10));
        // r % 2 checks the odd rows 1 and 3.
        g->SetBoolCells(2, r, r % 2);
    }
    g->setGeometry(4, 52, 300, 130);
    pages->addTab(page1, "Préférences");
    auto* page2 = new QWidget;
    auto* couleur = new TColorPanel(page2);
    couleur->SetColor(0x00AAFF);
    couleur->move(8, 8);
    auto* unite = new TRadioGroup(page2);
    unite->setTitle("Unité");
    unite->SetItems({"cm", "mm", "pouce"});
    unite->SetItemIndex(1);
    unite->setGeometry(8, 44, 120, 110);
    auto* calques = new TCheckListBox(page2);
    calques->AjouterElement("Symboles");
    calques->AjouterElement("Fils");
    calques->SetChecked(0, true);
    calques->setGeometry(140, 44, 120, 110);
    pages->addTab(page2, "Couleurs");
    pages->setFixedSize(320, 220);
    grille->addWidget(arbre, 0, 0);
    grille->addWidget(pages, 0, 1);

    // Rulers around the painted scroll box, with inverting feedback drawn.
    auto* zone = new QWidget(&forme);
    auto* dz = new QGridLayout(zone);
    dz->setSpacing(0);
    auto* rh = new TRegleHori(zone);
    rh->Texte = QStringList{"0", "10", "20", "30", "40"};
    // The horizontal ruler is given an offset, a position and a second position, PositionZ, so
    // that all of its markers are drawn.
    rh->SetDecalage(30);
    rh->SetPosition(120);
    rh->PositionZ = 200;
    auto* rv = new TRegleVerti(zone);
    rv->Texte = QStringList{"0", "10", "20"};
    rv->SetNbDivSec(5);
    rv->SetPosition(60);
    auto* box = new TScrollBoxPaint(zone);
    box->horizontalScrollBar()->setRange(0, 500);
    // OnPaint repaints the white background and the blue shapes whenever the box is painted.
    QObject::connect(box, &TScrollBoxPaint::OnPaint, [](TScrollBoxPaint* b) {
        auto c = b->Canvas();
        c->fillRect(b->viewport()->rect(), Qt::white);
        c->setPen(QPen(Qt::darkBlue, 2));
        c->drawRect(20, 20, 150, 90);
        c->drawLine(170, 65, 260, 65);
    });
    dz->addWidget(rh, 0, 0, 1, 2);
    dz->addWidget(rv, 1, 0);
    dz->addWidget(box, 1, 1);
    zone->setFixedSize(460, 220);
    grille->addWidget(zone, 1, 0, 1, 2);

    forme.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forme));
    // The tree view is attached once the form is shown, and processEvents then flushes pending
    // paints so that the box's own drawing is in place first.
    pages->AvecTreeView(arbre);
    QCoreApplication::processEvents();
    {
        auto c = box->Canvas();
        // This mode inverts what lies underneath, so drawing the same rectangle a second time
        // would restore it; here it is drawn once as feedback over the shapes.
        c->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        c->setPen(Qt::black);
        c->drawRect(120, 40, 100, 60);
    }
    QCoreApplication::processEvents();

    TWait attente;
    attente.ShowWithBar("Lecture du schéma", true, true);
    attente.SetMax(10);
    // The bar stands at 6 of 10 when the picture is taken.
    attente.Inc(6);
    attente.SetTextAction("Symbole");
    attente.Tic();

    const QImage image = forme.grab().toImage();
    EXPECT_FALSE(image.isNull());
    // With the variable unset or empty, nothing is written to disk.
    const QByteArray dossier = qgetenv("DRAVOLIN_CAPTURE");
    if (!dossier.isEmpty()) {
        image.save(QString::fromLocal8Bit(dossier) + "/controles.png");
        attente.grab().save(QString::fromLocal8Bit(dossier) + "/attente.png");
    }
    attente.hide();
}
