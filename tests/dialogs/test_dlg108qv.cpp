#include "dialogs/dlg108qv.h"

#include "foundation/dossiers.h"
#include "foundation/inifile.h"
#include "foundation/ui/colorpanel.h"
#include "foundation/ui/saisienombre.h"
#include "model/courbe.h"
#include "model/dessin.h"
#include "model/folio.h"

#include "foundation_ui/executeurscripte.h"
#include "schematic/schemaessai.h"
#include "support/dossierstemporaires.h"
#include "support/enregistreurmessages.h"
#include "support/etatprogramme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TTraitStyle StyleEssai()
{
    TTraitStyle s;
    s.ColorT = clRed;
    s.Width = 35;
    s.StyleL = pPoint2;
    s.StyleR = psDot;
    s.BrushInt = bsHorizontal;
    s.ColorInt = clBlue;
    return s;
}

/// A document of one sheet with a circle and a dimension line, the
/// dialog-state file in a temporary folder, the message boxes recorded.
class DialogueStyle : public TEtatProgrammeTest
{
protected:
    DialogueStyle()
    {
        essai::AjouterFolio(Sch, QStringLiteral("Mécanique"));
        Cercle = essai::Ajouter(Sch.ListDst, std::make_unique<TDessinDsT>(0, dst_cerc, TPoint(0, 0), TPoint(1000, 1000),
                                                                          StyleEssai()));
        auto cote = std::make_unique<TDessinDaT>(0);
        cote->Tipe = dat_flCs;
        cote->Style = StyleEssai();
        Cote = essai::Ajouter(Sch.ListDat, std::move(cote));
    }

    /// Shows the dialog as the modify mode opens it for a drawing.
    void Ouvrir(TDlg108QV& dlg, TCustomDessin* dessin, TDlgActionMode mode, bool interieur = true)
    {
        dlg.ActionMode = mode;
        dlg.Sch = &Sch;
        dlg.DstDat = dessin;
        dlg.Style = dessin ? dessin->Style : StyleEssai();
        dlg.Show_Interieur = interieur;
        dlg.Sauver = [this](const QString& op) { Operations << op; };
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    static void Clic(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void Saisir(TSaisieNombre* s, const QString& texte)
    {
        s->E->selectAll();
        QTest::keyClicks(s->E, texte);
    }
    static void Page(TDlg108QV& dlg, int index)
    {
        QTreeWidgetItem* item = dlg.TV->topLevelItem(index);
        QTest::mouseClick(dlg.TV->viewport(), Qt::LeftButton, {}, dlg.TV->visualItemRect(item).center());
    }

    TDossiersTemporaires Dossiers;
    TEnregistreurMessages Messages;
    TSchema Sch;
    TDessinDsT* Cercle = nullptr;
    TDessinDaT* Cote = nullptr;
    QStringList Operations;
};

}  // namespace

// Millimetres become 1/100 mm rounded to nearest, ties to even, on the value
// typed.
TEST(CentiemesDeMm, TiesToEvenOnTheTypedValue)
{
    for (const auto& [mm, centiemes] : std::vector<std::pair<double, int>>{{0.254, 25},
                                                                           {0.125, 12},
                                                                           {0.135, 14},
                                                                           {0.145, 14},
                                                                           {0.055, 6},
                                                                           {0.01, 1},
                                                                           {0.00499, 0},
                                                                           {0.005, 0},
                                                                           {0.015, 2},
                                                                           {20.0, 2000},
                                                                           {1.23456, 123},
                                                                           {0.5, 50}}) {
        SCOPED_TRACE(mm);
        EXPECT_EQ(CentiemesDeMm(mm), centiemes);
    }
}

// The style comes back from the controls; the width typed in millimetres is
// stored rounded ties to even.
TEST_F(DialogueStyle, StyleReadBackOnOK)
{
    for (const auto& [texte, largeur] :
         std::vector<std::pair<QString, int>>{{QStringLiteral("0.254"), 25}, {QStringLiteral("0.125"), 12}}) {
        SCOPED_TRACE(texte.toStdString());
        TDlg108QV dlg;
        Ouvrir(dlg, Cercle, aModifier);
        EXPECT_EQ(dlg.windowTitle(), u"Modifier un dessin: Cercle");
        EXPECT_EQ(dlg.SN1->ValeurR(), 0.35);
        EXPECT_TRUE(dlg.RB2->isChecked());
        EXPECT_EQ(dlg.CoB1->currentIndex(), int(pPoint2));
        EXPECT_EQ(dlg.CB->currentIndex(), int(bsHorizontal));
        EXPECT_EQ(dlg.ColorPanelT->Color(), clRed);
        EXPECT_EQ(dlg.ColorPanelI->Color(), clBlue);
        Saisir(dlg.SN1, texte);
        Clic(dlg.RB3);
        dlg.CoB1->setCurrentIndex(int(pDashDot));
        dlg.CB->setCurrentIndex(int(bsCross));
        Clic(dlg.BitBtn1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        TTraitStyle attendu = StyleEssai();
        attendu.Width = largeur;
        attendu.StyleR = psDashDot;
        attendu.StyleL = pDashDot;
        attendu.BrushInt = bsCross;
        EXPECT_EQ(dlg.Style, attendu);
    }
    EXPECT_EQ(Operations, QStringList(2, QStringLiteral("Modifier un dessin: Cercle")));
    EXPECT_EQ(Cercle->Style, StyleEssai());  // the opener copies the style
}

// A width outside 0.01 to 20 mm is refused by its entry; a stored one out of
// range shows as it is and is refused the same way.
TEST_F(DialogueStyle, WidthOutOfRangeRefused)
{
    Cercle->Style.Width = 0;
    TDlg108QV dlg;
    Ouvrir(dlg, Cercle, aModifier);
    EXPECT_EQ(dlg.SN1->E->text(), u"0");
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(dlg.isVisible());
    Saisir(dlg.SN1, QStringLiteral("25"));
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Messages.Messages.size(), 2u);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(Operations.isEmpty());
}

// The width is editable with a solid pen, with a dotted or dash-dot pen only
// on a drawing without text or a function box, and always when asked.
TEST_F(DialogueStyle, WidthFollowsThePenStyleAndTheObject)
{
    auto fleche = std::make_unique<TDessinDaT>(0);
    fleche->Tipe = dat_flV;
    fleche->Style = StyleEssai();
    auto boite = std::make_unique<TDessinDaT>(0);
    boite->Tipe = dat_fct;
    boite->Style = StyleEssai();
    struct Cas
    {
        const char* Nom;
        TCustomDessin* Dessin;
        bool Toujours;
        bool Pointille;  // width editable with the dotted pen
    };
    for (const Cas& c : {Cas{"circle", Cercle, false, true}, Cas{"voltage arrow", fleche.get(), false, false},
                         Cas{"function box", boite.get(), false, true}, Cas{"no object", nullptr, false, false},
                         Cas{"always", fleche.get(), true, true}}) {
        SCOPED_TRACE(c.Nom);
        TDlg108QV dlg;
        dlg.Show_AlwayEpaisseur = c.Toujours;
        Ouvrir(dlg, c.Dessin, aModifier);
        EXPECT_EQ(dlg.SN1->isEnabled(), c.Pointille);
        Clic(dlg.RB1);
        EXPECT_TRUE(dlg.SN1->isEnabled());
        Clic(dlg.RB3);
        EXPECT_EQ(dlg.SN1->isEnabled(), c.Pointille);
    }
}

// "Transparent" disables the fill colour and "Couleur Trait = Couleur
// Intérieur"; without an interior nothing of it is offered.
TEST_F(DialogueStyle, FillControlsFollowThePattern)
{
    {
        TDlg108QV dlg;
        Ouvrir(dlg, Cercle, aModifier);
        Page(dlg, 1);
        EXPECT_TRUE(dlg.ColorPanelI->isEnabled());
        EXPECT_TRUE(dlg.CBIdemI->isEnabled());
        dlg.CB->setCurrentIndex(1);
        EXPECT_EQ(dlg.CB->currentText(), u"Transparent");
        EXPECT_FALSE(dlg.ColorPanelI->isEnabled());
        EXPECT_FALSE(dlg.LabCouleurI->isEnabled());
        EXPECT_FALSE(dlg.CBIdemI->isEnabled());
        dlg.CB->setCurrentIndex(0);
        EXPECT_TRUE(dlg.ColorPanelI->isEnabled());
    }
    {
        TDessinDsT ligne(0, dst_lign, TPoint(0, 0), TPoint(100, 0), StyleEssai());
        TDlg108QV dlg;
        dlg.Show_StyleR = false;
        Ouvrir(dlg, &ligne, aModifier, false);
        EXPECT_FALSE(dlg.CB->isEnabled());
        EXPECT_FALSE(dlg.ColorPanelI->isEnabled());
        EXPECT_FALSE(dlg.CBIdemT->isEnabled());
        EXPECT_FALSE(dlg.RB1->isEnabled());
        EXPECT_TRUE(dlg.CoB1->isEnabled());
    }
}

// "Couleur Intérieur = Couleur Trait" copies the line colour into the fill,
// "Couleur Trait = Couleur Intérieur" the other way; both exchange them.
TEST_F(DialogueStyle, SameColourBoxes)
{
    struct Cas
    {
        bool IdemT, IdemI;
        TColor Trait, Interieur;
    };
    for (const Cas& c :
         {Cas{true, false, clRed, clRed}, Cas{false, true, clBlue, clBlue}, Cas{true, true, clBlue, clRed}}) {
        TDlg108QV dlg;
        Ouvrir(dlg, Cercle, aModifier);
        EXPECT_FALSE(dlg.CBIdemT->isChecked());
        dlg.CBIdemT->setChecked(c.IdemT);
        dlg.CBIdemI->setChecked(c.IdemI);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(dlg.Style.ColorT, c.Trait);
        EXPECT_EQ(dlg.Style.ColorInt, c.Interieur);
    }
    Cercle->Style.ColorInt = clRed;
    TDlg108QV dlg;
    Ouvrir(dlg, Cercle, aModifier);
    EXPECT_TRUE(dlg.CBIdemT->isChecked());
}

// Only a drawing without text may join the title block: a dimension line
// shows the notice; a circle moves in and out, still on its sheet.
TEST_F(DialogueStyle, TitleBlockMoveOfDrawingsWithoutTextOnly)
{
    TFolio* folio = Sch.GetFolio(0);
    {
        TDlg108QV dlg;
        Ouvrir(dlg, Cote, aModifier);
        EXPECT_EQ(dlg.windowTitle(), u"Modifier un dessin: Double flèche cotation");
        Page(dlg, 2);
        EXPECT_FALSE(dlg.CBCartouche->isEnabled());
        EXPECT_FALSE(dlg.Label10->isEnabled());
        EXPECT_TRUE(dlg.PanInfo->isVisible());
        EXPECT_EQ(dlg.LabInfo1->text(), u"Ce type de dessin ne peut s'intégrer au cartouche:");
        EXPECT_EQ(dlg.LabInfo2->text(), u"Seuls les dessins sans texte le peuvent.");
    }
    {
        TDlg108QV dlg;
        Ouvrir(dlg, Cercle, aModifier);
        Page(dlg, 2);
        EXPECT_TRUE(dlg.CBCartouche->isEnabled());
        EXPECT_FALSE(dlg.PanInfo->isVisible());
        EXPECT_EQ(dlg.CBCartouche->text(), u"Intégrer ce dessin au cartouche");
        Clic(dlg.CBCartouche);
        Clic(dlg.BitBtn1);
        EXPECT_TRUE(PlacerDansCartouche);
        EXPECT_EQ(Sch.ListDst.Count(), 0);
        ASSERT_EQ(folio->LCartoucheDst.Count(), 1);
        EXPECT_EQ(folio->LCartoucheDst.Dessin(0), Cercle);
    }
    {
        TDlg108QV dlg;
        Ouvrir(dlg, Cercle, aModifierCartouche);
        EXPECT_EQ(dlg.windowTitle(), u"Modifier un dessin [ Cartouche ]: Cercle");
        Page(dlg, 2);
        EXPECT_EQ(dlg.CBCartouche->text(), u"Enlever ce dessin du cartouche");
        EXPECT_EQ(dlg.Label10->text(), u"( Le dessin ne sera pas effacé, mais");
        Clic(dlg.CBCartouche);
        Clic(dlg.BitBtn1);
        EXPECT_EQ(folio->LCartoucheDst.Count(), 0);
        ASSERT_EQ(Sch.ListDst.Count(), 1);
        EXPECT_EQ(Sch.ListDst.Dessin(0), Cercle);
        EXPECT_EQ(Cercle->Folio(), 0);
    }
    {
        TDlg108QV dlg;
        Ouvrir(dlg, Cercle, aModifier);
        Clic(dlg.BitBtn1);
        EXPECT_FALSE(PlacerDansCartouche);
    }
}

// A curve offers its end markers in place of the pen styles and gets them on
// OK.
TEST_F(DialogueStyle, CurveEndMarkers)
{
    TDessinCourbe courbe(0, TPoint(0, 0), TPoint(2000, 0));
    courbe.Extrem1 = {beFleche01, 150};
    courbe.Extrem2 = {beNone, 200};
    TDlg108QV dlg;
    dlg.Dcb = &courbe;
    dlg.Show_AlwayEpaisseur = true;
    Ouvrir(dlg, nullptr, aModifier, false);
    EXPECT_EQ(dlg.windowTitle(), u"Modifier un dessin: Courbe de Bezier");
    EXPECT_TRUE(dlg.PanExtrem->isVisible());
    EXPECT_FALSE(dlg.RB1->isVisible());
    EXPECT_FALSE(dlg.LabStyleR->isVisible());
    EXPECT_EQ(dlg.CBextrem1->currentText(), u"Flèche ( vide )");
    EXPECT_EQ(dlg.SnExtrem1->ValeurR(), 1.5);
    dlg.CBExtrem2->setCurrentIndex(2);
    Saisir(dlg.SnExtrem2, QStringLiteral("2.25"));
    Clic(dlg.BitBtn1);
    EXPECT_EQ(courbe.Extrem1, (TCourbeExtremite{beFleche01, 150}));
    EXPECT_EQ(courbe.Extrem2, (TCourbeExtremite{beFleche02, 225}));
    EXPECT_TRUE(Messages.Messages.empty());
}

// A size out of range blocks OK only for an end that shows a marker; without
// one it is kept as it was.
TEST_F(DialogueStyle, CurveSizeOutOfRangeWithoutMarkerKept)
{
    TDessinCourbe courbe(0, TPoint(0, 0), TPoint(2000, 0));
    courbe.Extrem1 = {beNone, 0};
    courbe.Extrem2 = {beNone, 0};
    TDlg108QV dlg;
    dlg.Dcb = &courbe;
    Ouvrir(dlg, nullptr, aModifier, false);
    dlg.CBExtrem2->setCurrentIndex(1);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(dlg.isVisible());
    dlg.CBExtrem2->setCurrentIndex(0);
    Clic(dlg.BitBtn1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(courbe.Extrem1, (TCourbeExtremite{beNone, 0}));
    EXPECT_EQ(courbe.Extrem2, (TCourbeExtremite{beNone, 0}));
}

// The default style: no "Avancé" page, nothing of the document; the style
// shown is kept under "courant_trait" even after Cancel, the chosen one after
// OK.
TEST_F(DialogueStyle, DefaultStyleKeptEvenAfterCancel)
{
    const auto courant = [] {
        return TIniFile(NomFichierIni(4)).ReadString(QStringLiteral("MDI"), QStringLiteral("courant_trait"), QString());
    };
    {
        TDlg108QV dlg;
        dlg.Show_Interieur = true;
        dlg.Show_AlwayEpaisseur = true;
        Ouvrir(dlg, nullptr, aPlacer);
        EXPECT_EQ(dlg.windowTitle(), u"Style de trait");
        EXPECT_EQ(dlg.TV->topLevelItemCount(), 2);
        EXPECT_FALSE(dlg.CBIdemT->isVisible());
        EXPECT_FALSE(dlg.PanExtrem->isVisible());
        Saisir(dlg.SN1, QStringLiteral("1"));
        Clic(dlg.BitBtn2);
    }
    EXPECT_EQ(courant(), TraitStyleEnTexte(StyleEssai()));
    {
        TTraitStyle attendu = StyleEssai();
        attendu.Width = 100;
        TExecuteurScripte executeur([](QDialog& d) {
            auto& dlg = dynamic_cast<TDlg108QV&>(d);
            dlg.SN1->E->selectAll();
            QTest::keyClicks(dlg.SN1->E, QStringLiteral("1"));
            QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        });
        TDlg108QV dlg;
        dlg.Style = StyleEssai();
        dlg.Show_AlwayEpaisseur = true;
        ASSERT_EQ(ExecuterModal(dlg), QDialog::Accepted);
        EXPECT_EQ(dlg.Style, attendu);
        EXPECT_FALSE(PlacerDansCartouche);
    }
    TTraitStyle attendu = StyleEssai();
    attendu.Width = 100;
    EXPECT_EQ(courant(), TraitStyleEnTexte(attendu));
    EXPECT_TRUE(Operations.isEmpty());
    // Modifying keeps nothing.
    {
        TDlg108QV dlg;
        Ouvrir(dlg, Cercle, aModifier);
        Clic(dlg.BitBtn2);
    }
    EXPECT_EQ(courant(), TraitStyleEnTexte(attendu));
}

// With DRAVOLIN_CAPTURE set to a folder, pictures of the three pages of the
// dialog modifying a circle, and of a curve's page, are written there.
TEST_F(DialogueStyle, Picture)
{
    const QString dossier = QString::fromLocal8Bit(qgetenv("DRAVOLIN_CAPTURE"));
    {
        TDlg108QV dlg;
        Ouvrir(dlg, Cote, aModifier);
        for (int page = 0; page < 3; ++page) {
            Page(dlg, page);
            const QImage image = dlg.grab().toImage();
            EXPECT_FALSE(image.isNull());
            if (!dossier.isEmpty())
                image.save(dossier + QStringLiteral("/dlg108qv_%1.png").arg(page + 1));
        }
    }
    TDessinCourbe courbe(0, TPoint(0, 0), TPoint(2000, 0));
    courbe.Extrem2 = {beFleche02, 200};
    TDlg108QV dlg;
    dlg.Dcb = &courbe;
    Ouvrir(dlg, nullptr, aModifier, false);
    const QImage image = dlg.grab().toImage();
    if (!dossier.isEmpty())
        image.save(dossier + QStringLiteral("/dlg108qv_courbe.png"));
}
